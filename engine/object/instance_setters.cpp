// The setters and getters of an instance's builtin variables and their
// coupling rules: position, motion components, image transform, sprite and
// mask, the skeletal frame rescale, alarms, solid and the path state.
// All arithmetic is in 32-bit floats.
#include <cmath>

#include "engine/code/sprite_facts_provider.h"
#include "engine/code/sequence_provider.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"
#include "engine/object/skeleton_provider.h"
#include "engine/object/sprite_facts_memo.h"

namespace {

// Keeps an instance's builtin variables consistent with one another when one is written. Speed and
// direction are recomputed from the motion components and the other way round, and a new sprite
// drops the old skeleton and may reset the frame. Changes that affect the collision box mark it
// dirty and queue a collision update, and position changes are also reported to the list holding
// the instance. Skeleton states are made lazily, so some getters create, free or rescale state as
// they read.
constexpr float kPi = 3.1415927f;

// Rounds to the nearest integer (ties to even) when within 0.0001 of it.
float Snap(float v) {
    const float n = std::nearbyint(v);
    return std::fabs(v - n) < 0.0001f ? n : v;
}

// Covers any change to the box, not just a move. It does not tell the list holder, which hears of
// position changes through Instance_NoteMoved.
void MarkMoved(CInstance* instance) {
    instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    Instance_QueueCollisionUpdate(instance);
}

bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) { return SpriteFacts_Provider().SpriteInfo(sprite, out); }

// Takes the pointer by reference so that the instance's own field is cleared along with the free.
void FreeSkeleton(CSkeletonInstance*& state) {
    if (!state) return;
    Skeleton_Provider().FreeSkeleton(state);
    state = nullptr;
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

// Keeps a skeleton state only while the sprite is an existing skeletal one.
bool Instance_ValidateSkeleton(CInstance* instance) {
    if (!instance->m_pSkeletonAnimation) return false;
    InstanceSpriteInfo info;
    if (SpriteInfo(instance->m_spriteIndex, &info) && info.skeletal) return true;
    FreeSkeleton(instance->m_pSkeletonAnimation);
    return false;
}

CSkeletonInstance* Instance_GetSkeletonAnimation(CInstance* instance) {
    // Frees a state the current sprite no longer supports, so the null test below also covers that
    // case.
    Instance_ValidateSkeleton(instance);
    InstanceSpriteInfo info;
    if (!instance->m_pSkeletonAnimation && SpriteInfo(instance->m_spriteIndex, &info) && info.skeletal) {
        instance->m_pSkeletonAnimation = Skeleton_Provider().MakeSkeleton(instance->m_spriteIndex);
    }
    return instance->m_pSkeletonAnimation;
}

CSkeletonInstance* Instance_GetMaskSkeleton(CInstance* instance) {
    ISkeletonProvider& skeletons = Skeleton_Provider();
    const int32_t mask = instance->m_maskIndex;
    InstanceSpriteInfo info;
    const bool skeletonMask = SpriteInfo(mask, &info) && info.collisionKind == 3;
    // A reference to the field, so freeing or making a state below updates the instance directly.
    CSkeletonInstance*& state = instance->m_pSkeletonSecond;
    // A state is dropped when the mask stops being skeletal or when it was made for another mask;
    // in the latter case a new one is made just below.
    if (state && (!skeletonMask || !skeletons.SkeletonMatches(state, mask))) {
        FreeSkeleton(state);
        MarkMoved(instance);
    }
    if (skeletonMask && !state) {
        state = skeletons.MakeSkeleton(mask);
        if (state) MarkMoved(instance);
    }
    return state;
}

namespace {

// The new coordinates are stored before the notices go out, so anything reading them in response
// finds the new position.
void MoveTo(CInstance* instance, float x, float y) {
    instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    instance->m_x = x;
    instance->m_y = y;
    Instance_NoteMoved(instance);
    Instance_QueueCollisionUpdate(instance);
}

}  // namespace

void Instance_SetPosition(CInstance* instance, float x, float y) {
    // The look-up may create the skeleton. An instance that has one is moved even to the
    // coordinates it already holds; others return early.
    if (!Instance_GetSkeletonAnimation(instance) && instance->m_x == x && instance->m_y == y) return;
    MoveTo(instance, x, y);
}

// Without a skeleton and with a sprite that is not skeletal, the skeleton
// look-up of Instance_SetPosition makes none: only the move is left.
void Instance_SetPositionWith(CInstance* instance, float x, float y, SpriteFactsMemo& memo) {
    const bool skeletal = memo.Lookup(instance->m_spriteIndex) && memo.info.skeletal;
    if (instance->m_pSkeletonAnimation != nullptr || skeletal) {
        Instance_SetPosition(instance, x, y);
        return;
    }
    if (instance->m_x == x && instance->m_y == y) return;
    MoveTo(instance, x, y);
}

void Instance_NoteMoved(CInstance* instance) {
    // Sends nothing when the instance is in no list or is the one whose notes are currently held
    // back.
    if (instance->m_pListHolder && instance != Object_State().notesHeldFor) instance->m_pListHolder->NoteInstanceMoved(instance);
}

void Instance_NoteBoxChanged(CInstance* instance) {
    if (instance->m_pListHolder && instance != Object_State().notesHeldFor) {
        instance->m_pListHolder->NoteInstanceBoxChanged();
    }
}

void Instance_ComputeHVSpeed(CInstance* instance) {
    const float r = instance->m_direction * kPi / 180.0f;
    // Snapping removes trigonometric noise: at direction 90 and speed 4 the cosine term is about
    // -0.0000002 and becomes zero.
    instance->m_hspeed = Snap(std::cos(r) * instance->m_speed);
    // Speed is negated because y grows downwards while directions turn counter-clockwise, so
    // direction 90 gives a negative vspeed.
    instance->m_vspeed = Snap(std::sin(r) * -instance->m_speed);
    MarkMoved(instance);
}

void Instance_ComputeSpeedDirection(CInstance* instance) {
    const float h = instance->m_hspeed, v = instance->m_vspeed;
    float d;
    // Vertical motion is decided without atan2, and no motion at all gives direction 0.
    if (h == 0.0f) {
        d = v > 0.0f ? 270.0f : (v < 0.0f ? 90.0f : 0.0f);
    } else {
        const float a = std::atan2(v, h) * 180.0f / kPi;
        // Flips the angle for the downward y axis and brings it into 0 to 360: h = 1, v = 1 gives
        // 45 and so 315, while h = 1, v = -1 gives -45 and so 45.
        d = a <= 0.0f ? -a : 360.0f - a;
    }
    // Snapping can round a value just under 360 up to 360, which fmod then turns into 0.
    instance->m_direction = std::fmod(Snap(d), 360.0f);
    instance->m_speed = Snap(std::sqrt(h * h + v * v));
    MarkMoved(instance);
}

void Instance_SetSpeed(CInstance* instance, float value) {
    if (value == instance->m_speed) return;
    // Direction is left alone, so an instance stopped with speed 0 sets off the same way when
    // given speed again.
    instance->m_speed = value;
    Instance_ComputeHVSpeed(instance);
}

void Instance_SetDirection(CInstance* instance, float value) {
    // fmod keeps the sign of its input, so negative angles need a full turn added: -450 gives -90,
    // then 270.
    float d = std::fmod(value, 360.0f);
    if (d < 0.0f) d += 360.0f;
    instance->m_direction = d;
    Instance_ComputeHVSpeed(instance);
}

void Instance_SetHSpeed(CInstance* instance, float value) {
    if (value == instance->m_hspeed) return;
    instance->m_hspeed = value;
    Instance_ComputeSpeedDirection(instance);
}

void Instance_SetVSpeed(CInstance* instance, float value) {
    if (value == instance->m_vspeed) return;
    instance->m_vspeed = value;
    Instance_ComputeSpeedDirection(instance);
}

void Instance_UpdateSimpleDrawFlag(CInstance* instance) {
    // The comparisons are exact, so a scale of 1.00001 already clears the flag.
    const bool simple = instance->m_imageXScale == 1.0f && instance->m_imageYScale == 1.0f &&
                        instance->m_imageAngle == 0.0f && instance->m_imageBlend == 0xFFFFFF &&
                        instance->m_imageAlpha == 1.0f;
    if (simple) {
        instance->m_instanceFlags |= INSTANCE_FLAG_SIMPLE_DRAW;
    } else {
        instance->m_instanceFlags &= ~INSTANCE_FLAG_SIMPLE_DRAW;
    }
}

namespace {

// The member pointer lets both scales and the angle share one rule: an unchanged value does
// nothing, a changed one updates the draw flag and the box.
void SetTransformField(CInstance* instance, float CInstance::*field, float value) {
    if (instance->*field == value) return;
    instance->*field = value;
    Instance_UpdateSimpleDrawFlag(instance);
    MarkMoved(instance);
}

}  // namespace

void Instance_SetImageXScale(CInstance* instance, float value) {
    SetTransformField(instance, &CInstance::m_imageXScale, value);
}
void Instance_SetImageYScale(CInstance* instance, float value) {
    SetTransformField(instance, &CInstance::m_imageYScale, value);
}
void Instance_SetImageAngle(CInstance* instance, float value) {
    SetTransformField(instance, &CInstance::m_imageAngle, value);
}

void Instance_SetImageAlpha(CInstance* instance, float value) {
    // Alpha does not affect the box, so no collision update is queued; the same goes for blend.
    instance->m_imageAlpha = value;
    Instance_UpdateSimpleDrawFlag(instance);
}

void Instance_SetImageBlend(CInstance* instance, uint32_t value) {
    instance->m_imageBlend = value;
    Instance_UpdateSimpleDrawFlag(instance);
}

void Instance_SetSpriteIndex(CInstance* instance, int32_t sprite) {
    if (sprite == instance->m_spriteIndex) return;
    // Forgets the old sprite's frame count, so Instance_GetImageIndex does not rescale the frame
    // by a ratio between two different sprites.
    instance->m_skeletonFrameCount = -1.0f;
    instance->m_spriteIndex = sprite;
    FreeSkeleton(instance->m_pSkeletonAnimation);
    InstanceSpriteInfo info;
    int32_t frames = 0;
    if (SpriteInfo(sprite, &info)) {
        frames = info.frameCount;
        Instance_GetSkeletonAnimation(instance);
    }
    // Compares whole frames: with 4 frames, 3.7 is kept and 4.0 restarts at 0. A missing sprite
    // counts as 0 frames, so any index from 0 up is reset.
    if (std::trunc(instance->m_imageIndex) >= static_cast<float>(frames)) {
        float head = 0.0f;
        if (info.hasSequence && Sequence_Provider().SpriteFirstKey(sprite, &head)) {
            instance->m_sequenceHead = head;
        }
        instance->m_imageIndex = 0.0f;
    }
    MarkMoved(instance);
}

void Instance_SetMaskIndex(CInstance* instance, int32_t sprite) {
    if (sprite == instance->m_maskIndex) return;
    instance->m_instanceFlags |= INSTANCE_FLAG_BBOX_DIRTY;
    instance->m_maskIndex = sprite;
    Instance_QueueCollisionUpdate(instance);
}

float Instance_GetImageIndex(CInstance* instance) {
    if (!instance || instance->m_kind != OBJECT_KIND_INSTANCE) return 0.0f;
    InstanceSpriteInfo info;
    if (instance->m_pSkeletonAnimation && Instance_ValidateSkeleton(instance) &&
        SpriteInfo(instance->m_spriteIndex, &info)) {
        const float frames = info.skeletal ? Skeleton_Provider().SkeletonFrameCount(instance)
                                           : static_cast<float>(info.frameCount);
        if (frames > 0.0f) {
            // Keeps the relative place in the animation when the frame count changes: index 5 of
            // 10 frames becomes 10 of 20. The first reading has no earlier count, so it only
            // records one.
            if (instance->m_skeletonFrameCount > 0.0f && frames != instance->m_skeletonFrameCount) {
                instance->m_imageIndex = frames / instance->m_skeletonFrameCount * instance->m_imageIndex;
            }
            instance->m_skeletonFrameCount = frames;
        }
    }
    return instance->m_imageIndex;
}

float Instance_GetImageNumber(CInstance* instance) {
    InstanceSpriteInfo info;
    if (!SpriteInfo(instance->m_spriteIndex, &info)) return 0.0f;
    // If no skeleton can be made, the sprite's own frame count is used.
    if (info.skeletal && Instance_GetSkeletonAnimation(instance)) return Skeleton_Provider().SkeletonFrameCount(instance);
    return static_cast<float>(info.frameCount);
}

float Instance_GetMaskImageIndex(CInstance* instance) {
    InstanceSpriteInfo info;
    if (SpriteInfo(instance->m_maskIndex, &info) && info.collisionKind == 3) return 0.0f;
    return instance->m_imageIndex;
}

int32_t Instance_GetAlarm(const CInstance* instance, int32_t index) {
    // The unsigned cast turns a negative index into a huge one, so a single comparison rejects
    // both ends of the range.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(INSTANCE_ALARM_COUNT)) return -1;
    return instance->m_alarm[index];
}

void Instance_SetAlarm(CInstance* instance, int32_t index, int32_t value) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(INSTANCE_ALARM_COUNT)) return;
    instance->m_alarm[index] = value;
}

void Instance_SetSolid(CInstance* instance, bool solid) {
    if (solid) {
        instance->m_instanceFlags |= INSTANCE_FLAG_SOLID | INSTANCE_FLAG_BBOX_DIRTY;
        Instance_QueueCollisionUpdate(instance);
        return;
    }
    instance->m_instanceFlags &= ~INSTANCE_FLAG_SOLID;
    // Losing solidity takes the instance out of the tree only if nothing else keeps it there:
    // neither a tree that holds every instance nor an object that takes collisions.
    if (!CollisionTree_HoldsAll() && !Instance_ObjectTakesCollisions(instance)) {
        CollisionTree_RemoveInstance(instance);
    }
}

CPathAndTimeline* Instance_PathState(CInstance* instance) {
    // Created on first use, so even reading the path state through here allocates it.
    if (!instance->m_pPathAndTimeline) instance->m_pPathAndTimeline = new CPathAndTimeline();
    return instance->m_pPathAndTimeline;
}

void Instance_SetPathPosition(CInstance* instance, float value) {
    Instance_PathState(instance)->pathPosition = Clamp01(value);
}

void Instance_SetPathPositionPrevious(CInstance* instance, float value) {
    Instance_PathState(instance)->pathPositionPrevious = Clamp01(value);
}
