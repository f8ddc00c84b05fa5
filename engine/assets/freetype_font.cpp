// FreeType fonts: the library, finding and opening font files, the glyph
// records made at creation (metrics and kerning) and the cache texture.
#include <algorithm>
#include <filesystem>
#include <fstream>


#include "engine/assets/font.h"
#include "engine/assets/freetype_internal.h"
#include "engine/code/game_variables.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"

namespace {

// Makes fonts from font files through FreeType. FreeType_CreateFont finds the file, opens a face
// on its bytes and writes one record per character with metrics and kerning, but draws nothing
// yet; glyphs start without a place in the cache texture. FreeType_UseGlyph, reached through
// CFontQX::GetGlyph, has a glyph drawn when it is first needed and stamps its slot with the
// current frame. Changing the distance-field mode or spread rebuilds the cache. One library object
// is shared by all faces and must outlive them.
constexpr const char* kSystemFontFolder = "/usr/share/fonts";
// 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
constexpr uintmax_t kMaxFontFileBytes = 64u << 20;
constexpr int kMaxSearchedEntries = 20000;
constexpr float kMaxFontSize = 4096.0f;

FreeTypeState& State() { return Assets_State().freeType; }

// A name that stays inside whatever folder it is joined to.
bool NameIsSafe(const std::string& name) {
    // Joining a folder with an absolute name would not stay below that folder; an empty name would
    // give the folder itself.
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Only a part that is exactly ".." is refused: "x/../a.ttf" fails, while "a..b.ttf"
        // passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is tested before the buffer is resized to it. Empty files are refused as well.
    if (ec || size == 0 || size > kMaxFontFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size));
    // A short read counts as failure, though out may then already hold part of the file.
    return static_cast<uintmax_t>(in.gcount()) == size;
}

// A file of that exact name in the folder's sub-folders (symbolic links to
// folders are not followed).
bool SearchFolder(const std::string& folder, const std::string& fileName, std::string* found) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    int seen = 0;
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Counts every entry visited, not just matching files, so a very large font folder cannot
        // stall the game; a font beyond that point is not found.
        if (++seen > kMaxSearchedEntries) break;
        if (it->is_regular_file(ec) && it->path().filename() == fileName) {
            *found = it->path().string();
            return true;
        }
    }
    return false;
}

// The first place that yields a readable file wins: the save area, the bundle, then the system
// folder. For "Mono" the last step tries Mono and Mono.ttf directly in the folder, then looks for
// each of them in its sub-folders.
bool FindFontFile(const std::string& name, std::vector<uint8_t>* data) {
    if (!NameIsSafe(name)) return false;
    std::string path;
    if (OSFile_SaveExists(name.c_str()) && OSFile_MapSave(name.c_str(), &path) && ReadWhole(path, data)) return true;
    if (OSFile_BundleExists(name.c_str()) && OSFile_MapBundle(name.c_str(), &path) && ReadWhole(path, data)) return true;
    const std::string folder = State().systemFolder.empty() ? kSystemFontFolder : State().systemFolder;
    for (const std::string& candidate : {name, name + ".ttf"}) {
        if (ReadWhole(folder + "/" + candidate, data)) return true;
    }
    // The search compares bare file names, so a name with a folder in it could not match.
    if (name.find_first_of("/\\") == std::string::npos) {
        for (const std::string& candidate : {name, name + ".ttf"}) {
            if (SearchFolder(folder, candidate, &path) && ReadWhole(path, data)) return true;
        }
    }
    return false;
}

void LogError(FT_Error error, const char* what) {
    DebugConsole->Output("FreeType :: error = %08x(%d) :: %s\n", static_cast<unsigned>(error), static_cast<int>(error),
                         what);
}

// The face's character codes below 0x10000, ascending.
std::vector<FT_ULong> CharmapCodes(FT_Face face) {
    std::vector<FT_ULong> codes;
    FT_UInt index = 0;
    // FreeType reports the end of the character map with a glyph index of 0. Codes from 0x10000 up
    // are left out because a glyph record keeps 16 bits.
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0 && c < 0x10000; c = FT_Get_Next_Char(face, c, &index)) {
        codes.push_back(c);
    }
    return codes;
}

bool OpenFace(CFontQX* font) {
    if (!FindFontFile(font->name, &font->fileData)) {
        DebugConsole->Output("FreeType :: unable to find font file %s\n", font->name.c_str());
        return false;
    }
    FT_Face face = nullptr;
    // FreeType does not copy the bytes: fileData must stay unchanged and in place until the face
    // is closed.
    FT_Error error = FT_New_Memory_Face(State().library, font->fileData.data(), static_cast<FT_Long>(font->fileData.size()),
                                        0, &face);
    if (error != 0) {
        DebugConsole->Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n",
                             static_cast<unsigned>(error), static_cast<int>(error), font->name.c_str());
        return false;
    }
    GlyphCache* cache = new GlyphCache();
    cache->font = font;
    cache->face = face;
    // Attached at once, so that on a later failure the font's destructor closes the face and
    // deletes the cache.
    font->cache = cache;
    // Sizes are passed in 64ths of a point, and a width of 0 means the same as the height. Size 12
    // becomes 768, which at 96 dots per inch is 12 * 96 / 72 = 16 pixels.
    error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(font->size * 64.0f), 96, 96);
    if (error != 0) {
        LogError(error, "Unable to set font pixel size");
        return false;
    }
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error != 0) {
        LogError(error, "Unable to select unicode font character map");
        return false;
    }
    const std::vector<FT_ULong> codes = CharmapCodes(face);
    const FT_Size_Metrics& sm = face->size->metrics;
    std::vector<FontGlyph> records;
    std::vector<std::vector<FontKerning>> kerning;
    records.reserve(codes.size() + 1);
    kerning.reserve(codes.size() + 1);
    // Guarantees a space even if the face has none. Its width and height stay 0, so GetGlyph does
    // not ask for a cache cell. If the face has one too, the stable sort keeps this record ahead
    // of it.
    FontGlyph space{};
    space.ch = 32;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 32), FT_LOAD_DEFAULT) == 0) {
        space.shift = static_cast<int16_t>(FreeType_Ceil(face->glyph->metrics.horiAdvance));
    }
    records.push_back(space);
    kerning.emplace_back();
    const bool hasKerning = FT_HAS_KERNING(face);
    // The glyph indexes are looked up once here, because the kerning loop runs through this list
    // for each character in range. Characters outside first to last still get a record, but no
    // kerning pairs.
    std::vector<std::pair<FT_ULong, FT_UInt>> inRange;
    for (FT_ULong c : codes) {
        if (static_cast<int64_t>(c) >= font->first && static_cast<int64_t>(c) <= font->last) {
            inRange.emplace_back(c, FT_Get_Char_Index(face, c));
        }
    }
    for (FT_ULong c : codes) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        FontGlyph g{};
        g.ch = static_cast<uint16_t>(c);
        // -1 marks a glyph with no place in the cache yet; FreeType_UseGlyph tests for it.
        g.x = g.y = -1;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            g.w = static_cast<int16_t>(FreeType_Ceil(m.width));
            // Measured from the ascender line down to the glyph's bottom edge, including the gap
            // above it. With an ascender of 15 pixels, a height of 10 and a bearing of 8, the
            // glyph reaches 2 below the baseline and h is 17.
            g.h = static_cast<int16_t>(FreeType_Ceil(sm.ascender + m.height - m.horiBearingY));
            g.shift = static_cast<int16_t>(FreeType_Ceil(m.horiAdvance));
            g.offset = static_cast<int16_t>(FreeType_Ceil(m.horiBearingX));
        }
        std::vector<FontKerning> pairs;
        if (hasKerning && static_cast<int64_t>(c) >= font->first && static_cast<int64_t>(c) <= font->last) {
            pairs.reserve(128);
            for (const auto& [u, uIndex] : inRange) {
                FT_Vector delta{};
                // The preceding character u is the left glyph and c the right one, so the pair is
                // stored with c. The codes ascend, which gives Font_FindKerning the sorted list it
                // needs.
                if (FT_Get_Kerning(face, uIndex, index, FT_KERNING_DEFAULT, &delta) == 0 && delta.x != 0) {
                    pairs.push_back({static_cast<int16_t>(u), static_cast<int16_t>(FreeType_Ceil(delta.x))});
                }
            }
        }
        records.push_back(g);
        kerning.push_back(std::move(pairs));
    }
    font->SetGlyphs(records, &kerning);
    font->lineHeight = FreeType_Ceil(sm.height);
    font->ascender = FreeType_Ceil(sm.ascender);

    // The cache texture: halved while it holds far more cells than glyphs.
    int64_t u = std::clamp<int64_t>(GameVariables_State().fontTexturePageSize, 16, 8192);
    const int64_t cellWidth = FreeType_Ceil(sm.max_advance) + 4, cellHeight = FreeType_Ceil(sm.height) + 4;
    // This is the area of one cell, kept at 1 or more as a divisor. With cells of 20 by 24 = 480,
    // 99 characters and u = 1024, there is room for 2184 cells, more than 4 * 100. Halving gives
    // 546, still too many, then 136, so the texture is 256 wide.
    const int64_t cells = std::max<int64_t>(cellWidth * cellHeight, 1);
    while (u > 16 && u * u / cells > 4 * (static_cast<int64_t>(codes.size()) + 1)) u /= 2;
    cache->textureId = GR_Texture_CreateEmpty(static_cast<int32_t>(u), static_cast<int32_t>(u), false, 6);
    TextureEntry* entry = GR_Texture_Find(cache->textureId);
    // The pixels are also needed in main memory, since the clearing below writes to them directly.
    if (entry == nullptr || entry->texture == nullptr || entry->texture->cpuPixels.empty()) {
        ReportError("Couldn't initialise glyph cache due to missing texture");
        return false;
    }
    cache->texture = entry->texture;
    cache->textureWidth = entry->texture->width;
    cache->textureHeight = entry->texture->height;
    cache->spread = font->sdfSpread;
    std::vector<uint8_t>& pixels = entry->texture->cpuPixels;
    // Starts each pixel as white with zero alpha, so unused parts of the texture are invisible.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255, pixels[i + 3] = 0;
    // Slot i belongs to glyphs[i], so this has to follow SetGlyphs, which settles the order. Null
    // means the glyph has no cell.
    font->slots.assign(font->glyphs.size(), nullptr);
    font->textureId = cache->textureId;
    // Remembered beside the id so that the destructor can tell whether the table still holds this
    // very texture.
    font->ownedTexture = entry->texture;
    font->texelMargin = 0.0f;
    return true;
}

}  // namespace

void FreeType_Init() {
    if (State().library != nullptr) FreeType_Shutdown();
    const FT_Error error = FT_Init_FreeType(&State().library);
    if (error != 0) {
        State().library = nullptr;
        DebugConsole->Output("Error while initialising FreeType %d\n", static_cast<int>(error));
        return;
    }
    FT_Int spread = 0;
    // If the property cannot be read, the library stays usable and the spread values keep what
    // they held before.
    if (FT_Property_Get(State().library, "bsdf", "spread", &spread) != 0) {
        DebugConsole->Output("Couldn't get SDF spread value from FreeType %d\n", 0);
        return;
    }
    State().defaultSpread = State().currentSpread = spread;
}

void FreeType_Shutdown() {
    if (State().library != nullptr) FT_Done_FreeType(State().library);
    // Clearing the pointer matters: FT_Done_FreeType closes the faces still open, and
    // FreeType_Release skips FT_Done_Face when there is no library.
    State().library = nullptr;
    State().sdfMode = false;
}

bool FreeType_Available() { return State().library != nullptr; }
int32_t FreeType_DefaultSpread() { return State().defaultSpread; }
void FreeType_SetAntiAlias(bool on) { State().antiAlias = on; }
bool FreeType_AntiAlias() { return State().antiAlias; }
void FreeType_SetSystemFontFolder(const char* folder) { State().systemFolder = folder != nullptr ? folder : ""; }

bool FreeType_CreateFont(CFontQX* font, const char* name, float size, bool bold, bool italic, int32_t first,
                         int32_t last) {
    font->name = name != nullptr ? name : "";
    font->size = size;
    font->bold = bold;
    font->italic = italic;
    // The range is narrowed to 0 to 255, which bounds the kerning work: asking for 32 to 1000
    // stores 32 to 255.
    font->first = std::max(first, 0);
    font->last = std::min(last, 255);
    font->charset = 0;
    font->antiAlias = State().antiAlias ? 3 : 0;
    // Sizes outside 0 < size <= 4096 (NaN included) make no font.
    font->valid = State().library != nullptr && size > 0.0f && size <= kMaxFontSize && OpenFace(font);
    return font->valid;
}

// Does nothing without a cache, so it suits any font and may be called twice. The cache texture is
// not freed here; the destructor does that.
void FreeType_Release(CFontQX* font) {
    GlyphCache* cache = font->cache;
    if (cache == nullptr) return;
    if (cache->face != nullptr && State().library != nullptr) FT_Done_Face(cache->face);
    delete cache;
    font->cache = nullptr;
    font->slots.clear();
}

void FreeType_UseGlyph(CFontQX* font, FontGlyph* glyph) {
    GlyphCache* cache = font->cache;
    const int32_t index = font->GlyphIndex(glyph);
    if (cache == nullptr || index < 0 || static_cast<size_t>(index) >= font->slots.size()) return;
    const uint64_t frame = VertexBuilder_Batch().frame;
    // A slot alone is not enough: a position of -1 also means the glyph has to be drawn again.
    if (font->slots[static_cast<size_t>(index)] == nullptr || glyph->x == -1 || glyph->y == -1) {
        font->slots[static_cast<size_t>(index)] = cache->AddGlyph(glyph, frame, font->antiAlias != 0);
    }
    // AddGlyph may have given no slot, in which case there is nothing to stamp.
    if (GlyphCacheSlot* slot = font->slots[static_cast<size_t>(index)]) slot->lastUsed = frame;
}

void FreeType_EnableSDF(CFontQX* font, bool on) {
    if (!font->IsFreeType()) return;
    font->sdfEnabled = on;
    // The cached images suit one mode only, so a change forces a rebuild, while setting the same
    // mode again costs nothing.
    if (font->cache->sdf != on) {
        font->cache->sdf = on;
        font->cache->Rebuild();
    }
}

void FreeType_SetSDFSpread(CFontQX* font, int32_t spread) {
    if (!font->IsFreeType()) return;
    font->sdfSpread = spread;
    if (font->cache->spread != spread) {
        font->cache->spread = spread;
        // Ordinary glyphs do not depend on the spread. With the mode off the new value is just
        // stored, and FreeType_EnableSDF rebuilds with it later.
        if (font->cache->sdf) font->cache->Rebuild();
    }
}

GlyphCacheInfo FreeType_CacheInfo(const CFontQX* font) {
    GlyphCacheInfo info;
    // A font without a cache gives the default-constructed info, not an error.
    if (font == nullptr || font->cache == nullptr) return info;
    const GlyphCache& c = *font->cache;
    info.slotCount = static_cast<int32_t>(c.slots.size());
    info.slotWidth = c.slotWidth;
    info.slotHeight = c.slotHeight;
    info.textureWidth = c.textureWidth;
    info.textureHeight = c.textureHeight;
    info.sdf = c.sdf;
    info.spread = c.spread;
    return info;
}
