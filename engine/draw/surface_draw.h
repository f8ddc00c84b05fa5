// Drawing a surface's texture: as it is, transformed, stretched, a part of
// it, tiled over the room, or with four corner colours. Angles are degrees.
#pragma once

#include <cstdint>

void Surface_Draw(int32_t id, float x, float y);
void Surface_DrawExt(int32_t id, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                     float alpha);
// Nothing when the size is not above 0 or the surface has none.
void Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour, float alpha);
// False when the surface does not exist.
bool Surface_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                      float yscale, uint32_t colour, float alpha);
// Tiled in both directions over the current room (nothing without a room).
void Surface_DrawTiled(int32_t id, float x, float y, float xscale, float yscale, uint32_t colour, float alpha);
void Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);

// draw_surface and its forms (the "Graphic.." category).
void SurfaceDraw_RegisterBuiltins();
