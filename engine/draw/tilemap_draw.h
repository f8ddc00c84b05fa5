// The two tilemap drawers (a tilemap element on its layer or at a given
// place, and one tile of a tile set; tilemap_draw.cpp) and the draw_tilemap /
// draw_tile builtins (tilemap_draw_builtins.cpp). The tile data word and the
// tile-set facts they read are engine/room/tilemap.h's.
//
// Drawers never read outside a tile set's animation table: an index at or
// past the tile count, and an animation entry outside the table, are skipped.
// A texture that is not ready skips the draw for that frame.
#pragma once

#include <cstdint>

class CLayer;
class CLayerTilemapElement;
struct CullRect;

// Draws a tilemap element. With a layer: at the element's position plus the
// layer's offsets and at the current drawing depth (x, y and depth are not
// used). Without (draw_tilemap): at (x, y) and the given depth. The region is
// the room rectangle being drawn; cells outside it are culled.
void Layer_DrawTilemap(const CullRect* region, CLayer* layer, CLayerTilemapElement* element, float x, float y,
                       float depth);
// Draws one tile of a tile set at native size with its top-left corner at
// (x, y) (draw_tile): the animation frame is taken modulo the frames per tile
// (a negative frame counts back from the last), at the given depth, in the
// current draw colour and alpha.
void Tile_Draw(const CullRect* region, int32_t tileSet, uint32_t data, int32_t frame, float x, float y, float depth);

// The draw_tilemap and draw_tile builtins, registered among the tilemap
// builtins (between Tilemap_RegisterBuiltins and Tilemap_RegisterMaskBuiltins,
// engine/room/layer/layer_builtins.h).
void TilemapDraw_RegisterBuiltins();
