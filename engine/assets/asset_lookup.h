// Asset lookup by name and tags: the asset kinds, the two packings of an
// asset identity, Asset_FindByName / Asset_GetName / Asset_GetReference, the
// tag store the tag builtins use, and the asset_* / tag_* / tileset_*
// builtins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RValue;

enum AssetKind : int32_t {
    ASSET_OBJECT = 0,
    ASSET_SPRITE = 1,
    ASSET_SOUND = 2,
    ASSET_ROOM = 3,
    ASSET_BACKGROUND = 4,  // data files of major version 1
    ASSET_PATH = 5,
    ASSET_SCRIPT = 6,
    ASSET_FONT = 7,
    ASSET_TIMELINE = 8,
    ASSET_TILESET = 9,     // the background table, major version 2 or more
    ASSET_SHADER = 10,
    ASSET_SEQUENCE = 11,
    ASSET_ANIMCURVE = 12,
    ASSET_PARTICLESYSTEM = 13,
};

// Tag-store id: kind in the top byte, index in the low 24 bits.
inline uint32_t Asset_MakeId(int32_t index, int32_t kind) {
    return (uint32_t(kind) << 24) | (uint32_t(index) & 0xFFFFFFu);
}
// Reference value payload: index in the low 32 bits, kind in bits 32-55, bit 56 set.
inline int64_t Asset_MakeReference(int32_t index, int32_t kind) {
    return int64_t((uint64_t(1) << 56) | (uint64_t(uint32_t(kind) & 0xFFFFFFu) << 32) | uint64_t(uint32_t(index)));
}

// Index of the first asset of that name (objects, sprites, sounds,
// backgrounds, paths, fonts, timelines, scripts, rooms, shaders, sequences,
// animation curves, particle systems) with its kind; -1 (kind untouched).
int32_t Asset_FindByName(const char* name, int32_t* kind);
// Name of an existing asset, null when it does not exist or the kind is unknown.
const char* Asset_GetName(int32_t index, int32_t kind);
// -1 (a number), or the asset's reference value.
void Asset_GetReference(const char* name, RValue* out);

// Sounds, rooms, timelines, sequences, animation curves and particle systems
// are found and named through their areas' providers
// (engine/assets/asset_name_providers.h).

// --- tag store -----------------------------------------------------------------------
// Tags per asset; an index below 0 is refused. Tag names compare exactly.
// Queries and removals ignore texts never used as a tag; the empty text is
// never added. Removing a tag moves the list's last tag into its place.
bool Tag_AddToAsset(int32_t index, int32_t kind, const std::vector<std::string>& tags);
bool Tag_RemoveFromAsset(int32_t index, int32_t kind, const std::vector<std::string>& tags);
bool Tag_AssetHas(int32_t index, int32_t kind, const std::vector<std::string>& tags, bool all);
// True when the asset had a tag entry (now emptied).
bool Tag_ClearAsset(int32_t index, int32_t kind);
std::vector<std::string> Tag_GetAssetTags(int32_t index, int32_t kind);
// Assets carrying any of the tags, in the order they were first tagged:
// their names (through Asset_GetName), or the indices of one kind (-1: any).
std::vector<std::string> Tag_GetAssets(const std::vector<std::string>& tags);
std::vector<int32_t> Tag_GetAssetIds(const std::vector<std::string>& tags, int32_t kind);
void Tag_Reset();
// Loading: a known tag text, and an asset's whole list (replacing any list
// the asset had) under its key (kind << 24 | index).
void Tag_AddKnown(const std::string& tag);
void Tag_SetAssetTags(uint32_t assetKey, std::vector<std::string> tags);

// The tag list of argument `parameter`: a string, or the string elements of
// an array; false (after a debug-console message) for anything else.
bool Tag_ParseArgument(RValue* args, int parameter, const char* builtin, std::vector<std::string>* tags);

// asset_get_index, asset_get_type, the tag builtins and the tileset builtins.
void AssetLookup_RegisterBuiltins();
