// tileset_get_name, tileset_get_texture, tileset_get_uvs, tileset_get_info.
#include <cstdio>
#include <vector>

#include "engine/assets/background.h"
#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/texture_table.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

constexpr int32_t kRefTypeTileset = 0x1000009;

// The table's size is passed as the limit, but a slot within it may be empty, so callers still
// have to handle null.
CBackground* TilesetArg(RValue* args) {
    return Background_Data(Arg_GetRef(args, 0, kRefTypeTileset, Background_Count(), nullptr, true));
}

// Sets a member of a struct (the slot is made when missing).
RValue* Member(ZMObjectBase* object, const char* name) {
    RValue* slot = ZMObjectBase_GetVarByName(object, name);
    if (slot != nullptr) RValue_FreeIfNeeded(slot);
    return slot;
}
void SetMemberReal(ZMObjectBase* object, const char* name, double value) {
    if (RValue* slot = Member(object, name)) RValue_InitReal(slot, value);
}

// An empty slot yields "<undefined>" rather than an error, unlike the texture and UV functions.
BUILTIN(F_TilesetGetName) {
    RValue_SetString(result, Background_GetName(Arg_GetRef(args, 0, kRefTypeTileset, Background_Count(), nullptr,
                                                           true)));
}

BUILTIN(F_TilesetGetTexture) {
    const CBackground* tileset = TilesetArg(args);
    if (tileset == nullptr) {
        ReportError("Trying to get texture from non-existing background.");
        return;
    }
    // Makes the same choice as CBackground::GetTexture: the result is the entry's address, or the
    // plain texture id carried as a pointer.
    if (tileset->entry != nullptr) {
        RValue_InitPtr(result, tileset->entry);
    } else {
        RValue_InitPtr(result, reinterpret_cast<void*>(intptr_t(tileset->texture)));
    }
}

BUILTIN(F_TilesetGetUVs) {
    const CBackground* tileset = TilesetArg(args);
    if (tileset == nullptr) {
        ReportError("Trying to get texture from non-existing background.");
        return;
    }
    const TPageEntry* e = tileset->entry;
    const TextureEntry* page = e != nullptr ? GR_Texture_Find(TPageEntry_TextureId(e)) : nullptr;
    // Without an entry, or when its page has no texture record, the answer describes a full,
    // untrimmed texture: corners 0,0 to 1,1, no offset, ratios of 1.
    if (e == nullptr || page == nullptr) {
        RValue_SetRealArray(result, {0, 0, 1, 1, 0, 0, 1, 1});
        return;
    }
    const double tw = page->texelWidth, th = page->texelHeight;
    // Order: left, top, right, bottom, x and y offset, then the kept share of the original width
    // and height. With a texelWidth of 1/1024, x 256 and cropWidth 128 give 0.25 and 0.375; w 48
    // of an original 64 gives 0.75. A zero original size gives 0 instead of dividing by it.
    RValue_SetRealArray(result, {e->x * tw, e->y * th, (e->x + e->cropWidth) * tw, (e->y + e->cropHeight) * th,
                                 double(e->xOffset), double(e->yOffset),
                                 e->originalWidth != 0 ? double(e->w) / e->originalWidth : 0.0,
                                 e->originalHeight != 0 ? double(e->h) / e->originalHeight : 0.0});
}

// An empty slot returns without an error and without writing `result`. The "texture" member is a
// numeric texture id, where tileset_get_texture hands out the entry's address.
BUILTIN(F_TilesetGetInfo) {
    const CBackground* tileset = TilesetArg(args);
    if (tileset == nullptr) return;
    Struct_CreateValue(result);
    ZMObjectBase* info = result->obj;
    SetMemberReal(info, "width", tileset->width);
    SetMemberReal(info, "height", tileset->height);
    SetMemberReal(info, "texture", tileset->entry != nullptr ? TPageEntry_TextureId(tileset->entry) : tileset->texture);
    SetMemberReal(info, "tile_width", tileset->tileWidth);
    SetMemberReal(info, "tile_height", tileset->tileHeight);
    SetMemberReal(info, "tile_horizontal_separator", tileset->tileSeparatorX);
    SetMemberReal(info, "tile_vertical_separator", tileset->tileSeparatorY);
    SetMemberReal(info, "tile_columns", tileset->tileColumns);
    SetMemberReal(info, "tile_count", tileset->tileCount);
    SetMemberReal(info, "frame_count", tileset->framesPerTile);
    // Microseconds to milliseconds: 100000 becomes 100.0.
    SetMemberReal(info, "frame_length_ms", double(tileset->frameTime) / 1000.0);
    RValue frames;
    Struct_CreateValue(&frames);
    // Collects only animated tiles, keyed by tile number in decimal. A row ends at its first 0,
    // and counts as animated if an id before that differs from the tile itself. Tile 5 with 5, 6,
    // 7, 0 gives "5": [5, 6, 7]; with 5, 5, 5, 5, or with 5, 0, 6, it is left out.
    for (int32_t tile = 0; tile < tileset->tileCount; ++tile) {
        if (tileset->TileId(tile, 0) == 0) continue;
        std::vector<double> ids;
        bool animated = false;
        for (int32_t frame = 0; frame < tileset->framesPerTile; ++frame) {
            const int32_t id = tileset->TileId(tile, frame);
            if (id == 0) break;
            ids.push_back(id);
            animated = animated || id != tile;
        }
        if (!animated) continue;
        // Tile numbers here are non-negative 32-bit values, at most 10 digits, so 16 bytes hold
        // them with the terminator.
        char name[16];
        std::snprintf(name, sizeof(name), "%d", tile);
        if (RValue* slot = Member(frames.obj, name)) {
            RValue_SetRealArray(slot, int32_t(ids.size()), ids.data());
        }
    }
    if (RValue* slot = Member(info, "frames")) {
        // Member has released the old contents, so the slot is marked unset before the assignment.
        // The local `frames` is then released separately, whether or not a slot was found.
        RValue_InitUnset(slot);
        RValue_Assign(slot, &frames);
    }
    RValue_Free(&frames);
}

}  // namespace

void Background_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"tileset_get_name", F_TilesetGetName, 1},
        {"tileset_get_texture", F_TilesetGetTexture, 1},
        {"tileset_get_uvs", F_TilesetGetUVs, 1},
        {"tileset_get_info", F_TilesetGetInfo, 1},
    };
    RegisterBuiltins(kEntries);
}
