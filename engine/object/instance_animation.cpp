// The per-frame sprite animation step of an instance, with Animation End
// when the frame wraps past either end.
#include "engine/code/sequence_provider.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/core/time_source.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/layer_switch.h"
#include "engine/object/object.h"

namespace {

double GameSpeed() { return TimeSource_GetFPS(); }

void AnimationEnd(CInstance* instance) { Event_Perform(instance, instance, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }

// Instance_GetImageIndex, answered in place for an instance without a
// skeleton (most of them), whose index is its field as it is.
float ImageIndex(CInstance* instance) {
    return instance->m_pSkeletonAnimation ? Instance_GetImageIndex(instance) : instance->m_imageIndex;
}

}  // namespace

void Instance_AdvanceAnimation(CInstance* instance) {
    InstanceSpriteInfo info;
    const bool exists = SpriteFacts_Provider().SpriteInfo(instance->m_spriteIndex, &info);
    const float f = static_cast<float>(GameSpeed());
    if (!Layer_SystemOn() || !exists) {
        instance->m_imageIndex = ImageIndex(instance) + instance->m_imageSpeed;
    } else if (info.hasSequence) {
        if (Sequence_Provider().AdvanceInstanceSprite(instance, f)) AnimationEnd(instance);
        return;
    } else if (info.speedType == 1) {
        instance->m_imageIndex = ImageIndex(instance) + instance->m_imageSpeed * info.playbackSpeed;
    } else if (f != 0.0f) {
        instance->m_imageIndex = ImageIndex(instance) + (info.playbackSpeed / f) * instance->m_imageSpeed;
    }
    // One frame count is added or taken once, not modulo. A plain sprite's
    // count is the one looked up above; a skeletal sprite asks its skeleton;
    // no sprite has none.
    const float frames = !exists        ? 0.0f
                         : !info.skeletal ? static_cast<float>(info.frameCount)
                                          : Instance_GetImageNumber(instance);
    const float index = ImageIndex(instance);
    if (index >= frames) {
        instance->m_imageIndex -= frames;
        AnimationEnd(instance);
    } else if (index < 0.0f) {
        instance->m_imageIndex += frames;
        AnimationEnd(instance);
    }
}
