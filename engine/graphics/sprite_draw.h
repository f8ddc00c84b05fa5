// Sprite drawing: the state the CSprite drawing members share (the drawing
// instance, the no-cull flag), the sphere test against the view frustum, and
// the vector sprite drawer's entry. Nine-slice and skeletal frames go to
// their drawers directly. The members themselves are
// declared with CSprite (engine/assets/sprite.h) and defined in
// sprite_draw.cpp. Main thread only.
#pragma once

#include <cstdint>

class CSprite;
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

// The drawer of vector sprites, filled at start-up by the assets layer
// (engine/assets/vector_sprite_draw.cpp), which sits above graphics.
struct SpriteDrawServices {
    // CSprite::DrawVector: frame, origin, position, scales, angle (degrees), colour, alpha.
    void (*drawVector)(CSprite* sprite, int32_t frame, float xorigin, float yorigin, float x, float y, float xscale,
                       float yscale, float angle, uint32_t colour, float alpha) = nullptr;
};
SpriteDrawServices& SpriteDraw_Services();

// Drawing instance, no-cull flag and the vector drawer back at their start (tests).
void SpriteDraw_Reset();
