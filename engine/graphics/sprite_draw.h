// Sprite drawing: the state the CSprite drawing members share (the drawing
// instance, the no-cull flag), the sphere test against the view frustum, and
// the drawers of the sprite kinds drawn by other files (vector, nine-slice,
// skeletal), reached through one seam record. The members themselves are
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

// Drawers of the sprite kinds that live in other areas. Null: nothing drawn
// (and a nine-slice counts as disabled).
struct SpriteDrawServices {
    // True when the sprite has an enabled nine-slice.
    bool (*nineSliceEnabled)(const CSprite* sprite) = nullptr;
    // CNineSliceData::Draw: x, y, width, height, angle, colour, alpha, frame, stretched.
    void (*drawNineSlice)(CSprite* sprite, float x, float y, float width, float height, float angle, uint32_t colour,
                          float alpha, int32_t frame, bool stretched) = nullptr;
    // CSprite::DrawVector: frame, origin, position, scales, angle (degrees), colour, alpha.
    void (*drawVector)(CSprite* sprite, int32_t frame, float xorigin, float yorigin, float x, float y, float xscale,
                       float yscale, float angle, uint32_t colour, float alpha) = nullptr;
    // CSkeletonSprite::Draw: frame value, position, scales, angle, colour, alpha.
    void (*drawSkeleton)(CSprite* sprite, float frame, float x, float y, float xscale, float yscale, float angle,
                         uint32_t colour, float alpha) = nullptr;
    // Length in frames of the instance's track-0 animation for the sprite;
    // negative when the instance has no skeleton animation.
    float (*skeletonTrackFrames)(CInstance* instance, const CSprite* sprite) = nullptr;
    // Duration in seconds of the first animation of the skeleton data.
    float (*skeletonDuration)(const CSprite* sprite) = nullptr;
};
SpriteDrawServices& SpriteDraw_Services();

// Drawing instance, no-cull flag and seams back at their start (tests).
void SpriteDraw_Reset();
