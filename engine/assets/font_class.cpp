// The CFontQX record: construction from a FONT entry and from a sprite, glyph
// look-up with the replacement character, kerning look-up.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/datafile/chunk_read.h"
#include "engine/graphics/texture_table.h"
#include "engine/value/js_number.h"

namespace {

// Holds the glyph data of one font and answers look-ups on it. A record is filled either by
// LoadFromChunk from the data file, by CreateFromSprite, or by the FreeType code, and all three
// pass their glyphs through SetGlyphs, which packs them into one buffer and sorts the pointers by
// character. The binary searches in FindGlyph, GlyphIndex and Font_FindKerning depend on sorted
// data. GetGlyph is the look-up with side effects: it falls back to the replacement character and
// makes sure a FreeType glyph is in the cache texture.
constexpr uint32_t kReplacementChar = 0x25AF;

// Little-endian and signed: the bytes FE FF give 0xFFFE, which becomes -2.
int16_t ReadI16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

float ReadF32(const uint8_t* p) {
    const uint32_t bits = Chunk_ReadU32(p);
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&f, &bits, 4);
    return f;
}

}  // namespace

// Negative, zero or positive as a belongs before, beside or after b; SetGlyphs sorts by this sign.
int Glyph_CompareChar(const FontGlyph* a, const FontGlyph* b) {
    return static_cast<int>(a->ch) - static_cast<int>(b->ch);
}

// A new font starts with the spread that FreeType_Init read from the library, so the library
// should be set up before fonts are made.
CFontQX::CFontQX() : sdfSpread(FreeType_DefaultSpread()) {}

CFontQX::~CFontQX() {
    // The face reads from fileData for as long as it is open. Releasing it here, in the destructor
    // body, comes before the members are destroyed.
    FreeType_Release(this);
    // The table may have been emptied already (graphics shut-down): free the
    // id only while it still holds this font's texture.
    const TextureEntry* entry = ownedTexture != nullptr ? GR_Texture_Find(textureId) : nullptr;
    if (entry != nullptr && entry->texture == ownedTexture) GR_Texture_Free(textureId);
    if (ownedPageEntry != nullptr) {
        // Taken off the register before the delete, so that no registered pointer outlives the
        // entry.
        TPageEntry_Unregister(ownedPageEntry);
        delete ownedPageEntry;
    }
}

FontGlyph* CFontQX::FindGlyph(uint32_t c) const {
    if (c > 0xFFFF) return nullptr;
    // The search covers the half-open range from lo to hi. With glyphs 65, 66 and 67 and c = 67,
    // mid is 1 and 66 is too small, so lo becomes 2 and the next probe hits. When a character
    // occurs twice, either record may be returned.
    size_t lo = 0, hi = glyphs.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const uint32_t ch = glyphs[mid]->ch;
        if (ch == c) return glyphs[mid];
        if (ch < c) lo = mid + 1;
        else hi = mid;
    }
    return nullptr;
}

FontGlyph* CFontQX::GetGlyph(uint32_t c) {
    FontGlyph* glyph = FindGlyph(c);
    if (glyph == nullptr) {
        // The replacement character was itself the one asked for, so a second search would fail in
        // the same way.
        if (c == kReplacementChar) return nullptr;
        glyph = FindGlyph(kReplacementChar);
        if (glyph == nullptr) return nullptr;
    }
    // Glyphs without a visible area, such as the space, take no room in the cache. The record
    // returned may be the replacement's, so its ch can differ from c.
    if (IsFreeType() && glyph->w > 0 && glyph->h > 0) FreeType_UseGlyph(this, glyph);
    return glyph;
}

int32_t CFontQX::GetCharShift(uint32_t c) {
    // Measuring goes through GetGlyph, so merely asking for a width can draw a FreeType glyph into
    // the cache. A missing character has the width of the replacement, or 0 if that is missing
    // too.
    const FontGlyph* glyph = GetGlyph(c);
    return glyph != nullptr ? glyph->shift : 0;
}

int64_t CFontQX::GetTexture() const {
    if (pageEntry != nullptr) return static_cast<int64_t>(reinterpret_cast<intptr_t>(pageEntry));
    return textureId;
}

int32_t CFontQX::TextureIdForInfo() const {
    return pageEntry != nullptr ? TPageEntry_TextureId(pageEntry) : textureId;
}

int32_t CFontQX::GlyphIndex(const FontGlyph* glyph) const {
    // The table is sorted: search the run of records of that character.
    const auto first = std::lower_bound(glyphs.begin(), glyphs.end(), glyph,
                                        [](const FontGlyph* a, const FontGlyph* b) { return a->ch < b->ch; });
    // Compares addresses, not characters, because two records may share a character: a FreeType
    // font can hold its own space record and the face's. The result indexes font->slots as well,
    // and -1 means the pointer is not from this font.
    for (auto it = first; it != glyphs.end() && (*it)->ch == glyph->ch; ++it) {
        if (*it == glyph) return static_cast<int32_t>(it - glyphs.begin());
    }
    return -1;
}

int32_t CFontQX::LargestGlyphHeight() const {
    int32_t largest = 0;
    for (const FontGlyph* g : glyphs) largest = std::max<int32_t>(largest, g->h);
    return largest;
}

void CFontQX::SetGlyphs(const std::vector<FontGlyph>& records, const std::vector<std::vector<FontKerning>>* kerning) {
    // The full size is worked out first, since the pointers collected below would dangle if the
    // buffer grew later. Earlier glyph pointers of this font become invalid here.
    size_t total = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const size_t pairs = kerning != nullptr && i < kerning->size() ? (*kerning)[i].size() : 0;
        total += sizeof(FontGlyph) + pairs * sizeof(FontKerning);
    }
    glyphStore.assign(total, 0);
    glyphs.clear();
    size_t at = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::vector<FontKerning>* pairs = kerning != nullptr && i < kerning->size() ? &(*kerning)[i] : nullptr;
        FontGlyph g = records[i];
        // The count field is 16 bits and signed, so longer lists are cut at 32767 pairs. The size
        // above counted the full list, so the cut can only leave spare room at the end.
        g.kerningCount = static_cast<int16_t>(pairs != nullptr ? std::min<size_t>(pairs->size(), 0x7FFF) : 0);
        std::memcpy(&glyphStore[at], &g, sizeof g);
        if (g.kerningCount > 0) {
            std::memcpy(&glyphStore[at + sizeof g], pairs->data(), static_cast<size_t>(g.kerningCount) * sizeof(FontKerning));
        }
        glyphs.push_back(reinterpret_cast<FontGlyph*>(&glyphStore[at]));
        at += sizeof g + static_cast<size_t>(g.kerningCount) * sizeof(FontKerning);
    }
    // A stable sort keeps records of the same character in the order they were given. Only the
    // pointers move; the packed records stay where they are.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const FontGlyph* a, const FontGlyph* b) { return Glyph_CompareChar(a, b) < 0; });
}

bool CFontQX::LoadFromChunk(const uint8_t* file, size_t fileSize, uint32_t entry, bool oldLayout, std::string* error) {
    // The fixed part ends just after the glyph count: 0x28 + 4 = 0x2C in the old layout and 0x38 +
    // 4 = 0x3C in the newer one.
    const uint32_t fixed = oldLayout ? 0x2C : 0x3C;
    if (!Chunk_InFile(entry, fixed, fileSize)) {
        *error = "font entry outside the file";
        return false;
    }
    const uint8_t* e = file + entry;
    const char* face = Chunk_TextAt(file, fileSize, Chunk_ReadU32(e + 0x04));
    // Offset 0 means no face name and is accepted; any other offset has to lead to text within the
    // file.
    if (Chunk_ReadU32(e + 0x04) != 0 && face == nullptr) {
        *error = "font face name outside the file";
        return false;
    }
    name = face != nullptr ? face : "";
    size = oldLayout ? static_cast<float>(Chunk_ReadI32(e + 0x08)) : std::fabs(ReadF32(e + 0x08));
    bold = Chunk_ReadU32(e + 0x0C) != 0;
    italic = Chunk_ReadU32(e + 0x10) != 0;
    // Three values share one word. 0x03010020 gives first = 0x20 = 32, charset = 1 and antiAlias =
    // 3 - 1 = 2. A zero in either upper byte leaves that field at its default.
    const uint32_t packed = Chunk_ReadU32(e + 0x14);
    first = static_cast<int32_t>(packed & 0xFFFF);
    if (((packed >> 16) & 0xFF) != 0) charset = static_cast<int32_t>((packed >> 16) & 0xFF);
    if (packed > 0xFFFFFF) antiAlias = static_cast<int32_t>(packed >> 24) - 1;
    last = Chunk_ReadI32(e + 0x18);
    const uint32_t pageOffset = Chunk_ReadU32(e + 0x1C);
    if (pageOffset != 0) {
        if (!Chunk_InFile(pageOffset, sizeof(TPageEntry), fileSize)) {
            *error = "font texture-page entry outside the file";
            return false;
        }
        // Points into the file bytes and copies nothing, so they have to stay in memory as long as
        // the font is used.
        pageEntry = reinterpret_cast<const TPageEntry*>(file + pageOffset);
    }
    xscale = ReadF32(e + 0x20);
    yscale = ReadF32(e + 0x24);
    uint32_t countAt = 0x28;
    if (!oldLayout) {
        ascenderOffset = Chunk_ReadI32(e + 0x28);
        ascender = Chunk_ReadI32(e + 0x2C);
        sdfSpread = Chunk_ReadI32(e + 0x30);
        // The file has no separate switch: a spread above 0 means the glyphs are distance fields.
        sdfEnabled = sdfSpread > 0;
        lineHeight = Chunk_ReadI32(e + 0x34);
        countAt = 0x38;
    }
    const uint32_t count = Chunk_ReadU32(e + countAt);
    // Worked out in 64 bits, because a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
    // pass. It also has to come before the reserve calls, which trust the count.
    if (!Chunk_InFile(static_cast<uint64_t>(entry) + countAt + 4, static_cast<uint64_t>(count) * 4, fileSize)) {
        *error = "font glyph count past the end of the file";
        return false;
    }
    std::vector<FontGlyph> records;
    std::vector<std::vector<FontKerning>> kerning;
    records.reserve(count);
    kerning.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = Chunk_ReadU32(e + countAt + 4 + 4 * i);
        if (!Chunk_InFile(at, sizeof(FontGlyph), fileSize)) {
            *error = "glyph record outside the file";
            return false;
        }
        FontGlyph g;
        std::memcpy(&g, file + at, sizeof g);
        // A negative count is refused before it is turned into an unsigned size, where it would
        // become huge.
        if (g.kerningCount < 0 ||
            !Chunk_InFile(static_cast<uint64_t>(at) + sizeof g, static_cast<uint64_t>(g.kerningCount) * 4, fileSize)) {
            *error = "glyph kerning pairs outside the file";
            return false;
        }
        std::vector<FontKerning> pairs(static_cast<size_t>(g.kerningCount));
        for (int32_t k = 0; k < g.kerningCount; ++k) {
            const uint8_t* p = file + at + sizeof g + 4 * k;
            pairs[static_cast<size_t>(k)] = {ReadI16(p), ReadI16(p + 2)};
        }
        records.push_back(g);
        kerning.push_back(std::move(pairs));
    }
    SetGlyphs(records, &kerning);
    // The old layout stores no line height and a newer entry may hold 0; the tallest glyph then
    // sets it.
    if (oldLayout || lineHeight == 0) lineHeight = LargestGlyphHeight();
    valid = true;
    return true;
}

bool CFontQX::CreateFromSprite(int32_t spriteIndexIn, const char* characters, bool proportional, int32_t separation) {
    CSprite* sprite = Sprite_Data(spriteIndexIn);
    if (sprite == nullptr || sprite->frameCount <= 0 || characters == nullptr) return false;
    name = sprite->name != nullptr ? sprite->name : "";
    spriteIndex = spriteIndexIn;
    size = 12.0f;
    first = 32;
    last = 128;
    std::vector<uint16_t> chars;
    // Decodes UTF-8 up to the terminating zero; each code is cut to 16 bits, the width of a
    // glyph's character.
    for (const char* p = characters; *p != 0;) chars.push_back(static_cast<uint16_t>(UTF8_DecodeNext(&p)));
    // Character j is drawn with frame j, so characters beyond the last frame are dropped: "ABCD"
    // on a three-frame sprite keeps A, B and C.
    size_t n = std::min<size_t>(chars.size(), static_cast<size_t>(sprite->frameCount));
    const bool hasSpace = std::find(chars.begin(), chars.end(), uint16_t{32}) != chars.end();
    chars.resize(n);
    if (!hasSpace) {
        chars.push_back(32);
        ++n;
    }
    std::vector<FontGlyph> records;
    int16_t largestShift = 0;
    for (size_t j = 0; j < n; ++j) {
        float left = 0.0f, right = static_cast<float>(sprite->width);
        if (static_cast<int64_t>(j) < sprite->frameCount && proportional) {
            // A proportional glyph spans the cropped part of its frame. With xOffset 3, cropWidth
            // 10 and separation 2, the shift is 13 - 3 + 2 = 12 and the offset is -3. Vector
            // sprites, or frames without an entry, use the frame's bounds instead. A glyph that is
            // not proportional spans the whole sprite width.
            const TPageEntry* entry =
                sprite->type != SPRITE_VECTOR ? sprite->GetFrameEntry(static_cast<int32_t>(j)) : nullptr;
            if (entry != nullptr) {
                left = entry->xOffset;
                right = left + entry->cropWidth;
            } else {
                const SpriteBox box = sprite->GetFrameBounds(static_cast<int32_t>(j));
                left = box.left;
                right = box.right;
            }
        }
        FontGlyph g{};
        g.ch = chars[j];
        // For sprite fonts w is the frame number, not a width; GlyphInfo relies on this.
        g.w = static_cast<int16_t>(j);
        g.h = static_cast<int16_t>(sprite->height);
        g.shift = static_cast<int16_t>(std::trunc(right - left + static_cast<float>(separation)));
        g.offset = static_cast<int16_t>(-left);
        if (g.ch != 32) largestShift = std::max(largestShift, g.shift);
        records.push_back(g);
    }
    // The added space is the last record and advances as far as the widest other glyph. With an
    // empty character list it is the only glyph and its shift is 0.
    if (!hasSpace) records.back().shift = largestShift;
    SetGlyphs(records);
    lineHeight = LargestGlyphHeight();
    first = glyphs.empty() ? 0 : glyphs.front()->ch;
    // Derived from the number of glyphs, not from the largest character: a space, A and B give
    // first = 32 and last = 35.
    last = first + static_cast<int32_t>(glyphs.size());
    valid = true;
    return true;
}

// Pairs are stored with the second glyph and keyed by the character before it, so for "AV" the
// pairs of V are searched for A. They must be in ascending order of character. Null means no
// adjustment.
const FontKerning* Font_FindKerning(const CFontQX*, uint32_t preceding, const FontGlyph* glyph) {
    if (glyph == nullptr || glyph->kerningCount <= 0 || preceding > 0xFFFF) return nullptr;
    const FontKerning* pairs = Glyph_Kerning(glyph);
    int32_t lo = 0, hi = glyph->kerningCount;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        // The field is signed; read as unsigned, 0x8001 compares as 32769 and not as -32767, which
        // keeps high characters in order.
        const uint32_t ch = static_cast<uint16_t>(pairs[mid].ch);
        if (ch == preceding) return &pairs[mid];
        if (ch < preceding) lo = mid + 1;
        else hi = mid;
    }
    return nullptr;
}

// Writes one to four bytes, the first telling the length and the others carrying six bits each.
// 0x20AC becomes E2 82 AC.
void Font_AppendUTF8(std::string* out, uint32_t c) {
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
