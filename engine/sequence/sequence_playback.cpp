// Sequence instance playback: the per-frame update of the room's sequence
// elements (head advance, wrap by loop mode, finishing), pausing and
// resuming, and the event members of a sequence's struct.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/code/method.h"
#include "engine/graphics/matrix_math.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// The value itself when length <= 0 or 0 <= head < length, else wrapped.
float WrapFrame(float head, float length) {
    // fmod keeps the sign of the head, so length is added and the remainder taken again to land in
    // range. With length 10, -3 gives -3, then 7, then 7; 23 gives 3, then 13, then 3.
    if (length <= 0.0f || (head >= 0.0f && head < length)) return head;
    return std::fmod(std::fmod(head, length) + length, length);
}

// The member suffix of an event, or null.
const char* EventSuffix(int32_t type, int32_t subtype, bool onAll) {
    // These three events go to one instance at a time; asked for with onAll they fall through to
    // null. Step events have a suffix either way.
    if (!onAll) {
        switch (type) {
            case 0: return "create";
            case 1: return "destroy";
            case 12: return "clean_up";
            default: break;
        }
    }
    if (type == 3) {
        switch (subtype) {
            case 0: return "step";
            case 1: return "step_begin";
            case 2: return "step_end";
            default: return nullptr;
        }
    }
    if (onAll && type == 7 && subtype == 75) return "async_system";
    if (onAll && type == 7 && subtype == 76) return "broadcast_message";
    return nullptr;
}

// Looks up "event_" plus the suffix on the sequence struct and calls it with the instance as self.
// A sequence without such a member, or with something other than a method there, is skipped
// silently.
void CallEventMember(CSequence* sequence, CSequenceInstance* instance, const char* suffix) {
    if (sequence == nullptr || suffix == nullptr) return;
    const std::string name = std::string("event_") + suffix;
    RValue* member = ZMObjectBase_FindVarByName(sequence, name.c_str());
    if (member == nullptr || RValue_Kind(member) != VALUE_OBJECT || !ZMObjectBase_IsMethod(member->obj)) return;
    // The method runs on the instance.
    auto* method = static_cast<CScriptRef*>(member->obj);
    // The binding sits in the method object itself, so the real 0 replaces the earlier bound self
    // for later calls too. The old value is released before it is overwritten.
    RValue* boundSelf = &method->m_boundThis;
    RValue_FreeIfNeeded(boundSelf);
    RValue_InitReal(boundSelf, 0);
    // The call may change the sequence's members: call a copy of the value.
    RValue callee, result;
    RValue_InitUndefined(&callee);
    RValue_InitUndefined(&result);
    RValue_Copy(&callee, member);
    Method_CallValueSelf(instance, &result, &callee, 0, nullptr);
    RValue_FreeIfNeeded(&result);
    RValue_FreeIfNeeded(&callee);
}

}  // namespace

// Applies, in this order, the shift of the origin to zero, the scale, the rotation, and the move
// to the element position plus layer offset, so scale and rotation pivot on the origin. With
// xOrigin 10, xScale 2, x 100 and no rotation or layer offset, a point at 15 goes to 5, 10, then
// 110.
void Sequence_BuildRootTransform(const CSequence* sequence, const CLayerSequenceElement* element, float out[16]) {
    Matrix_Identity(out);
    const float layerX = element->layer != nullptr ? element->layer->xOffset : 0.0f;
    const float layerY = element->layer != nullptr ? element->layer->yOffset : 0.0f;
    // With all parts neutral the identity is already the answer, and the three multiplications are
    // skipped.
    if (sequence->xOrigin == 0.0f && sequence->yOrigin == 0.0f && element->x == 0.0f && element->y == 0.0f &&
        element->angle == 0.0f && layerX == 0.0f && layerY == 0.0f && element->xScale == 1.0f &&
        element->yScale == 1.0f) {
        return;
    }
    float t[16];
    out[12] = -sequence->xOrigin;
    out[13] = -sequence->yOrigin;
    Matrix_Identity(t);
    t[0] = element->xScale;
    t[5] = element->yScale;
    Matrix_Multiply(out, out, t);
    TrackEvalNode_RotationZ(t, element->angle);
    Matrix_Multiply(out, out, t);
    // t still holds the rotation; without this reset it would be applied twice.
    Matrix_Identity(t);
    t[12] = element->x + layerX;
    t[13] = element->y + layerY;
    Matrix_Multiply(out, out, t);
}

// Brings a moved head back into range and may turn the direction. *finished is cleared here, but
// *wrapped is only ever set to true, so the caller must start it at false.
void Sequence_WrapHeadPosition(const CSequence* sequence, float* head, float* direction, bool* finished,
                               bool* wrapped) {
    *finished = false;
    const float length = sequence->length;
    switch (sequence->loopMode) {
        case SEQUENCE_PLAY_ONCE:
            if (*head <= 0.0f) {
                *head = 0.0f;
                // Standing on an end counts as finished only when moving outwards. A head at 0
                // with direction 1 is just starting.
                if (*direction < 0.0f) *finished = *wrapped = true;
            } else if (*head >= length) {
                *head = length;
                if (*direction > 0.0f) *finished = *wrapped = true;
            }
            break;
        case SEQUENCE_LOOP:
            // The length itself is out of range: with length 60, a head of 60 becomes 0, 61.5
            // becomes 1.5 and -2 becomes 58.
            if (*head < 0.0f || *head >= length) {
                *wrapped = true;
                *head = WrapFrame(*head, length);
            }
            break;
        case SEQUENCE_PINGPONG:
            if (*head < 0.0f || *head >= length) {
                // Reflects the head at the ends: k counts the whole lengths passed, and an odd
                // count means the way back. With length 60, 65 gives d 5 and k 1, so head 55 and
                // direction -1; -5 gives d 5 and k 0, so head 5 and direction 1.
                const float h = std::fabs(*head);
                const float d = WrapFrame(h, length);
                const double k = length != 0.0f ? std::trunc(static_cast<double>(h) / length) : 0.0;
                // An infinite k would make fmod return NaN, which compares unequal to 0 and would
                // pass as odd.
                const bool odd = std::isfinite(k) && std::fmod(k, 2.0) != 0.0;
                *head = odd ? length - d : d;
                *direction = odd ? -1.0f : 1.0f;
                *wrapped = true;
            }
            break;
        default: break;
    }
}

// A draw pass never moves the head or collects events; it only rebuilds the evaluation nodes of an
// element with pending changes.
void SequenceManager_UpdateInstance(CLayerSequenceElement* element, bool draw, double gameFps) {
    if (element == nullptr) return;
    CSequenceInstance* instance = SequenceManager_GetInstance(element->sequenceInstance);
    if (instance == nullptr) return;
    // Pending changes force a rebuild even when paused or finished. Otherwise a paused instance
    // gets through just until its bindings have been prepared.
    if (element->changeFlags == 0) {
        if (draw) return;
        if (instance->finished || (instance->paused && instance->bindingsPrepared)) return;
    }
    instance->wrapped = false;
    CSequence* sequence = SequenceManager_GetSequence(instance->sequenceIndex);
    if (sequence == nullptr) return;
    if (!instance->bindingsPrepared) {
        instance->bindingsPrepared = true;
        SequenceContextScope scope(sequence);
        const int32_t layerId = element->layer != nullptr ? element->layer->id : -1;
        SequenceInstance_BindInstances(instance, sequence->tracks.first, -1, -1, layerId);
        SequenceInstance_BindAudio(instance, sequence->tracks.first);
    }
    // Taken before finished is rewritten, so the step that ends a play-once sequence still
    // collects its messages and moments below.
    const bool wasPlaying = !instance->paused && !instance->finished;
    instance->previousHeadPosition = instance->headPosition;
    if (!draw && wasPlaying) {
        double step = sequence->playbackSpeed;
        // Type 0 is a speed per second: 30 at 60 fps moves the head 0.5 per update. Otherwise the
        // speed is used per update as it stands.
        if (sequence->playbackSpeedType == 0) step /= gameFps;
        instance->headPosition = static_cast<float>(instance->headPosition +
                                                    instance->headDirection * instance->speedScale * step);
    }
    bool finishedNow = false;
    bool wrapped = false;
    // Wrapping precedes the node build, which therefore sees the corrected head and, after a
    // ping-pong turn, the new direction.
    Sequence_WrapHeadPosition(sequence, &instance->headPosition, &instance->headDirection, &finishedNow, &wrapped);
    instance->wrapped = wrapped;
    {
        SequenceContextScope scope(sequence);
        float world[16];
        Sequence_BuildRootTransform(sequence, element, world);
        const TrackEvalContext context{element, instance};
        TrackEvalNode_Build(context, sequence, &instance->firstNode, instance, world, nullptr, sequence->tracks.first,
                            instance->headPosition, instance->previousHeadPosition, instance->headDirection, false);
    }
    if (!draw && wasPlaying) {
        Sequence_CollectMessages(instance, sequence, element->id, gameFps);
        Sequence_CollectMoments(instance, sequence, gameFps);
    }
    // Worked out anew in each pass that gets here, not latched: a play-once head resting at the
    // length with direction 1 gives true again, while one moved back inside clears it.
    instance->finished = finishedNow;
    // Cleared last; the early return for a missing sequence leaves the changes pending.
    element->changeFlags = 0;
}

// Messages are posted and moments called only after the loop, when all the elements have had their
// update.
void SequenceManager_UpdateAll(CRoom* room, double gameFps) {
    if (room == nullptr) return;
    Sequence_ClearPendingEvents();
    // The loop runs on a copy and looks each id up again, so a change to the room's list cannot
    // upset it and an id that no longer resolves is passed over.
    const std::vector<int32_t> ids = room->sequenceElementIds;
    for (int32_t id : ids) {
        CLayerElement* element = Layer_FindElement(room, id);
        if (element != nullptr && element->type == LAYER_ELEMENT_SEQUENCE) {
            SequenceManager_UpdateInstance(static_cast<CLayerSequenceElement*>(element), false, gameFps);
        }
    }
    Sequence_PostSequenceEvents();
    Sequence_CallMoments();
}

// Unlike the event on all, this reaches paused and finished instances as well. An event without a
// suffix ends quietly in CallEventMember.
void SequenceManager_PerformInstanceEvent(CSequenceInstance* instance, int32_t type, int32_t subtype) {
    if (instance == nullptr) return;
    CallEventMember(SequenceManager_GetSequence(instance->sequenceIndex), instance, EventSuffix(type, subtype, false));
}

void SequenceManager_PerformEventOnAll(CRoom* room, int32_t type, int32_t subtype) {
    if (room == nullptr) return;
    const char* suffix = EventSuffix(type, subtype, true);
    if (suffix == nullptr) return;
    // The methods called below may add or remove elements, hence the copy and the fresh lookup by
    // id.
    const std::vector<int32_t> ids = room->sequenceElementIds;
    for (int32_t id : ids) {
        CLayerElement* element = Layer_FindElement(room, id);
        if (element == nullptr || element->type != LAYER_ELEMENT_SEQUENCE) continue;
        CSequenceInstance* instance =
            SequenceManager_GetInstance(static_cast<CLayerSequenceElement*>(element)->sequenceInstance);
        if (instance == nullptr || instance->paused || instance->finished) continue;
        CallEventMember(SequenceManager_GetSequence(instance->sequenceIndex), instance, suffix);
    }
}
