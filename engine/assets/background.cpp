// Backgrounds and tile sets: the record, the BGND loader and the table.
#include "engine/assets/background.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/texture_page.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/texture_table.h"

namespace {

using BackgroundTable = AssetsState::Backgrounds;

// The table is two vectors in step: `records[i]` and `names[i]` describe the same background, and
// its index is the id scripts use. Code that grows or clears one has to do the same to the other,
// since lookups bound-check against `records` alone and then index `names`.
BackgroundTable& Table() { return Assets_State().backgrounds; }

constexpr uint32_t kEntryHeaderSize = 24;   // through the tile-set data version
constexpr uint32_t kTileHeaderSize = 64;    // through the frame time
constexpr uint32_t kTextureFormatRgba8 = 6;

// Copies byte by byte because offsets in the file need not be multiples of 4, where a direct
// 32-bit load would be undefined.
uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

char* CopyName(const char* text) {
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, text, length + 1);
    return copy;
}

// Replaces the slot's name with a malloc'd copy, so names are released with free, not delete. The
// old name goes first, so `text` must not point into it. A null `text` is stored as an empty
// string, which leaves null names to slots never given one.
void SetName(size_t index, const char* text) {
    BackgroundTable& table = Table();
    std::free(table.names[index]);
    table.names[index] = CopyName(text != nullptr ? text : "");
}

// `text` must hold a single %u for `offset`. The constant false lets a loader report and return in
// one statement.
bool Fail(char* error, size_t size, const char* text, uint32_t offset) {
    std::snprintf(error, size, text, offset);
    return false;
}

// Textures of all records are released before any record is deleted. FreeTexture leaves -1 behind,
// so the destructor's own Clear does not release the same id again. With `namesFirst` the names
// are nulled as they are freed, which turns the later loop over them into harmless free(nullptr)
// calls.
void FreeAll(bool namesFirst) {
    BackgroundTable& table = Table();
    if (namesFirst) {
        for (char*& name : table.names) {
            std::free(name);
            name = nullptr;
        }
    }
    for (CBackground* record : table.records) {
        if (record != nullptr) record->FreeTexture();
    }
    for (CBackground* record : table.records) delete record;
    for (char* name : table.names) std::free(name);
    table.records.clear();
    table.names.clear();
}

}  // namespace

CBackground::~CBackground() { Clear(); }

// Returns the record to its default state, for the destructor and for reuse by LoadFromChunk.
// `ownsEntry` decides the entry's fate: one made by CreateEntry is unregistered while its address
// is still valid and then deleted, while one lying in the file image is merely forgotten, as are
// the tile ids.
void CBackground::Clear() {
    delete bitmap;
    bitmap = nullptr;
    if (ownsEntry && entry != nullptr) {
        TPageEntry_Unregister(entry);
        delete entry;
    }
    entry = nullptr;
    ownsEntry = false;
    FreeTexture();
    width = height = 0;
    transparent = smooth = preload = false;
    tileWidth = tileHeight = tileSeparatorX = tileSeparatorY = 0;
    tileColumns = framesPerTile = tileCount = 0;
    frameTime = 0;
    tileIds = nullptr;
}

void CBackground::FreeTexture() {
    if (texture >= 0) GR_Texture_Free(texture);
    texture = -1;
}

bool CBackground::LoadFromChunk(const uint8_t* file, size_t fileSize, uint32_t offset, bool version2, char* error,
                                size_t errorSize) {
    Clear();
    // Comparing by subtraction, after `offset` is known not to exceed the size, cannot wrap as
    // `offset + size` could.
    if (offset > fileSize || fileSize - offset < kEntryHeaderSize) {
        return Fail(error, errorSize, "background at %u: entry runs past the end of the file", offset);
    }
    const uint8_t* at = file + offset;
    transparent = ReadU32(at + 4) != 0;
    smooth = ReadU32(at + 8) != 0;
    preload = ReadU32(at + 12) != 0;
    const uint32_t entryOffset = ReadU32(at + 16);
    if (entryOffset != 0) {
        if (entryOffset > fileSize || fileSize - entryOffset < sizeof(TPageEntry)) {
            return Fail(error, errorSize, "background at %u: texture-page entry outside the file", offset);
        }
        // The entry is used in place, so the file image must outlive the record. `ownsEntry` stays
        // false and keeps Clear from deleting it.
        entry = reinterpret_cast<TPageEntry*>(const_cast<uint8_t*>(file + entryOffset));
        width = entry->originalWidth;
        height = entry->originalHeight;
    }
    const uint32_t tileVersion = ReadU32(at + 20);
    // Without tile-set data the load still succeeds: the tile fields keep the zeros from Clear,
    // and TileId answers 0 for everything.
    if (!version2 || tileVersion <= 1) return true;
    if (fileSize - offset < kTileHeaderSize) {
        return Fail(error, errorSize, "background at %u: tile-set data runs past the end of the file", offset);
    }
    int32_t fields[7];
    std::memcpy(fields, at + 24, sizeof(fields));
    if (fields[5] < 0 || fields[6] < 0) {
        return Fail(error, errorSize, "background at %u: negative tile or frame count", offset);
    }
    // Widened to 64 bits before multiplying: two non-negative 32-bit counts times 4 still fit. For
    // example, 4 frames for 100 tiles need 4 * 100 * 4 = 1600 bytes after the header. The tile
    // fields are filled only once this check passes, so TileId can trust the counts.
    const uint64_t idBytes = uint64_t(uint32_t(fields[5])) * uint64_t(uint32_t(fields[6])) * 4;
    if (idBytes > fileSize - offset - kTileHeaderSize) {
        return Fail(error, errorSize, "background at %u: tile ids run past the end of the file", offset);
    }
    tileWidth = fields[0];
    tileHeight = fields[1];
    tileSeparatorX = fields[2];
    tileSeparatorY = fields[3];
    tileColumns = fields[4];
    framesPerTile = fields[5];
    tileCount = fields[6];
    // The seven fields end at byte 52; the frame time is read from byte 56 and ends at 64, where
    // the ids begin.
    std::memcpy(&frameTime, at + 56, 8);
    tileIds = reinterpret_cast<const int32_t*>(at + kTileHeaderSize);
    return true;
}

// Ids are stored tile by tile, all frames of one tile together: with 4 frames per tile, tile 3
// frame 2 is element 3 * 4 + 2 = 14.
int32_t CBackground::TileId(int32_t tile, int32_t frame) const {
    if (tileIds == nullptr || tile < 0 || tile >= tileCount || frame < 0 || frame >= framesPerTile) return 0;
    int32_t id;
    std::memcpy(&id, tileIds + size_t(tile) * size_t(framesPerTile) + size_t(frame), 4);
    return id;
}

// Works from the bitmap only. A record loaded from the file has none, so it ends with `texture` at
// -1 and draws through its page entry instead.
void CBackground::CreateTexture() {
    FreeTexture();
    if (bitmap == nullptr || !bitmap->IsValid()) return;
    int32_t bytes = 0;
    const uint32_t* pixels = bitmap->GetPixels(&bytes);
    texture = GR_Texture_Create(bitmap->GetWidth(), bitmap->GetHeight(), pixels, size_t(bytes), kTextureFormatRgba8);
    if (preload && texture >= 0) GR_Texture_Prepare(texture, false, true, true, false);
}

// Gives a bitmap record a page entry covering its whole image. Call it after CreateTexture, since
// the entry copies the current texture id and goes stale when the texture is remade. An entry from
// the file is left alone; an owned one is replaced, or just dropped when there is no bitmap.
void CBackground::CreateEntry() {
    if (entry != nullptr && !ownsEntry) return;
    if (ownsEntry && entry != nullptr) {
        TPageEntry_Unregister(entry);
        delete entry;
        entry = nullptr;
        ownsEntry = false;
    }
    if (bitmap == nullptr) return;
    auto* made = new TPageEntry{};
    made->w = made->cropWidth = made->originalWidth = int16_t(bitmap->GetWidth());
    made->h = made->cropHeight = made->originalHeight = int16_t(bitmap->GetHeight());
    made->texture = int16_t(texture);
    TPageEntry_Register(made);
    entry = made;
    ownsEntry = true;
}

intptr_t CBackground::GetTexture() const {
    return entry != nullptr ? reinterpret_cast<intptr_t>(entry) : intptr_t(texture);
}

bool BGND_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (length < 4) return DataFile_LoadFailure("BGND: chunk too short for its count");
    const uint32_t count = ReadU32(chunk);
    // Dividing avoids overflow in `count * 4`: a 20-byte chunk has room for (20 - 4) / 4 = 4
    // offsets. Failing here or above leaves the previous table intact; any later failure leaves it
    // empty.
    if (count > (length - 4) / 4) return DataFile_LoadFailure("BGND: background list runs past the end of the chunk");
    FreeAll(false);
    BackgroundTable& table = Table();
    table.records.assign(count, nullptr);
    table.names.assign(count, nullptr);
    const bool version2 = GeneralInfo_State().version2;
    char error[256];
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = ReadU32(chunk + 4 + size_t(i) * 4);
        // A zero offset keeps its null slot, so later backgrounds retain their indices.
        if (offset == 0) continue;
        auto* record = new CBackground();
        // Stored before loading, so FreeAll also deletes the record if its load fails.
        table.records[i] = record;
        error[0] = '\0';
        if (!record->LoadFromChunk(file, fileSize, offset, version2, error, sizeof(error))) {
            char message[320];
            std::snprintf(message, sizeof(message), "BGND: %s", error);
            FreeAll(false);
            return DataFile_LoadFailure(message);
        }
        // LoadFromChunk has already checked that the entry's header, this word included, lies
        // inside the file.
        const uint32_t nameOffset = ReadU32(file + offset);
        const char* name = nullptr;
        if (nameOffset != 0) {
            // The terminator must be found before the end of the file, because SetName runs strlen
            // on the name.
            if (nameOffset >= fileSize || std::memchr(file + nameOffset, 0, fileSize - nameOffset) == nullptr) {
                FreeAll(false);
                return DataFile_LoadFailure("BGND: background name outside the file");
            }
            name = reinterpret_cast<const char*>(file + nameOffset);
        }
        SetName(i, name);
    }
    return true;
}

CBackground* Background_Data(int32_t index) {
    const BackgroundTable& table = Table();
    if (index < 0 || size_t(index) >= table.records.size()) return nullptr;
    return table.records[size_t(index)];
}

bool Background_Exists(int32_t index) { return Background_Data(index) != nullptr; }

// Linear, case-sensitive search; of several equal names the lowest index wins.
int32_t Background_Find(const char* name) {
    if (name == nullptr) return -1;
    const BackgroundTable& table = Table();
    for (size_t i = 0; i < table.records.size(); ++i) {
        if (table.records[i] != nullptr && table.names[i] != nullptr && std::strcmp(table.names[i], name) == 0) {
            return int32_t(i);
        }
    }
    return -1;
}

// The text belongs to the table and lasts until the slot is renamed or the table is freed.
const char* Background_GetName(int32_t index) {
    if (Background_Data(index) == nullptr || Table().names[size_t(index)] == nullptr) return "<undefined>";
    return Table().names[size_t(index)];
}

int32_t Background_Count() { return int32_t(Table().records.size()); }

int32_t Background_Add(CBackground* background, const char* name) {
    BackgroundTable& table = Table();
    // Both vectors grow before SetName, which indexes `names` and frees the null placed there. No
    // texture or entry is made here.
    table.records.push_back(background);
    table.names.push_back(nullptr);
    SetName(table.records.size() - 1, name);
    return int32_t(table.records.size() - 1);
}

// The texture comes first because CreateEntry stores its id.
void Background_InitTextures() {
    for (CBackground* record : Table().records) {
        if (record == nullptr) continue;
        record->CreateTexture();
        record->CreateEntry();
    }
}

void Background_FreeAll() { FreeAll(false); }
void Background_Shutdown() { FreeAll(true); }
