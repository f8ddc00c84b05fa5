// Sprites with a frame sequence of their own: loading it with the sprite,
// its sprite-frames keyframes, and the animation step of sprite elements and
// instances that moves the sequence head and picks the frame from it.
#include "engine/sequence/sprite_sequence.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/console.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/sequence/sequence.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

// Gives null both for a missing sprite and for one without a sequence. SpriteSequence_FramesTrack
// accepts null, so the keyframe readers can chain the two calls and test only the end of the
// chain.
const CSequence* SpriteSequence(int32_t sprite) {
    const CSprite* data = Sprite_Data(sprite);
    return data != nullptr ? data->sequence : nullptr;
}

}  // namespace

CSequenceBaseTrack* SpriteSequence_FramesTrack(const CSequence* sequence) {
    if (sequence == nullptr) return nullptr;
    CSequenceBaseTrack* first = sequence->tracks.first;
    return first != nullptr && first->type == TRACK_SPRITE_FRAMES ? first : nullptr;
}

bool SpriteSequence_Load(CSprite* sprite, const uint8_t* file, size_t fileSize, uint32_t offset) {
    // The first test keeps the unsigned subtraction from wrapping: with a size of 100 and an
    // offset of 102 the difference would be a huge number and pass. An offset of 97 leaves 3 bytes
    // and fails the second test.
    if (offset > fileSize || fileSize - offset < 4) return false;
    const char* fault = nullptr;
    CSequence* sequence = Sequence_LoadRecord(file, fileSize, offset + 4, &fault);
    if (sequence == nullptr) {
        DebugConsole->Output("sprite sequence: %s\n", fault != nullptr ? fault : "damaged record");
        return false;
    }
    // The sprite is changed only once the record has loaded. Truncation goes toward zero, so an
    // origin of 15.9 becomes 15 and -2.5 becomes -2.
    sprite->xOrigin = static_cast<int32_t>(std::trunc(sequence->xOrigin));
    sprite->yOrigin = static_cast<int32_t>(std::trunc(sequence->yOrigin));
    // Registered as a root before the sprite takes the pointer, so the sequence stays alive even
    // when no script value refers to it.
    GC_AddRoot(sequence);
    sprite->sequence = sequence;
    return true;
}

int32_t SpriteSequence_FrameKeyCount(int32_t sprite) {
    CSequenceBaseTrack* frames = SpriteSequence_FramesTrack(SpriteSequence(sprite));
    const CKeyFrameStore* store = frames != nullptr ? SequenceTrack_GetKeyframeStore(frames) : nullptr;
    return store != nullptr ? store->GetCount() : 0;
}

bool SpriteSequence_FrameKey(int32_t sprite, int32_t key, float* position, float* length) {
    CSequenceBaseTrack* frames = SpriteSequence_FramesTrack(SpriteSequence(sprite));
    const CKeyFrameStore* store = frames != nullptr ? SequenceTrack_GetKeyframeStore(frames) : nullptr;
    // The outputs are written only on success; on false the caller's variables keep what they
    // held.
    if (store == nullptr || key < 0 || key >= store->GetCount()) return false;
    const Keyframe* keyframe = store->keyframes[static_cast<size_t>(key)];
    if (keyframe == nullptr) return false;
    *position = keyframe->frame;
    *length = keyframe->length;
    return true;
}

bool SpriteSequence_FirstKey(int32_t sprite, float* position) {
    float length;
    return SpriteSequence_FrameKey(sprite, 0, position, &length);
}

float SpriteSequence_FrameAt(const CSequence* sequence, float head) {
    CSequenceBaseTrack* frames = SpriteSequence_FramesTrack(sequence);
    const CKeyFrameStore* store = frames != nullptr ? SequenceTrack_GetKeyframeStore(frames) : nullptr;
    // A k of 0 or more is possible only with a store, which is why the next line can use the store
    // without testing it again.
    const int32_t k = store != nullptr ? Keyframe_FindAt(store, head, sequence->length) : -1;
    const Keyframe* keyframe = k >= 0 ? store->keyframes[static_cast<size_t>(k)] : nullptr;
    const CTrackKeyBase* key = keyframe != nullptr ? keyframe->First() : nullptr;
    // The key type is checked before the cast below. Only the keyframe's first key is looked at.
    if (key == nullptr || key->keyType != SEQKEY_SPRITE_FRAMES) return -1.0f;
    return static_cast<float>(static_cast<const CSpriteFramesTrackKey*>(key)->imageIndex);
}

void SpriteSequence_AdvanceElement(CLayerSpriteElement* element, double gameSpeed) {
    const CSprite* sprite = Sprite_Data(element->spriteIndex);
    const CSequence* sequence = sprite != nullptr ? sprite->sequence : nullptr;
    if (sequence == nullptr) return;
    // For speed type 0 the playback speed counts per second and is divided by the game speed;
    // otherwise it counts per step. At speed 30, game speed 60 and direction and image speed of 1,
    // the head moves 0.5 a step.
    const double rate = sprite->playbackSpeedType == 0 ? gameSpeed : 1.0;
    // A game speed of 0 would divide by zero, so the element keeps its head and image, and no
    // messages are queued.
    if (rate == 0.0) return;
    // Kept because the message call at the end needs both ends of the stretch the head moved over.
    const float previous = element->headPosition;
    element->headPosition +=
        static_cast<float>(sprite->playbackSpeed / rate * element->headDirection * element->imageSpeed);
    float direction = element->headDirection;
    bool finished = false, wrapped = false;
    Sequence_WrapHeadPosition(sequence, &element->headPosition, &direction, &finished, &wrapped);
    CSequenceBaseTrack* frames = SpriteSequence_FramesTrack(sequence);
    // With no keyframes the lookup would give -1, so the element keeps its present image instead.
    if (frames != nullptr && SequenceTrack_GetKeyframeCount(frames) > 0) {
        element->imageIndex = SpriteSequence_FrameAt(sequence, element->headPosition);
    }
    Sprite_QueueBroadcastMessages(sequence, element->id, gameSpeed, element->imageSpeed, element->headDirection,
                                  previous, element->headPosition);
}

bool SpriteSequence_SetInstanceHead(CInstance* instance, float position, bool quiet, double gameSpeed) {
    const CSprite* sprite = Sprite_Data(instance->m_spriteIndex);
    const CSequence* sequence = sprite != nullptr ? sprite->sequence : nullptr;
    if (sequence == nullptr) return false;
    // The old head is saved before it is overwritten, so two calls in one step leave the result of
    // the first call as the previous position.
    instance->m_sequenceHeadPrevious = instance->m_sequenceHead;
    instance->m_sequenceHead = position;
    // The sign of the combined speed is the direction of play handed to the wrapping.
    const float step = instance->m_imageSpeed * instance->m_sequenceHeadSpeed;
    float direction = step;
    bool finished = false, wrapped = false;
    Sequence_WrapHeadPosition(sequence, &instance->m_sequenceHead, &direction, &finished, &wrapped);
    if (SpriteSequence_FramesTrack(sequence) != nullptr) {
        instance->m_imageIndex = SpriteSequence_FrameAt(sequence, instance->m_sequenceHead);
    }
    // Messages need a call that is not quiet, a moving sequence and at least one message keyframe.
    // They are queued under the id of the instance's layer element, so without a room or an entry
    // in its map the head still moves but nothing is sent.
    if (!quiet && sequence->playbackSpeed != 0.0f && sequence->messageEvents != nullptr &&
        !sequence->messageEvents->keyframes.empty()) {
        CRoom* room = Room_Current();
        CLayerInstanceElement* element = nullptr;
        if (room != nullptr) {
            CLayerInstanceElement** found = Room_LayerState(room).instanceMap.FindValue(instance->m_id);
            if (found != nullptr) element = *found;
        }
        if (element != nullptr) {
            Sprite_QueueBroadcastMessages(sequence, element->id, gameSpeed, step, step >= 0.0f ? 1.0f : -1.0f,
                                          instance->m_sequenceHeadPrevious, instance->m_sequenceHead);
        }
    }
    return wrapped || finished;
}

bool SpriteSequence_AdvanceInstance(CInstance* instance, float gameSpeed) {
    const CSprite* sprite = Sprite_Data(instance->m_spriteIndex);
    const CSequence* sequence = sprite != nullptr ? sprite->sequence : nullptr;
    if (sequence == nullptr) return false;
    CSequenceBaseTrack* frames = SpriteSequence_FramesTrack(sequence);
    bool followed = false;
    if (frames != nullptr) {
        const float shown = SpriteSequence_FrameAt(sequence, instance->m_sequenceHead);
        const float index = Instance_GetImageIndex(instance);
        const double epsilon = Value_State().epsilon;
        const int32_t keys = SequenceTrack_GetKeyframeCount(frames);
        // After a step image_index equals the frame shown at the head, so a difference beyond
        // epsilon means it was set from elsewhere.
        if (std::fabs(static_cast<double>(index - shown)) > epsilon && keys > 0) {
            // The script moved image_index: the head follows it.
            const float number = std::trunc(Instance_GetImageNumber(instance));
            // The index becomes a share of the whole animation, brought into 0 to 1. With 4 images
            // and 4 keyframes, 2.5 gives g = 0.625 and h = 2.5, so keyframe 2 at fraction 0.5. An
            // index of -1 gives -0.25, then 0.75, so keyframe 3.
            double g = number != 0.0f ? static_cast<double>(index) / number : 0.0;
            g -= std::trunc(g);
            if (g < 0.0) g += 1.0;
            const double h = g * keys;
            int32_t k = static_cast<int32_t>(h);
            double fraction = h - k;
            // Rounding can leave h just under a whole number; within epsilon of the next keyframe
            // it counts as that keyframe's start. This can raise k to the key count, which the
            // clamp below brings back to the last one.
            if (h - k + epsilon >= 1.0) {
                ++k;
                fraction = 0.0;
            }
            k = k < 0 ? 0 : (k > keys - 1 ? keys - 1 : k);
            float position = 0, length = 0;
            SpriteSequence_FrameKey(instance->m_spriteIndex, k, &position, &length);
            // The fraction is scaled by the keyframe's length, so part of an image carries over
            // into the head. The move is quiet: jumping to a new image sends no messages for the
            // stretch skipped.
            followed = SpriteSequence_SetInstanceHead(instance, static_cast<float>(fraction * length + position), true,
                                                      gameSpeed);
        }
    }
    double v = sequence->playbackSpeed;
    // A speed of 15 at game speed 60 adds 0.25 a step; a game speed of 0 adds nothing.
    if (sequence->playbackSpeedType == 0) v = gameSpeed != 0.0f ? v / gameSpeed : 0.0;
    const float head =
        static_cast<float>(instance->m_imageSpeed * instance->m_sequenceHeadSpeed * v + instance->m_sequenceHead);
    // The call has to stand left of the ||: with followed first, a wrap during the jump would skip
    // the ordinary step and its messages.
    return SpriteSequence_SetInstanceHead(instance, head, false, gameSpeed) || followed;
}
