// The collision masks of the asset tables (engine/assets) as the collision
// code reaches them: a sprite's mask facts, a frame's mask bitmap, the
// nine-slice box, and the posing and shape tests of skeleton masks. The
// assets' provider is installed at start-up (Mask_InstallProvider, by
// Runner_Init); until then, and in tests that
// install none, the null object answers: no sprite exists, no frame has a
// bitmap, and no skeleton is posed or collides.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/provider.h"
#include "engine/object/collision/collision_tree.h"

class CSprite;

// The sprite records a provider answers SpriteMask from, for reading a
// sprite's collision kind and frame count without the call: record i of
// `records` is sprite i (null: no such sprite), `collisionKind` is the field
// SpriteMask's collisionKind is and `frameCount` (when set) the one its
// frameCount is. Only a provider whose SpriteMask, and the instances'
// SpriteInfo, read exactly these records hands one out.
struct MaskSpriteRecords {
    const std::vector<CSprite*>* records = nullptr;
    int32_t CSprite::*collisionKind = nullptr;
    int32_t CSprite::*frameCount = nullptr;

    // The record of a sprite, null when there is none (an index below 0 or
    // past the table included).
    const CSprite* Record(int32_t sprite) const {
        const uint32_t index = static_cast<uint32_t>(sprite);  // -1 and below: past the end
        return index < records->size() ? (*records)[index] : nullptr;
    }
};

class IMaskProvider {
public:
    // --- sprites -----------------------------------------------------------------------------
    // The records SpriteMask reads the collision kind from, or null. Asked
    // once, when the provider is installed.
    virtual const MaskSpriteRecords* SpriteRecords() = 0;
    // The mask facts of a sprite; false when it does not exist.
    virtual bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) = 0;
    // The mask of a frame, the frame wrapped into the frame count by the
    // sprite; false: no bitmap, every pixel set.
    virtual bool FrameMask(int32_t sprite, int32_t frame, CollisionFrameMask* out) = 0;
    // The scaled nine-slice box relative to the position (left, top, right,
    // bottom) of a sprite with nineSlice set; false: the mask box is used.
    virtual bool NineSliceBox(int32_t sprite, float xscale, float yscale, CollisionBox* out) = 0;

    // --- skeletons ---------------------------------------------------------------------------
    // Each test poses the skeleton first; a pose that matches the last one is
    // reused. SkeletonPose: true when the skeleton re-posed. SkeletonBox: the
    // extent of the posed bounding polygons; false without any.
    virtual bool SkeletonPose(CSkeletonInstance* state, const CollisionSkeletonPose& pose) = 0;
    virtual bool SkeletonBox(CSkeletonInstance* state, CollisionBox* out) = 0;
    // A polygon contains the point / is crossed by the segment / is crossed
    // by the rectangle's diagonal (x1, y1)-(x2, y2) or one of its edges / has
    // a pixel of the ellipse inscribed in (left, top, right, bottom).
    virtual bool SkeletonPoint(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float px, float py) = 0;
    virtual bool SkeletonLine(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float x1, float y1,
                              float x2, float y2) = 0;
    virtual bool SkeletonRectangle(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float x1, float y1,
                                   float x2, float y2) = 0;
    virtual bool SkeletonEllipse(CSkeletonInstance* state, const CollisionSkeletonPose& pose, float left, float top,
                                 float right, float bottom) = 0;
    // An edge of the other skeleton's polygons crosses one of ours.
    virtual bool SkeletonSkeleton(CSkeletonInstance* state, const CollisionSkeletonPose& pose,
                                  CSkeletonInstance* other, const CollisionSkeletonPose& otherPose) = 0;
    // A set pixel of the other sprite's mask (frame, placed as given, within
    // the other instance's box) lies in one of our polygons.
    virtual bool SkeletonMask(CSkeletonInstance* state, const CollisionSkeletonPose& pose, int32_t otherSprite,
                              int32_t otherFrame, const CollisionBox& otherBox, float otherX, float otherY,
                              float otherXScale, float otherYScale, float otherAngle) = 0;

protected:
    ~IMaskProvider() = default;
};

// No sprites and no skeleton masks.
class CNullMaskProvider : public IMaskProvider {
public:
    const MaskSpriteRecords* SpriteRecords() override { return nullptr; }
    bool SpriteMask(int32_t, CollisionSpriteMask*) override { return false; }
    bool FrameMask(int32_t, int32_t, CollisionFrameMask*) override { return false; }
    bool NineSliceBox(int32_t, float, float, CollisionBox*) override { return false; }
    bool SkeletonPose(CSkeletonInstance*, const CollisionSkeletonPose&) override { return false; }
    bool SkeletonBox(CSkeletonInstance*, CollisionBox*) override { return false; }
    bool SkeletonPoint(CSkeletonInstance*, const CollisionSkeletonPose&, float, float) override { return false; }
    bool SkeletonLine(CSkeletonInstance*, const CollisionSkeletonPose&, float, float, float, float) override {
        return false;
    }
    bool SkeletonRectangle(CSkeletonInstance*, const CollisionSkeletonPose&, float, float, float, float) override {
        return false;
    }
    bool SkeletonEllipse(CSkeletonInstance*, const CollisionSkeletonPose&, float, float, float, float) override {
        return false;
    }
    bool SkeletonSkeleton(CSkeletonInstance*, const CollisionSkeletonPose&, CSkeletonInstance*,
                          const CollisionSkeletonPose&) override {
        return false;
    }
    bool SkeletonMask(CSkeletonInstance*, const CollisionSkeletonPose&, int32_t, int32_t, const CollisionBox&, float,
                      float, float, float, float) override {
        return false;
    }
};

// The installed provider (the null object until one is installed).
IMaskProvider& Mask_Provider();
// Installs a provider (null: the null object) and returns the one before.
IMaskProvider* Mask_SetProvider(IMaskProvider* provider);
// True while the null object answers.
bool Mask_ProviderIsNull();

namespace mask_provider_detail {
extern const MaskSpriteRecords* g_spriteRecords;
}  // namespace mask_provider_detail
// The installed provider's sprite records (SpriteRecords), or null.
inline const MaskSpriteRecords* Mask_SpriteRecords() { return mask_provider_detail::g_spriteRecords; }
