// Backgrounds and tile sets: the CBackground record (an image on a texture
// page, or a run-time bitmap, plus the tiling description), the BGND chunk
// loader, the table with its lookups and textures, and the tileset_*
// builtins.
//
// Main thread only. Records loaded from the data file point into the loaded
// file image (texture-page entry, tile ids).
#pragma once

#include <cstddef>
#include <cstdint>

struct TPageEntry;
class CBitmap32;

class CBackground {
public:
    CBackground() = default;
    ~CBackground();
    CBackground(const CBackground&) = delete;
    CBackground& operator=(const CBackground&) = delete;

    int32_t width = 0, height = 0;
    bool transparent = false, smooth = false, preload = false;
    int32_t texture = -1;
    CBitmap32* bitmap = nullptr;
    TPageEntry* entry = nullptr;
    bool ownsEntry = false;
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t tileSeparatorX = 0, tileSeparatorY = 0;
    int32_t tileColumns = 0, framesPerTile = 0, tileCount = 0;
    int64_t frameTime = 0;             // microseconds
    const int32_t* tileIds = nullptr;  // tileCount x framesPerTile, in the file (unaligned reads: TileId)

    // Fills the record from the entry at `offset` of the file image. False,
    // with a message in `error`, for an entry that does not fit the file.
    bool LoadFromChunk(const uint8_t* file, size_t fileSize, uint32_t offset, bool version2, char* error,
                       size_t errorSize);
    void Clear();
    void CreateTexture();
    void CreateEntry();
    void FreeTexture();
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    // Texture value: the entry's address when there is an entry, else `texture`.
    intptr_t GetTexture() const;
    // Frame `frame` of tile `tile` (0 outside the table).
    int32_t TileId(int32_t tile, int32_t frame) const;
};

bool BGND_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
CBackground* Background_Data(int32_t index);
bool Background_Exists(int32_t index);
int32_t Background_Find(const char* name);
const char* Background_GetName(int32_t index);
int32_t Background_Count();  // slots, empty ones included
// Appends a record (taking ownership) under a copy of `name`; its index.
int32_t Background_Add(CBackground* background, const char* name);
void Background_InitTextures();
void Background_FreeAll();
void Background_Shutdown();

// tileset_get_name, tileset_get_texture, tileset_get_uvs, tileset_get_info.
void Background_RegisterBuiltins();
