// Drawing of sprites whose nine-slice settings are enabled: the nine
// regions emitted directly when every tile mode stretches, else the cached
// geometry of the settings replayed at the drawing position. Main thread.
#pragma once

#include <cstdint>

class CSprite;
class CNineSliceData;

// Draws `frame` of `sprite` width x height (negative sizes mirror) at
// (x, y): the scaled origin is placed there, or, when `stretched`, the
// top-left corner. Angle in degrees; colour 0xBBGGRR. Nothing for missing,
// non-bitmap or frameless sprites, or while the frame's texture is not ready.
void CNineSliceData_Draw(CNineSliceData* data, float x, float y, float width, float height, float angle,
                         uint32_t colour, float alpha, int32_t frame, CSprite* sprite, bool stretched);

