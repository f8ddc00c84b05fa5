// Texture groups: the data file's grouping of texture pages (TGIN chunk).
// A group's pages sit in the data file (load type 0) or in page files beside
// it, loaded on demand through the texture load manager
// (engine/assets/texture_load_manager.h). This file keeps the group table and
// each group's loaded/fetched/failed status.
//
// Conventions
// - Main thread only.
// - Group names beginning with "__ZM__" are the engine's internal groups:
//   their pages load on demand in every mode and the debug display leaves
//   them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TextureGroup {
    const char* name = nullptr;       // texts inside the loaded data file
    const char* directory = nullptr;  // null or empty: page files beside the data file
    const char* extension = nullptr;
    int32_t loadType = 0;  // 0 in the data file, 1 whole group on first use, else page by page
    bool loaded = false;   // every page has its own GPU record
    bool fetched = false;  // ... and every record's GPU objects exist
    bool failed = false;   // some page failed to load
    std::vector<int32_t> textures;  // page numbers; texture ids once the pages exist
    std::vector<int32_t> sprites;
    std::vector<int32_t> fonts;
    std::vector<int32_t> tilesets;
};

// TGIN chunk loader. A version above 1 leaves the game without groups.
bool TGIN_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

int32_t TextureGroup_Count();
// The group of that index, or null.
TextureGroup* TextureGroup_Get(int32_t index);
bool TextureGroup_IsInternal(const TextureGroup* group);

// After the texture pages exist: page numbers become texture ids, and each
// page's texture entry learns its group and whether the group is internal.
void TextureGroup_RemapPages();
void TextureGroup_MarkPages();

// The group of exactly that name (index written only when found), or null.
TextureGroup* TextureGroup_Find(const char* name, int32_t* outIndex);
// The first group listing the texture id, or null.
TextureGroup* TextureGroup_FindByTexture(int32_t textureId);

// -1 invalid index; 3 fetched; 1 a group load is pending and the group is not
// loaded; 2 loaded; 0 otherwise.
int32_t TextureGroup_GetStatus(int32_t index);
// Recomputes loaded, fetched and failed from the pages' texture entries.
void TextureGroup_UpdateStatus(int32_t index);
// Updates the status of the group of the texture table's entry `id`.
void TextureGroup_NotifyTextureLoaded(int32_t id);

// The texture-group debug display, drawn in the debug overlay's text
// (through the debug provider).
void TextureGroup_DrawDebugInfo();
// The status word the display shows for a group ("Fetched", "Loading",
// "Loaded", "Unloaded", "Unknown").
const char* TextureGroup_StatusText(int32_t index);

// Sets (with the overlay's on bit) or clears the debug overlay's
// texture-group flag.
void TextureGroup_SetDebugOverlay(bool on);

// Forgets every group (data file unload, tests).
void TextureGroup_Reset();
