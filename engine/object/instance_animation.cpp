// The per-frame sprite animation step of an instance, with Animation End
// when the frame wraps past either end.
#include "engine/code/sequence_provider.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/core/time_source.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/layer_switch.h"
#include "engine/object/object.h"
#include "engine/object/sprite_facts_memo.h"

namespace {

double GameSpeed() { return TimeSource_GetFPS(); }

// Animation End; false when the object has no handler for it (nothing ran).
bool AnimationEnd(CInstance* instance) {
    return Event_PerformIfHandled(instance, instance, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
}

// The step once the sprite's facts, the game speed and the layer switch are
// read; true when it may have run a script: an Animation End handler or a
// sequence's step.
bool Advance(CInstance* instance, bool exists, const InstanceSpriteInfo& info, float f, bool layers) {
    if (exists && layers && info.hasSequence) {
        if (Sequence_Provider().AdvanceInstanceSprite(instance, f)) AnimationEnd(instance);
        return true;
    }
    // Without a skeleton the index is the field itself, worked on in a
    // register; a skeleton's is read again after each change.
    const bool plain = instance->m_pSkeletonAnimation == nullptr && !(exists && info.skeletal);
    float index = plain ? instance->m_imageIndex : Instance_GetImageIndexInPlace(instance);
    if (!layers || !exists) {
        instance->m_imageIndex = index = index + instance->m_imageSpeed;
    } else if (info.speedType == 1) {
        instance->m_imageIndex = index = index + instance->m_imageSpeed * info.playbackSpeed;
    } else if (f != 0.0f) {
        instance->m_imageIndex = index = index + (info.playbackSpeed / f) * instance->m_imageSpeed;
    }
    // One frame count is added or taken once, not modulo. A plain sprite's
    // count is the one looked up above; a skeletal sprite asks its skeleton;
    // no sprite has none.
    const float frames = !exists        ? 0.0f
                         : !info.skeletal ? static_cast<float>(info.frameCount)
                                          : Instance_GetImageNumber(instance);
    if (!plain) index = Instance_GetImageIndexInPlace(instance);
    if (index >= frames) {
        instance->m_imageIndex -= frames;
    } else if (index < 0.0f) {
        instance->m_imageIndex += frames;
    } else {
        return false;
    }
    return AnimationEnd(instance);
}

}  // namespace

void Instance_AdvanceAnimation(CInstance* instance) {
    InstanceSpriteInfo info;
    const bool exists = SpriteFacts_Provider().SpriteInfo(instance->m_spriteIndex, &info);
    Advance(instance, exists, info, static_cast<float>(GameSpeed()), Layer_SystemOn());
}

void Instance_AdvanceAnimationWith(CInstance* instance, SpriteFactsMemo& memo) {
    const bool exists = memo.Lookup(instance->m_spriteIndex);
    if (!memo.frameKnown) {
        memo.fps = static_cast<float>(GameSpeed());
        memo.layers = Layer_SystemOn();
        memo.frameKnown = true;
    }
    if (Advance(instance, exists, memo.info, memo.fps, memo.layers)) memo.Forget();
}
