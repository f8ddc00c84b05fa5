// Sprite drawing: the state the CSprite drawing members share (the drawing
// instance, the no-cull flag) and the sphere test against the view frustum.
// Vector, nine-slice and skeletal frames go to their drawers directly. The members themselves are
// declared with CSprite (engine/assets/sprite.h) and defined in
// sprite_draw.cpp. Main thread only.
#pragma once

#include <cstdint>

class CInstance;

// The instance on whose behalf a skeletal sprite is drawn (normally null).
CInstance* SpriteDraw_DrawingInstance();
void SpriteDraw_SetDrawingInstance(CInstance* instance);

// While set, no sprite draw tests visibility (cursor drawing, surface copies).
bool SpriteDraw_NoCull();
void SpriteDraw_SetNoCull(bool on);

// True unless the sphere (x, y, z, radius), moved by the world matrix, lies
// wholly outside one of the six planes of the current view frustum.
bool GR_View_IsVisible(float x, float y, float z, float radius);

// Drawing instance and no-cull flag back at their start (tests).
void SpriteDraw_Reset();
