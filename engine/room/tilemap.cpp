// Tile sets of the tilemaps: the backgrounds with tiles.
#include "engine/room/tilemap.h"

// Tile sets are backgrounds, which the asset code owns.
#include "engine/assets/background.h"

bool Tilemap_GetTileSet(int32_t index, TileSetInfo* out) {
    const CBackground* b = index >= 0 ? Background_Data(index) : nullptr;
    if (b == nullptr) return false;
    TileSetInfo info;
    info.name = Background_GetName(index);
    info.imageWidth = b->width;
    info.imageHeight = b->height;
    info.tileWidth = b->tileWidth;
    info.tileHeight = b->tileHeight;
    info.borderX = b->tileSeparatorX;
    info.borderY = b->tileSeparatorY;
    info.columns = b->tileColumns;
    info.tileCount = b->tileCount;
    info.framesPerTile = b->framesPerTile;
    info.frameTimeUs = b->frameTime;
    info.animation = b->tileIds;
    info.texture = b->GetTexture();
    *out = info;
    return true;
}
