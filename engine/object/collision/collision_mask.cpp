// Collision masks: an instance's collision sprite and frame, the bitmap read
// through the collision sprite seam, and whole-pixel rounding.
#include "engine/object/collision/collision_mask.h"

#include <cmath>

#include "engine/object/mask_provider.h"
#include "engine/value/instance.h"

namespace {

// Whole-pixel values must stay well inside int32 so that sums of two of
// them cannot overflow.
constexpr double kPixelLimit = 1073741824.0;  // 2^30

}  // namespace

// Reads one pixel of the unscaled mask, rejecting coordinates outside the sprite before any index
// is formed, so the casts to size_t never see a negative value.
bool CollisionMaskView::Test(int32_t u, int32_t v) const {
    if (u < 0 || v < 0 || u >= sprite.width || v >= sprite.height) return false;
    if (!frame.bits) return true;
    // Rows are one bit per pixel, padded to whole bytes, with the leftmost pixel in the high bit.
    // A width of 10 gives a stride of 2, so (9, 1) reads byte 1 * 2 + 9 / 8 = 3 and tests 0x80 >>
    // 1 = 0x40.
    const size_t stride = (static_cast<size_t>(sprite.width) + 7) / 8;
    const size_t index = static_cast<size_t>(v) * stride + static_cast<size_t>(u) / 8;
    // A bitmap shorter than the sprite's size implies reads as clear past its end.
    if (index >= frame.size) return false;
    return (frame.bits[index] & (0x80u >> (u & 7))) != 0;
}

int32_t Instance_CollisionSpriteIndex(const CInstance* instance) {
    return instance->m_maskIndex >= 0 ? instance->m_maskIndex : instance->m_spriteIndex;
}

bool CollisionMask_GetFacts(int32_t sprite, int32_t frame, CollisionMaskView* out) {
    *out = CollisionMaskView{};
    // The view was reset above, so after a failure spriteIndex is still -1.
    if (!Mask_Provider().SpriteMask(sprite, &out->sprite)) return false;
    out->spriteIndex = sprite;
    out->frameIndex = frame;
    if (out->sprite.width < 0) out->sprite.width = 0;
    if (out->sprite.height < 0) out->sprite.height = 0;
    return true;
}

void CollisionMask_LoadFrame(CollisionMaskView* view) {
    // A sprite without frames keeps an empty frame, which Test takes as fully set; callers have to
    // check frameCount themselves, as Instance_HasCollisionShape does.
    if (view->sprite.frameCount <= 0) return;
    CollisionFrameMask mask;
    // The local copy leaves view->frame as it was when the provider fails or hands back no bits.
    if (Mask_Provider().FrameMask(view->spriteIndex, view->frameIndex, &mask) && mask.bits) view->frame = mask;
}

bool CollisionMask_Get(int32_t sprite, int32_t frame, CollisionMaskView* out) {
    if (!CollisionMask_GetFacts(sprite, frame, out)) return false;
    CollisionMask_LoadFrame(out);
    return true;
}

bool Instance_CollisionMaskFacts(const CInstance* instance, CollisionMaskView* out) {
    // The stored image_index truncated toward zero; one beyond the int32
    // range (or NaN) samples frame 0.
    const float index = instance->m_imageIndex;
    // 2.9 gives frame 2 and -1.7 gives -1, passed on unwrapped. The limit is 2^30, and NaN fails
    // both comparisons, so the cast stays defined.
    const int32_t frame = (index > -kPixelLimit && index < kPixelLimit) ? static_cast<int32_t>(index) : 0;
    return CollisionMask_GetFacts(Instance_CollisionSpriteIndex(instance), frame, out);
}

bool CollisionMask_KindLookUp(int32_t sprite, CollisionMaskKind* out) {
    CollisionSpriteMask mask;
    if (!Mask_Provider().SpriteMask(sprite, &mask)) return false;
    out->frameCount = mask.frameCount;
    out->collisionKind = mask.collisionKind;
    return true;
}

bool Instance_CollisionMask(const CInstance* instance, CollisionMaskView* out) {
    if (!Instance_CollisionMaskFacts(instance, out)) return false;
    CollisionMask_LoadFrame(out);
    return true;
}

MaskPlacement MaskPlacement_FromInstance(const CInstance* instance, const CollisionMaskView* mask) {
    MaskPlacement p;
    // Only the pointer is kept, so the mask must outlive the placement.
    p.mask = mask;
    // The box is taken as stored; a dirty one is not refreshed here.
    p.box = CollisionBox{instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight, instance->m_bboxBottom};
    p.x = instance->m_x;
    p.y = instance->m_y;
    p.xscale = instance->m_imageXScale;
    p.yscale = instance->m_imageYScale;
    p.angle = instance->m_imageAngle;
    return p;
}

bool Collision_RoundToPixel(float value, int32_t* out) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(static_cast<double>(value));
    // Negated so that NaN fails too; on false *out is left untouched.
    if (!(rounded > -kPixelLimit && rounded < kPixelLimit)) return false;
    *out = static_cast<int32_t>(rounded);
    return true;
}
