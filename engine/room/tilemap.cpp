// Where the tilemap code finds tile sets: the background table unless a
// test puts its own in place.
#include "engine/room/tilemap.h"

#include "engine/assets/background.h"

namespace {

bool BackgroundTileSet(int32_t index, TileSetInfo* out) {
    const CBackground* b = Background_Data(index);
    if (b == nullptr) return false;
    out->name = Background_GetName(index);
    out->imageWidth = b->width;
    out->imageHeight = b->height;
    out->tileWidth = b->tileWidth;
    out->tileHeight = b->tileHeight;
    out->borderX = b->tileSeparatorX;
    out->borderY = b->tileSeparatorY;
    out->columns = b->tileColumns;
    out->tileCount = b->tileCount;
    out->framesPerTile = b->framesPerTile;
    out->frameTimeUs = b->frameTime;
    out->animation = b->tileIds;
    out->texture = b->GetTexture();
    return true;
}

}  // namespace

TilemapServices& Tilemap_Services() {
    static TilemapServices services{BackgroundTileSet};
    return services;
}

void TilemapServices_Reset() { Tilemap_Services() = TilemapServices{BackgroundTileSet}; }

void TilemapServices_Install() {
    if (Tilemap_Services().tileSet == nullptr) Tilemap_Services().tileSet = BackgroundTileSet;
}

bool Tilemap_GetTileSet(int32_t index, TileSetInfo* out) {
    const TilemapServices& s = Tilemap_Services();
    if (s.tileSet == nullptr || index < 0) return false;
    TileSetInfo info;
    if (!s.tileSet(index, &info)) return false;
    *out = info;
    return true;
}
