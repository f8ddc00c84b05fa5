// Tilemaps and tiles: the tile data word and the tile-set facts the tilemap
// code reads (the drawers are engine/draw/tilemap_draw.h's).
//
// Tile data word (unsigned 32 bits): bits 0-18 the tile index (0 is the empty
// tile, never drawn), bits 19-27 kept unchanged, bit 28 mirror (left-right),
// bit 29 flip (top-bottom), bit 30 rotate (a quarter turn clockwise on screen,
// after mirror and flip), bit 31 cleared by the default masks.
#pragma once

#include <cstdint>

constexpr uint32_t TILE_INDEX_MASK = 0x7FFFF;
constexpr uint32_t TILE_MIRROR = 0x10000000;
constexpr uint32_t TILE_FLIP = 0x20000000;
constexpr uint32_t TILE_ROTATE = 0x40000000;
constexpr uint32_t TILE_TRANSFORM_MASK = 0x70000000;
// Largest number of tile quads reserved in the vertex batch at once.
constexpr int32_t TILEMAP_BATCH_QUADS = 16384 / 6;

// What the tilemap code reads of a tile set (a background resource).
struct TileSetInfo {
    const char* name = nullptr;
    int32_t imageWidth = 0, imageHeight = 0;  // the whole tile-set image
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t borderX = 0, borderY = 0;  // border pixels on each side of every tile
    int32_t columns = 0;
    int32_t tileCount = 0;
    int32_t framesPerTile = 0;
    int64_t frameTimeUs = 0;
    // tileCount x framesPerTile little-endian int32 entries (at any
    // alignment): entry i x framesPerTile + f is the tile shown for index i
    // at frame f. May be null (nothing is drawn).
    const void* animation = nullptr;
    // The image's texture: a texture id, the address of a texture-page entry
    // the engine knows, or -1.
    int64_t texture = -1;
};

// The tile set of an index (the background of that index); false (out
// untouched) when it does not exist.
bool Tilemap_GetTileSet(int32_t index, TileSetInfo* out);
