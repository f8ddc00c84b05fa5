// Appliers of the tracks that act through the instance's bindings: audio
// tracks start, steer and stop sounds on their emitters; instance tracks
// place, show and hide the instances bound to their keys.
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_properties.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/time_source.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer_types.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"

namespace {

// Drives sounds and room instances from the playback head through bindings made beforehand. Both
// appliers visit every key of the track, with its keyframe and key pushed on the context stack,
// and use a copy of that stack to look up the key's binding; a key without one is skipped. The key
// under the head is played or shown and kept in step with the node's transform, while the others
// are silenced or hidden. The node receives the resulting emitter, voice or instance id.
SequenceTrackPath CurrentPath() {
    return SequenceTrackPath(SequenceContext_Entries(), SequenceContext_Entries() + SequenceContext_Depth());
}

// Runs `visit(index, keyframe, key)` for every used channel of every keyframe
// with the keyframe and the key on the context stack.
template <class F>
void ForEachKey(CKeyFrameStore* store, F&& visit) {
    for (size_t i = 0; i < store->keyframes.size(); ++i) {
        Keyframe* keyframe = store->keyframes[i];
        if (keyframe == nullptr) continue;
        // The loop holds an iterator into the channels, so `visit` must not add or remove any.
        for (const auto& [channel, key] : keyframe->channels) {
            (void)channel;
            if (key == nullptr) continue;
            // Keyframe first, then key: the order is part of the path, and a lookup fails if it
            // differs from the one the binding was stored under.
            SequenceContextScope keyframeScope(keyframe);
            SequenceContextScope keyScope(key);
            visit(static_cast<int32_t>(i), keyframe, key);
        }
    }
}

// The image index a sprite's own frame sequence shows `imageHead` frames
// into it; false when the sprite has none.
bool SpriteSequenceFrame(const CSprite* sprite, const CSequence* parent, float imageHead, float* out) {
    const CSequence* s = sprite->sequence;
    // A parent speed of 0 is refused because the rate divides by it.
    if (s == nullptr || parent == nullptr || parent->playbackSpeed == 0.0f) return false;
    float rate = s->playbackSpeed / parent->playbackSpeed;
    if (s->playbackSpeedType != 0) {
        rate = static_cast<float>(s->playbackSpeed * TimeSource_GetFPS() / parent->playbackSpeed);
    }
    // For example, a sprite speed of 10 in a parent at 30 turns an imageHead of 6 into frame 2.
    float t = imageHead * rate, direction = 1.0f;
    bool finished = false, wrapped = false;
    Sequence_WrapHeadPosition(s, &t, &direction, &finished, &wrapped);
    CSequenceBaseTrack* frames = s->tracks.first;
    if (frames == nullptr || frames->type != TRACK_SPRITE_FRAMES) return false;
    const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(frames);
    const int32_t k = Keyframe_FindAt(store, t, s->length);
    const Keyframe* keyframe = k >= 0 ? store->keyframes[static_cast<size_t>(k)] : nullptr;
    const CTrackKeyBase* key = keyframe != nullptr ? keyframe->First() : nullptr;
    *out = key != nullptr && key->keyType == SEQKEY_SPRITE_FRAMES
               ? static_cast<float>(static_cast<const CSpriteFramesTrackKey*>(key)->imageIndex)
               : -1.0f;
    // Also true when no frame key covers the time; `*out` is then -1.
    return true;
}

}  // namespace

void Sequence_ApplyAudioTrack(TrackEvalNode* node, const float world[16], CSequenceBaseTrack* track,
                              CSequenceInstance* instance, CSequence* sequence, float head, float previousHead,
                              float direction) {
    // Every early return leaves the node without emitter and voice.
    node->emitterIndex = node->voice = -1;
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr || instance == nullptr || sequence == nullptr) return;
    // The three volumes multiply: 0.5, 0.8 and 1 give 0.4.
    const float gain = instance->volume * node->gain * sequence->volume;
    int32_t active = Keyframe_FindAt(store, head, sequence->length);
    // No keyframe has index -1, so the loop below then stops every voice still bound to this
    // track.
    if (instance->finished || instance->paused || !SequenceTrack_IsVisible(track)) active = -1;
    ForEachKey(store, [&](int32_t i, Keyframe* keyframe, CTrackKeyBase* key) {
        auto found = instance->audioBindings.find(CurrentPath());
        if (found == instance->audioBindings.end()) return;
        SequenceAudioBinding& binding = found->second;
        if (i != active) {
            // Only the voice is dropped. The binding keeps its emitter, so the sound can start
            // again when the head returns.
            if (binding.voice != -1) Audio_StopSound(binding.voice);
            binding.voice = -1;
            return;
        }
        const float d = static_cast<float>(binding.direction);
        // A sound plays on only while the head moves the way it was started. A loop from 58 back
        // to 2 gives -56, so the old voice stops and the next block starts a new one in the same
        // call. A reversed direction or a head standing still also ends it.
        if (binding.voice != -1 && (d * direction <= 0.0f || (head - previousHead) * d <= 0.0f)) {
            Audio_StopSound(binding.voice);
            binding.voice = -1;
        }
        if (binding.voice == -1 && key->keyType == SEQKEY_AUDIO) {
            const auto* audio = static_cast<const CAudioTrackKey*>(key);
            binding.direction = static_cast<int32_t>(direction);
            const SPlayRequest request =
                Audio_InitPlayRequest(binding.emitter, audio->soundIndex, audio->playbackMode == 0, 1.0);
            const int32_t voice = Audio_PlaySound(request);
            // `binding.voice` stays -1, so the next evaluation tries again.
            if (voice == -1) {
                node->emitterIndex = binding.emitter;
                node->voice = -1;
                return;
            }
            binding.voice = voice;
            const float f = keyframe->frame;
            // Frames already passed in the direction of play. For a keyframe at 30 with length 20
            // and the head at 45, forward gives 15 and backward gives 19 + 30 - 45 = 4, never less
            // than 0.
            float offset = binding.direction > 0 ? head - f : std::fmax(0.0f, keyframe->length - 1.0f + f - head);
            const float speed = sequence->playbackSpeed * instance->speedScale;
            // Turns frames into a time: 15 frames at speed 30 are 0.5. Without a positive speed
            // the division is skipped and no position is set.
            if (speed > 0.0f) {
                offset /= speed;
                Audio_SetTrackPosition(voice, offset);
            }
        }
        // Done on every call, not just at the start, so a playing sound follows the track's gain,
        // pitch and position.
        if (Audio_EmitterExists(binding.emitter)) {
            Audio_EmitterGain(binding.emitter, gain);
            Audio_EmitterPitch(binding.emitter, node->pitch);
            Audio_EmitterPosition(binding.emitter, world[12], world[13], 0.0f);
        }
        node->emitterIndex = binding.emitter;
        node->voice = binding.voice;
    });
}

void Sequence_ApplyInstanceTrack(TrackEvalNode* node, const float world[16], CSequenceBaseTrack* track,
                                 CLayerSequenceElement* element, CSequenceInstance* instance, CSequence* sequence,
                                 float head) {
    // Stays -4 unless the key under the head has an instance that still exists.
    node->instanceId = -4;
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr || instance == nullptr || sequence == nullptr) return;
    const float* W = world;
    const float x = W[12], y = W[13];
    // The factor converts radians to degrees, and the minus sign is there because image angles
    // turn the opposite way: W[0] = 0 and W[1] = 1 give -90.
    float angle = static_cast<float>(-std::atan2(W[1], W[0]) * 57.29578);
    // The lengths of the matrix axes are never negative, so a mirrored axis has to be found
    // separately below.
    float xScale = std::sqrt(W[0] * W[0] + W[1] * W[1]);
    float yScale = std::sqrt(W[4] * W[4] + W[5] * W[5]);
    // A negative determinant means one axis is mirrored, but the matrix cannot tell a flipped x
    // from a flipped y plus half a turn; the node's rotation decides. With rotation 0, W[0] = -1
    // and W[5] = 1 the angle is -180, which differs, so it becomes -360, a full turn, and xScale
    // is -1. With W[0] = 1 and W[5] = -1 the angle matches and yScale is negated.
    if (W[5] * W[0] - W[4] * W[1] < 0.0f) {
        if (std::fabs(angle - node->rotation) > 0.0001f) {
            angle -= 180.0f;
            xScale = -xScale;
        } else {
            yScale = -yScale;
        }
    }
    const uint32_t changes = element != nullptr ? element->changeFlags : 0;
    const bool layerMoved = element != nullptr && element->layer != nullptr &&
                            (element->layer->xOffset != 0 || element->layer->yOffset != 0);
    const int32_t active = Keyframe_FindAt(store, head, sequence->length);
    ForEachKey(store, [&](int32_t i, Keyframe*, CTrackKeyBase*) {
        auto found = instance->instanceBindings.find(CurrentPath());
        if (found == instance->instanceBindings.end() || found->second.instance < 0) return;
        CInstance* bound = Instance_Find(found->second.instance);
        // Bindings hold ids, so an instance that has gone since is simply passed over.
        if (bound == nullptr) return;
        // Set again on each call and for every bound key, not just the active one, so instances
        // released by a pause are taken back.
        bound->m_instanceFlags |= INSTANCE_FLAG_IN_SEQUENCE | INSTANCE_FLAG_MADE_BY_SEQUENCE_2;
        bound->m_pSequenceInstance = instance;
        GC_WriteBarrier(bound, instance);
        if (i != active) {
            bound->m_instanceFlags &= ~INSTANCE_FLAG_VISIBLE;
            return;
        }
        node->instanceId = bound->m_id;
        bound->m_instanceFlags |= INSTANCE_FLAG_VISIBLE;
        const uint32_t own = node->ownParameters;
        // Position, rotation and scale are written only when the track has that parameter or the
        // element changed it; otherwise the instance keeps its own values. A layer offset also
        // forces the position.
        if ((own & EVAL_PARAM_POSITION) != 0 || (changes & EVAL_PARAM_POSITION) != 0 || layerMoved) {
            Instance_SetPosition(bound, x, y);
        }
        if ((own & EVAL_PARAM_ROTATION) != 0 || (changes & EVAL_PARAM_ROTATION) != 0) {
            Instance_SetImageAngle(bound, angle);
        }
        if ((own & EVAL_PARAM_SCALE) != 0 || (changes & EVAL_PARAM_SCALE) != 0) {
            Instance_SetImageXScale(bound, xScale);
            Instance_SetImageYScale(bound, yScale);
        }
        // A missing element counts as white, so the loop below reads `element` only when there is
        // one.
        const bool whiteBlend = element == nullptr || (element->blendColour & 0xFFFFFF) == 0xFFFFFF;
        const float elementAlpha = element != nullptr ? element->alpha : 1.0f;
        if ((own & EVAL_PARAM_COLOUR_MULTIPLY) != 0 || !whiteBlend || elementAlpha != 1.0f) {
            uint32_t blend = 0;
            for (int c = 0; c < 3; ++c) {
                const float e =
                    whiteBlend
                        ? 1.0f
                        : static_cast<float>((static_cast<uint32_t>(element->blendColour) >> (8 * c)) & 0xFF) / 255.0f;
                const float v = std::trunc(255.0f * node->colourMultiply[c] * e);
                // Casting NaN or infinity to an integer is undefined, so such a channel becomes 0.
                // A multiplier of 0.5 on white gives 127.5, cut to 127.
                const uint32_t byte = std::isfinite(v) ? static_cast<uint32_t>(static_cast<int64_t>(v)) & 0xFF : 0;
                blend |= byte << (8 * c);
            }
            Instance_SetImageBlend(bound, blend);
            Instance_UpdateSimpleDrawFlag(bound);
            Instance_SetImageAlpha(bound, elementAlpha * node->colourMultiply[3]);
            Instance_UpdateSimpleDrawFlag(bound);
        }
        if ((own & EVAL_PARAM_IMAGE_SPEED) != 0) {
            bound->m_imageSpeed = node->imageSpeed;
            const CSprite* sprite = Sprite_Data(bound->m_spriteIndex);
            float frame;
            // The sprite's own sequence picks the frame only when the track has no image index of
            // its own; a negative imageHead leaves the index unchanged.
            if ((own & EVAL_PARAM_IMAGE_INDEX) == 0 && sprite != nullptr && node->imageHead >= 0.0f &&
                SpriteSequenceFrame(sprite, sequence, node->imageHead, &frame)) {
                bound->m_imageIndex = frame;
            }
        }
        if ((own & EVAL_PARAM_IMAGE_INDEX) != 0) bound->m_imageIndex = node->imageIndex;
    });
}
