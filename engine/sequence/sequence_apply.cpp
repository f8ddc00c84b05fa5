// Appliers run while the evaluation tree is built: the sprite a graphic
// track shows, and the nested sequences of sequence tracks.
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/time_source.h"
#include "engine/room/layer/layer_types.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/value/gc.h"

namespace {

// Works out what graphic and sequence tracks show at the playback head and writes it to the
// track's evaluation node. Both appliers find the keyframe in the track's store, then turn the
// head into the inner sequence's own time: subtract the keyframe's start, multiply by the ratio of
// the playback speeds, and wrap by the loop mode. A graphic track uses that time to queue the
// messages of the sprite's own sequence. A sequence track uses it to build the nested sequence's
// nodes below its own, with the context stack guarding against endless nesting.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Wraps a nested head into a sequence of `length` by its loop mode; a
// ping-pong sets the direction.
float WrapIntoSequence(float h, const CSequence* s, float* direction) {
    const float length = s->length;
    switch (s->loopMode) {
        // The end itself is allowed here, while a loop stays below `length`.
        case SEQUENCE_PLAY_ONCE: return Clamp(h, 0.0f, length);
        case SEQUENCE_LOOP:
            // The second fmod handles negative heads: with length 10, -3 stays -3, becomes 7 after
            // the addition and remains 7, while 23 gives 3, 13 and then 3. A length of 0 skips
            // this, since fmod by zero is NaN.
            if (length > 0.0f && (h < 0.0f || h >= length)) return std::fmod(std::fmod(h, length) + length, length);
            return h;
        case SEQUENCE_PINGPONG: {
            // Inside the first pass `*direction` is left alone, so the caller's starting value
            // stands.
            if (length <= 0.0f || (h >= 0.0f && h < length)) return h;
            const float a = std::fabs(h);
            const float d = std::fmod(a, length);
            // `k` counts full passes, and odd ones run backwards. With length 10, 13 gives k 1 and
            // d 3, so the head is 7 going back; 23 gives k 2 and the head is 3 going forward; -4
            // is mirrored to 4.
            const double k = std::trunc(static_cast<double>(a) / length);
            // fmod of infinity is NaN, and NaN != 0.0 is true, so without the finite check it
            // would count as odd.
            const bool odd = std::isfinite(k) && std::fmod(k, 2.0) != 0.0;
            if (direction != nullptr) *direction = odd ? -1.0f : 1.0f;
            return odd ? length - d : d;
        }
        default: return h;
    }
}

// Whether the sequence is already being evaluated further up (a sequence
// nesting itself, directly or through others, would never end).
bool OnContextStack(const CSequence* sequence) {
    // The stack also holds keyframes and keys; comparing addresses is enough to pass over them.
    CSequenceBaseClass* const* entries = SequenceContext_Entries();
    for (int32_t i = 0; i < SequenceContext_Depth(); ++i) {
        if (entries[i] == sequence) return true;
    }
    return false;
}

}  // namespace

void Sequence_ApplyGraphicTrack(const TrackEvalContext& context, TrackEvalNode* node, CSequenceBaseTrack* track,
                                CSequence* sequence, float head, float previousHead, float direction, bool changed) {
    // Reset first, so a return before the sprite is known leaves -1. The returns further down keep
    // the sprite and skip only its origin or messages.
    node->spriteIndex = -1;
    const CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr || sequence == nullptr) return;
    const int32_t k = Keyframe_FindAt(store, head, sequence->length);
    if (k < 0) return;
    const Keyframe* keyframe = store->keyframes[static_cast<size_t>(k)];
    const CTrackKeyBase* key = keyframe != nullptr ? keyframe->First() : nullptr;
    if (key == nullptr || key->keyType != SEQKEY_GRAPHIC) return;
    const int32_t sprite = static_cast<const CGraphicTrackKey*>(key)->spriteIndex;
    if (!Sprite_Exists(sprite)) return;
    node->spriteIndex = sprite;
    const CSprite* data = Sprite_Data(sprite);
    if (data == nullptr) return;
    // The origin is added to what the node already holds, so running this twice on the same value
    // would shift the sprite twice. Each axis is skipped on its own when overridden.
    if (changed) {
        if ((node->overrideFlags & EVAL_OVERRIDE_XORIGIN) == 0) node->originX += static_cast<float>(data->xOrigin);
        if ((node->overrideFlags & EVAL_OVERRIDE_YORIGIN) == 0) node->originY += static_cast<float>(data->yOrigin);
    }
    // The sprite's own sequence: its messages crossed since the last update.
    const CSequence* own = data->sequence;
    // An overridden image index no longer follows the head, and a parent speed of 0 would divide
    // by zero below.
    if (own == nullptr || (node->overrideFlags & EVAL_OVERRIDE_IMAGE_INDEX) != 0 || data->frameCount < 2 ||
        sequence->playbackSpeed == 0.0f) {
        return;
    }
    const float f = keyframe->frame, span = Keyframe_GetSpan(store, k, sequence->length);
    // Sprite frames per parent frame: 15 against 30 gives 0.5. A sprite speed counted per game
    // frame is first multiplied by the game's FPS, so 1 at 60 FPS against 30 gives 2.
    float rate = own->playbackSpeed / sequence->playbackSpeed;
    if (own->playbackSpeedType != 0) {
        rate = static_cast<float>(own->playbackSpeed * TimeSource_GetFPS() / sequence->playbackSpeed);
    }
    auto local = [&](float h) {
        // Both heads are held to the keyframe's span. With f 20, span 10 and rate 0.5, a move from
        // 18 to 22 becomes 0 to 1, so time before the keyframe does not count.
        float t = (Clamp(h, f, f + span) - f) * rate;
        if ((node->overrideFlags & EVAL_OVERRIDE_IMAGE_SPEED) != 0 && node->imageHead >= 0.0f) t = node->imageHead * rate;
        return WrapIntoSequence(t, own, nullptr);
    };
    const CSequenceBaseTrack* frames = own->tracks.first;
    if (frames == nullptr || frames->type != TRACK_SPRITE_FRAMES) return;
    const int32_t elementId = context.element != nullptr ? context.element->id : -1;
    Sprite_QueueBroadcastMessages(own, elementId, Run_TickState().fps, own->playbackSpeed, direction,
                                  local(previousHead), local(head));
}

void Sequence_ApplySequenceTrack(const TrackEvalContext& context, TrackEvalNode* node, float world[16],
                                 CSequenceBaseTrack* track, CSequence* sequence, float head, float previousHead,
                                 float direction, bool evaluating, bool force) {
    // Cleared in both modes. With `evaluating` false the function at most adds the nested origin
    // to the node; with it true it records the nested sequence and builds its tree.
    node->nestedSequence = nullptr;
    node->nestedSequenceIndex = -1;
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(track);
    if (store == nullptr || sequence == nullptr) return;
    float speed = sequence->playbackSpeed, dir = direction;
    // The sign moves into the direction: speed -30 going forward becomes 30 going backward.
    if (speed < 0.0f) speed = -speed, dir = -dir;
    int32_t first[2], last[2];
    if (!KeyframeStore_FindCrossed(store, sequence->loopMode, speed, sequence->length, previousHead, head, dir, first,
                                   last, false, false)) {
        return;
    }
    const size_t count = store->keyframes.size();
    for (int r = 0; r < 2; ++r) {
        if (first[r] < 0 || last[r] < 0) continue;
        // Ranges are in travel order, so playing backward can give 5 to 3, walked as 5, 4, 3.
        const int32_t step = first[r] <= last[r] ? 1 : -1;
        for (int32_t i = first[r];; i += step) {
            if (i < 0 || static_cast<size_t>(i) >= count) break;
            Keyframe* keyframe = store->keyframes[static_cast<size_t>(i)];
            CTrackKeyBase* key = keyframe != nullptr ? keyframe->First() : nullptr;
            CSequence* nested = key != nullptr && key->keyType == SEQKEY_SEQUENCE
                                    ? SequenceManager_GetSequence(static_cast<CSequenceTrackKey*>(key)->sequenceIndex)
                                    : nullptr;
            if (nested != nullptr && evaluating && OnContextStack(nested)) nested = nullptr;
            if (nested != nullptr) {
                // The push order matters: the audio and instance appliers copy this stack as the
                // lookup path of their bindings. The nested sequence on it is also what
                // OnContextStack finds deeper down.
                SequenceContextScope keyframeScope(keyframe);
                SequenceContextScope keyScope(key);
                SequenceContextScope sequenceScope(nested);
                const float f = keyframe->frame;
                float span = keyframe->length;
                if (keyframe->stretch) {
                    const Keyframe* following =
                        static_cast<size_t>(i) + 1 < count ? store->keyframes[static_cast<size_t>(i) + 1] : nullptr;
                    // A stretched keyframe lasts until the next one or the sequence's end: at
                    // frame 10 with the next at 25 the span is 15.
                    span = (following != nullptr ? following->frame : sequence->length) - f;
                }
                // Tested in whole frames: for frames 10 to 25, head 24.7 counts as 24 and is
                // inside, 25.0 is not. Crossed keyframes the head has already left fail here.
                const float whole = std::trunc(head);
                if (f <= whole && whole < f + span) {
                    if (!evaluating) {
                        if (force) {
                            if ((node->overrideFlags & EVAL_OVERRIDE_XORIGIN) == 0) node->originX += nested->xOrigin;
                            if ((node->overrideFlags & EVAL_OVERRIDE_YORIGIN) == 0) node->originY += nested->yOrigin;
                        }
                    } else {
                        node->nestedSequence = nested;
                        GC_WriteBarrier(node, nested);
                        node->nestedSequenceIndex = nested->index;
                        float h = Clamp(head, f, f + span) - f;
                        float hp = Clamp(previousHead, f, f + span) - f;
                        float rate = 1.0f;
                        // A nested speed of 60 in a parent at 30 gives 2, so 5 parent frames
                        // become 10. A parent counted per game frame uses the nested speed
                        // undivided, and a stopped parent keeps rate 1.
                        if (sequence->playbackSpeed != 0.0f) {
                            rate = nested->playbackSpeed;
                            if (sequence->playbackSpeedType == 0) rate /= sequence->playbackSpeed;
                        }
                        h *= rate;
                        hp *= rate;
                        // Equal heads count as forward. A ping-pong nested sequence replaces this
                        // once its head is past the first pass.
                        float q = previousHead > head ? -1.0f : 1.0f;
                        h = WrapIntoSequence(h, nested, &q);
                        const TrackEvalContext inner = context;
                        TrackEvalNode_Build(inner, nested, &node->firstChild, node, world, track, nested->tracks.first,
                                            h, hp, q, force);
                    }
                }
            }
            // Tested after the work so the last keyframe is included in either direction; a
            // `continue` above would skip this test.
            if (i == last[r]) break;
        }
    }
}
