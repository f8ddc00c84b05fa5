// The font table: fonts of the FONT chunk and fonts added at run time, by id.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "engine/assets/sprite.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/chunk_read.h"
#include "engine/datafile/data_file.h"

namespace {

using FontSlot = AssetsState::FontSlot;

// Owns the fonts: a slot's position is the font's id, and the table deletes the CFontQX it points
// to. Font_LoadChunk fills the table from the data file, and Font_AddRuntime appends fonts made
// later from files or sprites. Font_Delete empties a slot without removing it, so other ids stay
// valid and a null font inside the range is normal. Font_Install hooks the loading and the reset
// into the data file's start-up, and the fonts have to go before the FreeType library does.
std::vector<FontSlot>& Fonts() { return Assets_State().fonts; }

void FreeTable() {
    for (FontSlot& slot : Fonts()) delete slot.font;
    Fonts().clear();
}

// The characters first, first + 1, ... one per frame of the sprite, UTF-8.
std::string SequenceFrom(int32_t sprite, int32_t first) {
    std::string text;
    const int32_t frames = Sprite_GetFrameCount(sprite);
    for (int32_t i = 0; i < frames; ++i) {
        // Added in 64 bits, so a first near the top of the int range cannot overflow.
        const int64_t c = static_cast<int64_t>(first) + i;
        // Stops at the first code that is not a character. A first of 0 therefore gives an empty
        // text, and 65 on a three-frame sprite gives "ABC".
        if (c <= 0 || c > 0x10FFFF) break;
        Font_AppendUTF8(&text, static_cast<uint32_t>(c));
    }
    return text;
}

bool Replace(int32_t id, int32_t sprite, const char* characters, bool proportional, int32_t separation) {
    if (id < 0 || id >= Font_Count()) return false;
    // The new font is built completely before the old one is deleted, so a failure leaves the slot
    // unchanged. The id and the slot's name stay the same, but pointers taken earlier from
    // Font_Data for this id no longer hold.
    auto* font = new CFontQX();
    if (!font->CreateFromSprite(sprite, characters, proportional, separation)) {
        delete font;
        return false;
    }
    delete Fonts()[static_cast<size_t>(id)].font;
    Fonts()[static_cast<size_t>(id)].font = font;
    return true;
}

}  // namespace

void Font_Init() {
    FreeTable();  // first: the fonts' faces belong to the library
    FreeType_Init();
}

// Fonts go first, so that each FreeType face is closed while its library still exists.
void Font_Shutdown() {
    FreeTable();
    FreeType_Shutdown();
}

bool Font_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    FreeTable();
    if (length < 4) return DataFile_LoadFailure("FONT chunk too short for its entry count");
    const uint32_t count = Chunk_ReadU32(chunk);
    // The subtraction cannot wrap because shorter chunks were refused above, and the product is
    // taken in 64 bits.
    if (static_cast<uint64_t>(count) * 4 > length - 4) return DataFile_LoadFailure("FONT entry count past the chunk end");
    const bool oldLayout = DataFile_FormatVersion() < 17;
    Fonts().resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = Chunk_ReadU32(chunk + 4 + 4 * i);
        // An offset of 0 leaves an empty slot, so the fonts after it keep the ids given by their
        // position.
        if (entry == 0) continue;
        std::string error;
        auto* font = new CFontQX();
        // Stored before loading, so that FreeTable also deletes a font that fails halfway.
        Fonts()[i].font = font;
        // The first word of an entry leads to the font's name in the table; LoadFromChunk reads
        // the face name from the second.
        const char* name = Chunk_InFile(entry, 4, fileSize) ? Chunk_TextAt(file, fileSize, Chunk_ReadU32(file + entry))
                                                           : nullptr;
        if (name == nullptr) error = "font name outside the file";
        if (error.empty() && !font->LoadFromChunk(file, fileSize, entry, oldLayout, &error)) {
            if (error.empty()) error = "bad font entry";
        }
        if (!error.empty()) {
            char text[160];
            std::snprintf(text, sizeof text, "FONT entry %u: %s", i, error.c_str());
            // One bad entry drops the whole table. The message is already copied into text by
            // then.
            FreeTable();
            return DataFile_LoadFailure(text);
        }
        Fonts()[i].name = name;
        Fonts()[i].named = true;
    }
    return true;
}

CFontQX* Font_Data(int32_t id) {
    if (id < 0 || id >= Font_Count()) return nullptr;
    return Fonts()[static_cast<size_t>(id)].font;
}

bool Font_Exists(int32_t id) { return Font_Data(id) != nullptr; }

int32_t Font_Count() { return static_cast<int32_t>(Fonts().size()); }

// The pointer leads into the slot's own string, so it should not be kept across calls that add,
// delete or reload fonts.
const char* Font_GetName(int32_t id) {
    if (id < 0 || id >= Font_Count() || !Fonts()[static_cast<size_t>(id)].named) return "<undefined>";
    return Fonts()[static_cast<size_t>(id)].name.c_str();
}

// An exact match with upper and lower case distinct; the lowest id wins when a name occurs twice.
int32_t Font_FindByName(const char* name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Fonts().size(); ++i) {
        if (Fonts()[i].font != nullptr && Fonts()[i].named && Fonts()[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// Takes ownership in either case: a font that is not valid is deleted here and the caller gets -1.
int32_t Font_AddRuntime(CFontQX* font) {
    if (font == nullptr || !font->valid) {
        delete font;
        return -1;
    }
    if (Fonts().size() == Fonts().capacity()) Fonts().reserve(Fonts().size() + 5);
    // The id is the size before the append. Emptied slots are not filled again, so an old id does
    // not come to mean a new font.
    const int32_t id = Font_Count();
    FontSlot slot;
    slot.font = font;
    slot.name = "__newfont" + std::to_string(id);
    slot.named = true;
    Fonts().push_back(std::move(slot));
    return id;
}

int32_t Font_AddFreeType(const char* name, float size, bool bold, bool italic, int32_t first, int32_t last) {
    auto* font = new CFontQX();
    // The return value is not needed, because FreeType_CreateFont also records it in font->valid,
    // which Font_AddRuntime tests.
    FreeType_CreateFont(font, name, size, bold, italic, first, last);
    return Font_AddRuntime(font);
}

int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    // The temporary string lives until the call has returned, so its c_str() stays good
    // throughout.
    return Font_AddSpriteExt(sprite, SequenceFrom(sprite, first).c_str(), proportional, separation);
}

int32_t Font_AddSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation) {
    auto* font = new CFontQX();
    font->CreateFromSprite(sprite, characters, proportional, separation);
    return Font_AddRuntime(font);
}

bool Font_ReplaceSprite(int32_t id, int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    return Replace(id, sprite, SequenceFrom(sprite, first).c_str(), proportional, separation);
}

bool Font_ReplaceSpriteExt(int32_t id, int32_t sprite, const char* characters, bool proportional,
                           int32_t separation) {
    return Replace(id, sprite, characters, proportional, separation);
}

bool Font_Delete(int32_t id) {
    CFontQX* font = Font_Data(id);
    if (font == nullptr) return false;
    delete font;
    FontSlot& slot = Fonts()[static_cast<size_t>(id)];
    slot.font = nullptr;
    slot.name.clear();
    slot.named = false;
    return true;
}

void Font_Install() {
    ChunkLoaders_Register(ChunkTag("FONT"), nullptr, Font_LoadChunk);
    // Runs Font_Init on each reset of the assets, which drops the old fonts and starts FreeType
    // afresh.
    DataFile_HookLists().resetAssets.Add(Font_Init);
    DataFile_HookLists().afterChunks.Add(Font_FindSDFShader);
}
