// The sprite table: sprites by index, their names and the name map; the SPRT
// chunk walk; the sprite seams of objects, rooms and collision.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/background.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"
#include "engine/assets/sprite_runtime.h"
#include "engine/assets/texture_load_manager.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/core/seam_fill.h"
#include "engine/memory/hash_map.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"

namespace {

using SpriteTable = AssetsState::Sprites;

// Shared state for the functions below: `sprites` and `names` are parallel arrays that must keep
// the same length, and `byName` maps a name's text back to its slot. A slot may hold no sprite, so
// an index is checked both for range and for null before use.
SpriteTable& Table() { return Assets_State().sprites; }

// The copy includes the terminating zero, hence length + 1. It comes from malloc, so it must be
// released with free, as DropName and Sprite_ClearAll do, and not with delete.
char* CopyName(const char* text) {
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, text, length + 1);
    return copy;
}

// Forgets the name of slot `index` (map entry and text).
void DropName(int32_t index) {
    SpriteTable& table = Table();
    char* name = table.names[size_t(index)];
    if (name == nullptr) return;
    const int32_t* mapped = table.byName.FindValue(name);
    // The entry is removed only if it still points at this slot. If slots 3 and 7 share a name and
    // the map holds 7, dropping slot 3 must leave that entry alone. Removal also has to precede
    // the free, because it reads the text.
    if (mapped != nullptr && *mapped == index) table.byName.Remove(name);
    std::free(name);
    table.names[size_t(index)] = nullptr;
}

// Gives the slot its own copy of `text`, with null stored as an empty name. The index must be in
// range, as it isn't checked here.
void SetName(int32_t index, const char* text) {
    SpriteTable& table = Table();
    // The old name goes first; overwriting the pointer would leak its text and leave its map entry
    // behind.
    DropName(index);
    char* name = CopyName(text != nullptr ? text : "");
    table.names[size_t(index)] = name;
    table.byName.Insert(name, index);
    // The sprite borrows the table's text, so its pointer has to be refreshed whenever the slot is
    // renamed.
    if (table.sprites[size_t(index)] != nullptr) table.sprites[size_t(index)]->name = name;
}

// Text of a string offset inside the file, or null.
const char* FileString(const uint8_t* file, size_t fileSize, uint32_t offset) {
    if (offset == 0 || offset >= fileSize) return nullptr;
    // Requires a terminating zero before the end of the file, so later string calls can't run past
    // the buffer.
    if (std::memchr(file + offset, 0, fileSize - offset) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(file + offset);
}

// --- seams of other subsystems ----------------------------------------------------------

bool NineSliceEnabled(const CSprite& sprite) {
    // The borders are filled in but not used; just the return value matters here.
    int32_t borders[4];
    return NineSlice_Borders(sprite.nineSlice, borders);
}

void ResetAssets() {
    Sprite_ClearAll();
    Background_FreeAll();
}

}  // namespace

// Common lookup for the functions that take a sprite index. Null means either an index out of
// range or an empty slot, and callers don't tell the two apart. The table keeps ownership of the
// sprite.
CSprite* Sprite_Data(int32_t index) {
    const SpriteTable& table = Table();
    if (index < 0 || size_t(index) >= table.sprites.size()) return nullptr;
    return table.sprites[size_t(index)];
}

bool Sprite_Exists(int32_t index) { return Sprite_Data(index) != nullptr; }

int32_t Sprite_Find(const char* name) {
    if (name == nullptr) return -1;
    const int32_t* index = Table().byName.FindValue(name);
    return index != nullptr ? *index : -1;
}

// The text belongs to the table and stays valid only until the slot is renamed, given up or
// cleared.
const char* Sprite_GetName(int32_t index) {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr || Table().names[size_t(index)] == nullptr) return "<undefined>";
    return Table().names[size_t(index)];
}

// Counts empty slots too, so it is the upper bound for walking indexes; Sprite_Count gives the
// number of sprites present.
int32_t Sprite_SlotCount() { return static_cast<int32_t>(Table().sprites.size()); }

int32_t Sprite_Count() {
    int32_t count = 0;
    for (const CSprite* sprite : Table().sprites) count += sprite != nullptr ? 1 : 0;
    return count;
}

int32_t Sprite_GetFrameCount(int32_t index) {
    const CSprite* sprite = Sprite_Data(index);
    return sprite != nullptr ? sprite->frameCount : 0;
}

// Layout read here: a 32-bit count, then that many 32-bit file offsets, one per sprite. Failures
// in the two size checks leave the current table as it was, while a later failure leaves it empty.
bool Sprite_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    uint32_t count = 0;
    if (length < 4) return DataFile_LoadFailure("SPRT: chunk too short for its count");
    std::memcpy(&count, chunk, 4);
    // Dividing the space left avoids the overflow that count * 4 could cause. A chunk of 20 bytes
    // has room for (20 - 4) / 4 = 4 offsets, so a count of 5 is refused.
    if (count > (length - 4) / 4) return DataFile_LoadFailure("SPRT: sprite list runs past the end of the chunk");
    Sprite_ClearAll();
    Skeleton_ResetLoadErrors();
    SpriteTable& table = Table();
    table.sprites.assign(count, nullptr);
    table.names.assign(count, nullptr);
    // Room for every name at once instead of growing the map as they come.
    table.byName.Init(int32_t(std::min<uint32_t>(count, 1u << 28)) * 2);
    char error[256];
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        std::memcpy(&offset, chunk + 4 + size_t(i) * 4, 4);
        // A zero offset leaves its slot empty instead of closing the gap, so indexes keep matching
        // the file. Offsets 200, 0, 360 give sprites 0 and 2, three slots and a count of two.
        if (offset == 0) continue;
        auto* sprite = new CSprite();
        // Stored before loading, so Sprite_ClearAll frees this sprite too if the load fails.
        table.sprites[i] = sprite;
        error[0] = '\0';
        if (!sprite->LoadNewFromChunk(file, fileSize, offset, error, sizeof(error))) {
            char message[320];
            std::snprintf(message, sizeof(message), "SPRT: %s", error);
            Sprite_ClearAll();
            return DataFile_LoadFailure(message);
        }
        uint32_t nameOffset = 0;
        std::memcpy(&nameOffset, file + offset, 4);
        const char* name = FileString(file, fileSize, nameOffset);
        // A zero name offset is accepted and gives an empty name; a nonzero one must lead to
        // terminated text inside the file.
        if (nameOffset != 0 && name == nullptr) {
            Sprite_ClearAll();
            return DataFile_LoadFailure("SPRT: sprite name outside the file");
        }
        SetName(int32_t(i), name);
        sprite->index = int32_t(i);
    }
    return true;
}

// Frees sprites and names together, then sets the map up again at its default capacity. Indexes,
// sprite pointers and name pointers obtained earlier are invalid afterwards.
void Sprite_ClearAll() {
    SpriteTable& table = Table();
    for (size_t i = 0; i < table.sprites.size(); ++i) {
        delete table.sprites[i];
        std::free(table.names[i]);
    }
    table.sprites.clear();
    table.names.clear();
    table.byName.Init(CHashMap<const char*, int32_t>::kDefaultCapacity);
}

void Sprite_InitTextures() {
    for (CSprite* sprite : Table().sprites) {
        if (sprite == nullptr) continue;
        sprite->CreateTextures();
        sprite->CreateFrameEntries();
    }
}

bool Sprite_Delete(int32_t index) {
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return false;
    // Pending loads for this index are cancelled while the sprite still exists, before it is
    // deleted.
    if (TextureLoadManager* manager = TextureLoadManager_Get()) manager->CancelSpriteLoads(index);
    delete sprite;
    // The slot stays in the table as null, so the indexes of other sprites don't move.
    Table().sprites[size_t(index)] = nullptr;
    DropName(index);
    return true;
}

// Appends at the end and doesn't reuse empty slots. The table takes ownership of `sprite`, which
// may be null to reserve a slot. Without a name one is built from the index: slot 12 becomes
// "__newsprite12".
int32_t Sprite_Add(CSprite* sprite, const char* name) {
    SpriteTable& table = Table();
    const int32_t index = static_cast<int32_t>(table.sprites.size());
    table.sprites.push_back(sprite);
    table.names.push_back(nullptr);
    char generated[32];
    if (name == nullptr) {
        std::snprintf(generated, sizeof(generated), "__newsprite%d", index);
        name = generated;
    }
    SetName(index, name);
    if (sprite != nullptr) sprite->index = index;
    return index;
}

void Sprite_GiveUpSlot(int32_t index) {
    SpriteTable& table = Table();
    // Only the last slot can be given up, since removing one in the middle would shift the indexes
    // after it. With 8 slots, just index 7 passes.
    if (index < 0 || size_t(index) + 1 != table.sprites.size()) return;
    delete table.sprites.back();
    table.sprites.back() = nullptr;
    DropName(index);
    table.sprites.pop_back();
    table.names.pop_back();
}

void Sprite_SetSlot(int32_t index, CSprite* sprite) {
    SpriteTable& table = Table();
    if (index < 0 || size_t(index) >= table.sprites.size()) return;
    CSprite* old = table.sprites[size_t(index)];
    // Setting the same sprite again must stop here, otherwise the delete below would destroy the
    // sprite just stored.
    if (old == sprite) return;
    table.sprites[size_t(index)] = sprite;
    delete old;
    // Emptying a slot this way keeps its name, which a sprite set later takes over; Sprite_Delete
    // drops the name as well.
    if (sprite == nullptr) return;
    if (table.names[size_t(index)] == nullptr) {
        char generated[32];
        std::snprintf(generated, sizeof(generated), "__newsprite%d", index);
        SetName(index, generated);
    }
    sprite->name = table.names[size_t(index)];
    sprite->index = index;
}

int32_t Sprite_NewEmpty() { return Sprite_Add(new CSprite(), nullptr); }

// --- the collision masks ----------------------------------------------------------------

bool Sprite_CollisionMask(int32_t index, CollisionSpriteMask* out) {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return false;
    out->frameCount = sprite->frameCount;
    out->xOrigin = sprite->xOrigin;
    out->yOrigin = sprite->yOrigin;
    out->maskLeft = sprite->bbox.left;
    out->maskTop = sprite->bbox.top;
    out->maskRight = sprite->bbox.right;
    out->maskBottom = sprite->bbox.bottom;
    out->collisionKind = sprite->collisionKind;
    out->width = sprite->width;
    out->height = sprite->height;
    out->nineSlice = NineSliceEnabled(*sprite);
    return true;
}

// Clears `out` before any check, so a failed call leaves null bits and size zero. The bits still
// belong to the sprite.
bool Sprite_FrameMask(int32_t index, int32_t frame, CollisionFrameMask* out) {
    const CSprite* sprite = Sprite_Data(index);
    out->bits = nullptr;
    out->size = 0;
    if (sprite == nullptr) return false;
    out->bits = sprite->GetCollisionMask(frame);
    if (out->bits == nullptr) return false;
    out->size = size_t(sprite->MaskBytes());
    for (int32_t i = 0; i < sprite->generatedMaskCount; ++i) {
        // A generated mask can differ in size from the sprite's standard one, so its own byte size
        // replaces MaskBytes when the returned pointer is one of the generated masks.
        if (sprite->generatedMasks[i].bits == out->bits) out->size = size_t(sprite->generatedMasks[i].byteSize);
    }
    return true;
}

bool Sprite_NineSliceBox(int32_t index, float xscale, float yscale, CollisionBox* out) {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr || !NineSliceEnabled(*sprite)) return false;
    const SpriteBox box = sprite->ComputeBBox(xscale, yscale);
    *out = CollisionBox{box.left, box.top, box.right, box.bottom};
    return true;
}

void Sprite_Install() {
    ChunkLoaders_Register(ChunkTag("SPRT"), nullptr, Sprite_LoadChunk);
    ChunkLoaders_Register(ChunkTag("BGND"), nullptr, BGND_Load);
    DataFile_HookLists().resetAssets.Add(ResetAssets);
}

bool Sprite_InstanceInfo(int32_t index, InstanceSpriteInfo* out) {
    const CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return false;
    out->frameCount = sprite->frameCount;
    out->playbackSpeed = sprite->playbackSpeed;
    out->speedType = sprite->playbackSpeedType;
    out->collisionKind = sprite->collisionKind;
    out->skeletal = sprite->type == SPRITE_SKELETAL;
    out->hasSequence = sprite->sequence != nullptr;
    return true;
}
