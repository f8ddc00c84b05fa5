// Skeleton masks in the collision tests: which skeleton an instance collides
// by and how it is posed, the box refresh that follows the pose, and a
// skeleton-masked instance against another instance.
#include <cmath>
#include <vector>

#include "engine/code/sprite_facts_provider.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/mask_provider.h"
#include "engine/object/instance.h"

namespace {

bool Compat() { return Options_Flag(OPTION_COLLISION_COMPATIBILITY); }

// The sprite may be of collision kind 3: false when the masks' sprite
// records show it is of another kind or does not exist; true when it is, and
// when the masks hand no records out (the sprite look-up decides).
bool MaySkeletonCollide(int32_t sprite) {
    const MaskSpriteRecords* view = Mask_SpriteRecords();
    if (view == nullptr || view->collisionKind == nullptr) return true;
    const CSprite* record = view->Record(sprite);
    return record != nullptr && record->*view->collisionKind == COLLISION_KIND_SKELETON;
}

// The instance collides by no skeleton and keeps no mask skeleton: its mask
// is no skeleton mask and, without a mask, its sprite no skeletal one of
// collision kind 3. The look-ups below would then answer no skeleton and
// change nothing.
bool NoSkeletonCollision(const CInstance* instance) {
    const int32_t mask = instance->m_maskIndex;
    return instance->m_pSkeletonSecond == nullptr && !MaySkeletonCollide(mask) &&
           (mask >= 0 || !MaySkeletonCollide(instance->m_spriteIndex));
}

// A skeletal sprite of collision kind 3.
bool SkeletonSprite(int32_t sprite) {
    InstanceSpriteInfo info;
    return SpriteFacts_Provider().SpriteInfo(sprite, &info) && info.skeletal &&
           info.collisionKind == COLLISION_KIND_SKELETON;
}

// Instance_CollisionSkeleton with the mask's skeleton already brought in
// line with mask_index (Instance_GetMaskSkeleton's answer).
CSkeletonInstance* CollisionSkeletonOf(CInstance* instance, CSkeletonInstance* maskSkeleton,
                                       CollisionSkeletonPose* pose) {
    CSkeletonInstance* state = nullptr;
    float frame = 0.0f;
    int32_t sprite = -1;
    if (instance->m_maskIndex >= 0) {
        // The mask's own skeleton, posed for its first frame.
        state = maskSkeleton;
    } else if (SkeletonSprite(instance->m_spriteIndex)) {
        state = Instance_GetSkeletonAnimation(instance);
        frame = instance->m_imageIndex;
        sprite = instance->m_spriteIndex;
    }
    if (!state) return nullptr;
    *pose = CollisionSkeletonPose{frame,
                                  instance->m_x,
                                  instance->m_y,
                                  instance->m_imageXScale,
                                  instance->m_imageYScale,
                                  instance->m_imageAngle,
                                  sprite};
    return state;
}

}  // namespace

CSkeletonInstance* Instance_CollisionSkeleton(CInstance* instance, CollisionSkeletonPose* pose) {
    if (NoSkeletonCollision(instance)) return nullptr;
    CSkeletonInstance* maskSkeleton = instance->m_maskIndex >= 0 ? Instance_GetMaskSkeleton(instance) : nullptr;
    return CollisionSkeletonOf(instance, maskSkeleton, pose);
}

bool Instance_HasSkeletonMask(CInstance* instance) {
    CollisionSkeletonPose pose;
    return Instance_CollisionSkeleton(instance, &pose) != nullptr;
}

void Instance_RefreshBoundingBox(CInstance* instance, bool updateTree) {
    if (NoSkeletonCollision(instance)) {
        if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) Compute_BoundingBox(instance, updateTree);
        return;
    }
    CSkeletonInstance* maskSkeleton = Instance_GetMaskSkeleton(instance);
    if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) {
        Compute_BoundingBox(instance, updateTree);
        return;
    }
    // The mask's skeleton is in line with mask_index now: it is not looked up
    // a second time.
    CollisionSkeletonPose pose;
    CSkeletonInstance* skeleton = CollisionSkeletonOf(instance, maskSkeleton, &pose);
    if (skeleton && Mask_Provider().SkeletonPose(skeleton, pose)) Compute_BoundingBox(instance, updateTree);
}

bool Instance_CollisionSkeletonPair(CInstance* instance, CInstance* other, bool precise) {
    Instance_RefreshBoundingBox(instance, true);
    Instance_RefreshBoundingBox(other, true);
    // The skeleton's edges are exact; the other's keep a pixel of slack.
    const float t = Compat() ? 1.0f : -0.00001f;
    if (other->m_bboxLeft >= instance->m_bboxRight + t || instance->m_bboxLeft >= other->m_bboxRight + 1.0f ||
        other->m_bboxTop >= instance->m_bboxBottom + t || instance->m_bboxTop >= other->m_bboxBottom + 1.0f) {
        return false;
    }
    CollisionMaskView otherMask;
    if (!Instance_CollisionMaskFacts(other, &otherMask) || otherMask.sprite.frameCount <= 0) return false;
    if (!precise) return true;
    IMaskProvider& masks = Mask_Provider();
    CollisionSkeletonPose pose, otherPose;
    CSkeletonInstance* skeleton = Instance_CollisionSkeleton(instance, &pose);
    if (!skeleton) return false;
    if (CSkeletonInstance* otherSkeleton = Instance_CollisionSkeleton(other, &otherPose)) {
        return masks.SkeletonSkeleton(skeleton, pose, otherSkeleton, otherPose);
    }
    if (otherMask.sprite.collisionKind == COLLISION_KIND_PRECISE) {
        const CollisionBox box{other->m_bboxLeft, other->m_bboxTop, other->m_bboxRight, other->m_bboxBottom};
        return masks.SkeletonMask(skeleton, pose, otherMask.spriteIndex, otherMask.frameIndex, box, other->m_x,
                                  other->m_y, other->m_imageXScale, other->m_imageYScale, other->m_imageAngle);
    }
    return true;
}
