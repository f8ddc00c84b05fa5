// Collision masks: the collision sprite of an instance with the bitmap of its
// collision frame, and the per-pixel tests that sample it (bodies in
// collision_mask.cpp and collision_precise*.cpp).
//
// Conventions
// - A mask test of (u, v) succeeds when 0 <= u < width, 0 <= v < height and
//   the pixel's bit is set (or the frame has no bitmap).
// - Every float-to-int conversion is range-checked first: zero, infinite or
//   NaN scales and positions make a test fail, never a conversion of an
//   out-of-range value.
// - The pair tests walk only the overlap of the two boxes; the single-instance
//   tests only the part of the box the shape covers.
#pragma once

#include <cstdint>

#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/mask_provider.h"
#include "engine/value/instance.h"

// A sprite's mask facts with one frame's bitmap.
struct CollisionMaskView {
    CollisionSpriteMask sprite;
    CollisionFrameMask frame;
    int32_t spriteIndex = -1;
    int32_t frameIndex = 0;  // the frame asked for (the sprite wraps it)

    // Mask test at whole mask coordinates.
    bool Test(int32_t u, int32_t v) const;
};

// The collision sprite index: mask_index when 0 or more, else sprite_index.
int32_t Instance_CollisionSpriteIndex(const CInstance* instance);
// The sprite's facts and the bitmap of `frame`; false when the sprite does
// not exist.
bool CollisionMask_Get(int32_t sprite, int32_t frame, CollisionMaskView* out);
// CollisionMask_Get without the bitmap (`frame` stays empty), and the bitmap
// added later: the two give what CollisionMask_Get gives.
bool CollisionMask_GetFacts(int32_t sprite, int32_t frame, CollisionMaskView* out);
void CollisionMask_LoadFrame(CollisionMaskView* view);
// The instance's collision sprite with its collision frame (image_index
// truncated toward zero); false when it has no collision sprite. The facts
// alone: without the bitmap.
bool Instance_CollisionMask(const CInstance* instance, CollisionMaskView* out);
bool Instance_CollisionMaskFacts(const CInstance* instance, CollisionMaskView* out);

// The two facts the box and rotated-rectangle stages read: the collision
// sprite's frame count and collision kind, as Instance_CollisionMaskFacts
// gives them; false when it has no collision sprite. Read from the masks'
// sprite records when they hand them out.
struct CollisionMaskKind {
    int32_t frameCount = 0;
    int32_t collisionKind = 0;
};
// The same of a sprite through the provider's SpriteMask.
bool CollisionMask_KindLookUp(int32_t sprite, CollisionMaskKind* out);
inline bool Instance_CollisionMaskKind(const CInstance* instance, CollisionMaskKind* out) {
    const int32_t sprite = instance->m_maskIndex >= 0 ? instance->m_maskIndex : instance->m_spriteIndex;
    const MaskSpriteRecords* view = Mask_SpriteRecords();
    if (view == nullptr || view->frameCount == nullptr || view->collisionKind == nullptr) [[unlikely]] {
        return CollisionMask_KindLookUp(sprite, out);
    }
    const CSprite* record = view->Record(sprite);
    if (record == nullptr) return false;
    out->frameCount = record->*view->frameCount;
    out->collisionKind = record->*view->collisionKind;
    return true;
}

// Alive and with a collision sprite that has frames: what every shape test
// asks once the shape is inside the box. The mask's kind comes with it.
inline bool Instance_HasCollisionShape(const CInstance* instance, CollisionMaskKind* kind) {
    if (instance->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DESTRUCTION_DEFERRED)) return false;
    return Instance_CollisionMaskKind(instance, kind) && kind->frameCount > 0;
}

// The point test's stages past the mask's kind: the rotated rectangle, then
// the polygons or the pixel.
bool Instance_CollisionPointStages(CInstance* instance, int32_t collisionKind, float px, float py, bool precise);

// The point test from the stage after the box on, for an instance whose box
// refresh would change nothing and whose box meets the point
// (Collision_ShapeBoxMeets): the same answer as the whole test. Inline up to
// the mask's kind, where most candidates end.
inline bool Instance_CollisionPointMet(CInstance* instance, float px, float py, bool precise) {
    CollisionMaskKind kind;
    if (!Instance_HasCollisionShape(instance, &kind)) return false;
    const bool precisePixels = precise && (instance->m_instanceFlags & INSTANCE_FLAG_PRECISE);
    if (kind.collisionKind != COLLISION_KIND_ROTATED_RECT && !precisePixels) return true;
    return Instance_CollisionPointStages(instance, kind.collisionKind, px, py, precise);
}

// One side of a pair test: the mask and how the instance places it.
struct MaskPlacement {
    const CollisionMaskView* mask = nullptr;
    CollisionBox box;
    float x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
};
MaskPlacement MaskPlacement_FromInstance(const CInstance* instance, const CollisionMaskView* mask);

// Pair tests: some room pixel (compatibility mode: whole-pixel boxes) or some
// pixel centre (exact variant) is set in both masks.
bool Mask_PreciseCollisionCompat(const MaskPlacement& a, const MaskPlacement& b);
bool Mask_PreciseCollision(const MaskPlacement& a, const MaskPlacement& b);

// Single-instance tests. (X, Y) is the instance's position rounded to whole
// pixels; the shapes are in whole pixels except where noted.
bool Mask_PrecisePoint(const CollisionMaskView& mask, int32_t X, int32_t Y, float xscale, float yscale, float angle,
                       float px, float py);
bool Mask_PreciseRectangle(const CollisionMaskView& mask, const CollisionBox& box, int32_t X, int32_t Y, float xscale,
                           float yscale, float angle, float left, float top, float right, float bottom);
// x1 <= x2.
bool Mask_PreciseLine(const CollisionMaskView& mask, const CollisionBox& box, int32_t X, int32_t Y, float xscale,
                      float yscale, float angle, float x1, float y1, float x2, float y2);
bool Mask_PreciseEllipse(const CollisionMaskView& mask, const CollisionBox& box, int32_t X, int32_t Y, float xscale,
                         float yscale, float angle, float left, float top, float right, float bottom);

// Whole pixels: round to nearest, ties to even; a value outside the int32
// range (or NaN) gives false.
bool Collision_RoundToPixel(float value, int32_t* out);
