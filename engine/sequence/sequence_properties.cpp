// The script side of sequences and sequence instances: the "Sequence" and
// "SequenceInstance" struct classes and their eleven properties each.
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/object/frame_passes.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_eval.h"
#include "engine/sequence/sequence_property_fields.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

using seqprop::WholeOnly;
using Prop = ZMObjectBase::NativeProperty;


using seqprop::FieldGet;
using seqprop::FieldSet;
using seqprop::SetNumber;

// Checks the kind before the cast and gives null for anything else, which makes the property
// functions here do nothing on a foreign struct. It also serves as the template argument that
// tells FieldGet and FieldSet how to reach their object.
CSequence* Seq(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_SEQUENCE ? static_cast<CSequence*>(self) : nullptr;
}
// The same guard for the instance properties.
CSequenceInstance* Inst(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_SEQUENCE_INSTANCE ? static_cast<CSequenceInstance*>(self)
                                                                             : nullptr;
}

// --- Sequence ----------------------------------------------------------------------------

BUILTIN(GetName) {
    // Getters receive the array index in args[0]. Setters receive the value there and the index in
    // args[1], so the argument checked differs between the two.
    if (!WholeOnly(&args[0])) return;
    // A sequence without a name reads as an empty string.
    if (CSequence* s = Seq(self)) RValue_SetString(result, s->name ? s->name->c_str() : "");
}

BUILTIN(SetName) {
    if (!WholeOnly(&args[1])) return;
    if (CSequence* s = Seq(self)) s->name = std::string(Arg_GetString(args, 0));
}

BUILTIN(SetLoopMode) {
    if (!WholeOnly(&args[1])) return;
    CSequence* s = Seq(self);
    if (s == nullptr) return;
    const int32_t mode = RValue_ToInt32(&args[0]);
    // Sequence_WrapHeadPosition leaves the head alone for a mode it has no case for, so a value
    // outside 0 to 2 is reported and the old mode stays.
    if (mode < 0 || mode > 2) {
        DebugConsole->Output("Trying to set loopmode property of sequence to out-of-bounds value %f\n",
                             RValue_ToReal(&args[0]));
        return;
    }
    s->loopMode = mode;
}

BUILTIN(SetSpeedType) {
    if (!WholeOnly(&args[1])) return;
    CSequence* s = Seq(self);
    if (s == nullptr) return;
    const int32_t type = RValue_ToInt32(&args[0]);
    // Only 0 and 1 are accepted: SequenceManager_UpdateInstance divides the speed by the frame
    // rate for 0 and not for 1. A refused value changes nothing.
    if (type < 0 || type > 1) {
        DebugConsole->Output("Trying to set playbackSpeedType property of sequence to out-of-bounds value %f\n",
                             RValue_ToReal(&args[0]));
        return;
    }
    s->playbackSpeedType = type;
}

// AtLeastZero: the greater of it and 0 (NaN kept); PositiveOrZero: not above
// 0 (NaN included) stores 0.
enum class Clamp { AtLeastZero, PositiveOrZero };

// Narrows to float first, so the test applies to the value that is stored. Both modes turn -3 into
// 0; they part on NaN, for which each comparison is false and the last operand is returned: f in
// the first case, 0 in the second.
float Clamped(double value, Clamp clamp) {
    const auto f = static_cast<float>(value);
    switch (clamp) {
        case Clamp::AtLeastZero: return f < 0.0f ? 0.0f : f;
        case Clamp::PositiveOrZero: return f > 0.0f ? f : 0.0f;
    }
    return f;
}

// One setter body for several float fields, with the field and its clamp fixed at compile time by
// the property table.
template <float CSequence::*Field, Clamp C>
BUILTIN(SetSeqFloat) {
    if (!WholeOnly(&args[1])) return;
    if (CSequence* s = Seq(self)) s->*Field = Clamped(RValue_ToReal(&args[0]), C);
}

template <CKeyFrameStore* CSequence::*Field>
BUILTIN(GetStore) {
    if (!WholeOnly(&args[0])) return;
    CSequence* s = Seq(self);
    if (s == nullptr) return;
    CKeyFrameStore* store = s->*Field;
    // A sequence without this store reads as -1, not as an empty list.
    if (store == nullptr) {
        SetNumber(result, -1);
        return;
    }
    // The keyframe pointers are copied into a vector of base pointers, the form GetObjects takes
    // for keyframes, tracks and nodes alike.
    seqprop::GetObjects(result, std::vector<ZMObjectBase*>(store->keyframes.begin(), store->keyframes.end()),
                        &args[0]);
}

// Replaces the whole keyframe list. The new entries are read and checked before the store is
// touched, so a bad entry leaves the old keyframes in place.
template <CKeyFrameStore* CSequence::*Field>
BUILTIN(SetStore) {
    CSequence* s = Seq(self);
    if (s == nullptr) return;
    if (!SequenceProperty_IsWhole(SequenceProperty_Index(&args[1]))) {
        ReportError("Can't currently set an individual element of the keyframes property");
        return;
    }
    CKeyFrameStore* store = s->*Field;
    if (store == nullptr) {
        ReportError("Sequence data is corrupted");
        return;
    }
    std::vector<ZMObjectBase*> list;
    if (!SequenceProperty_ReadObjects(args, OBJECT_KIND_KEYFRAME, "keyframes", nullptr, &list)) return;
    std::vector<Keyframe*> keyframes;
    // The cast relies on SequenceProperty_ReadObjects having been asked for keyframe objects
    // above.
    for (ZMObjectBase* object : list) keyframes.push_back(static_cast<Keyframe*>(object));
    store->SetKeyframes(std::move(keyframes));
}

// No whole-list check here: the index goes on to GetObjects along with the tracks.
BUILTIN(GetTracks) {
    CSequence* s = Seq(self);
    if (s == nullptr) return;
    const auto items = s->tracks.Items();
    seqprop::GetObjects(result, std::vector<ZMObjectBase*>(items.begin(), items.end()), &args[0]);
}

// Reads the complete list before unlinking anything, so a rejected value leaves the present tracks
// as they were.
BUILTIN(SetTracks) {
    CSequence* s = Seq(self);
    if (s == nullptr) return;
    std::vector<ZMObjectBase*> list;
    if (!SequenceProperty_ReadObjects(args, OBJECT_KIND_SEQUENCE_TRACK, "tracks", "not a track", &list)) return;
    // The old list is taken apart and each new track detached from wherever it hangs before the
    // first is linked. The test for repeats below depends on this: a track with a previous link,
    // or one that is first, must have been added by this very loop.
    TrackList_Unlink(s->tracks);
    for (ZMObjectBase* object : list) SequenceManager_DetachTrack(static_cast<CSequenceBaseTrack*>(object));
    for (ZMObjectBase* object : list) {
        auto* track = static_cast<CSequenceBaseTrack*>(object);
        // For A, B, A: A becomes first, B goes in front and gives A a previous link, so the second
        // A is skipped. For A, A the comparison with first catches it, since the front track has
        // no previous link.
        if (track == s->tracks.first || track->previous != nullptr) continue;  // a repeated entry counts once
        s->tracks.PushFront(track);
        // Tells the garbage collector that the sequence now refers to this track.
        GC_WriteBarrier(s, object);
    }
}

// --- SequenceInstance ---------------------------------------------------------------------

BUILTIN(GetInstSequence) {
    if (!WholeOnly(&args[0])) return;
    CSequenceInstance* i = Inst(self);
    if (i == nullptr) return;
    // Gives the sequence struct while the index resolves, else the bare index number.
    if (CSequence* s = SequenceManager_GetSequence(i->sequenceIndex)) {
        Sequence_SetObjectResult(result, s);
    } else {
        SetNumber(result, i->sequenceIndex);
    }
}

// Takes a sequence struct or an index and stores an index in both cases. Whatever is refused
// leaves the instance on its current sequence. The head is not moved, so it keeps its position in
// the new sequence until the next update wraps it.
BUILTIN(SetInstSequence) {
    if (!WholeOnly(&args[1])) return;
    CSequenceInstance* i = Inst(self);
    if (i == nullptr) return;
    const RValue* value = &args[0];
    if (RValue_Kind(value) == VALUE_OBJECT) {
        if (value->obj == nullptr) {
            DebugConsole->Output("sequence property - invalid sequence specified\n");
            return;
        }
        // The kind must be checked before the cast below reads the index.
        if (value->obj->m_kind != OBJECT_KIND_SEQUENCE) {
            DebugConsole->Output("sequence property - specified object is not a sequence\n");
            return;
        }
        i->sequenceIndex = static_cast<CSequence*>(value->obj)->index;
    } else {
        const int32_t index = RValue_ToInt32(value);
        if (SequenceManager_GetSequence(index) == nullptr) {
            DebugConsole->Output("sequence property - specified sequence does not exist\n");
            return;
        }
        i->sequenceIndex = index;
    }
    GC_WriteBarrier(i, SequenceManager_GetSequence(i->sequenceIndex));
    DebugConsole->Output("setting sequence ID %d!!!\n", RValue_ToInt32(value));
}

// Limits the head to the range from 0 to the sequence length, both included; if the sequence
// cannot be found, only the lower limit applies. With length 60, 75 becomes 60, which a looping
// sequence then wraps to 0 at its next processed update.
BUILTIN(SetHead) {
    if (!WholeOnly(&args[1])) return;
    CSequenceInstance* i = Inst(self);
    if (i == nullptr) return;
    float head = static_cast<float>(RValue_ToReal(&args[0]));
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(head > 0.0f)) head = 0.0f;
    if (const CSequence* s = SequenceManager_GetSequence(i->sequenceIndex)) {
        if (!(head < s->length)) head = s->length;
    }
    i->headPosition = head;
    // Both positions are set together, so the jump does not look like a stretch that was played.
    i->previousHeadPosition = head;
}

BUILTIN(SetDirection) {
    if (!WholeOnly(&args[1])) return;
    CSequenceInstance* i = Inst(self);
    if (i == nullptr) return;
    const auto d = static_cast<float>(RValue_ToReal(&args[0]));
    // Only the sign is kept: 0.2 gives 1 and -7 gives -1. Zero and NaN match neither test and
    // leave the direction as it is.
    if (d > 0.0f) i->headDirection = 1.0f;
    if (d < 0.0f) i->headDirection = -1.0f;
}

BUILTIN(SetInstVolume) {
    if (!WholeOnly(&args[1])) return;
    // Negative values and NaN are stored as 0, as for the volume of a sequence.
    if (CSequenceInstance* i = Inst(self)) i->volume = Clamped(RValue_ToReal(&args[0]), Clamp::PositiveOrZero);
}

BUILTIN(GetActiveTracks) {
    CSequenceInstance* i = Inst(self);
    if (i == nullptr) return;
    std::vector<ZMObjectBase*> nodes;
    // Follows the node list that SequenceManager_UpdateInstance passes to TrackEvalNode_Build, so
    // the result reflects the last build and is empty when there are no nodes. Only the next links
    // are walked.
    for (TrackEvalNode* n = i->firstNode; n != nullptr; n = n->next) nodes.push_back(n);
    seqprop::GetObjects(result, nodes, &args[0]);
}

// The element type is tested before the cast, and a null element simply gives false, so lookup
// results can be passed in directly.
bool ShowsInstance(const CLayerElement* element, int32_t instanceIndex) {
    return element != nullptr && element->type == LAYER_ELEMENT_SEQUENCE &&
           static_cast<const CLayerSequenceElement*>(element)->sequenceInstance == instanceIndex;
}

// Finds the element in the current room that shows this instance, or -1. The id found is
// remembered in the instance to spare the next call the search.
int32_t FindElementId(CSequenceInstance* instance) {
    CRoom* room = Room_Current();
    if (room == nullptr) return -1;
    // The remembered id is checked again each time, because the element may be gone or may show
    // another instance by now.
    if (instance->elementId != -1 && ShowsInstance(Layer_FindElement(room, instance->elementId), instance->index)) {
        return instance->elementId;
    }
    // Searches layer by layer and stops at the first match.
    for (CLayer* layer = Room_LayerState(room).head; layer != nullptr; layer = layer->next) {
        for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next) {
            if (ShowsInstance(e, instance->index)) {
                instance->elementId = e->id;
                return e->id;
            }
        }
    }
    // Drops a stale id, so the next call goes straight to the search.
    instance->elementId = -1;
    return -1;
}

BUILTIN(GetElementId) {
    if (!WholeOnly(&args[0])) return;
    if (CSequenceInstance* i = Inst(self)) SetNumber(result, FindElementId(i));
}

BUILTIN(GetAsyncLoad) {
    if (!WholeOnly(&args[0])) return;
    // The value does not depend on the instance; self is checked only so that other structs get no
    // result.
    if (Inst(self) != nullptr) SetNumber(result, FramePass_AsyncLoad());
}

BUILTIN(GetEventData) {
    if (!WholeOnly(&args[0])) return;
    // As with async_load, one value is shared by all instances.
    if (Inst(self) != nullptr) SetNumber(result, Sequence_EventDataMap());
}

// Sets up an object on a prototype whose slot belongs to the holder, so objects of one class share
// it.
void InitClass(ZMObjectBase* object, SequencePrototypeHolder& holder, const char* className,
               const char* prototypeName, const Prop* properties, int count) {
    ZMObjectBase** slot = holder.Get();
    // Must be read before InitNativeClass, which is given the slot and can fill it. The holder
    // then learns whether the slot was empty when this call began.
    const bool made = *slot == nullptr;
    ZMObjectBase::InitNativeClass(object, slot, className, prototypeName, properties, count);
    holder.Remember(made);
}

}  // namespace

// The table is static, so its rows outlive the call and serve each sequence set up here.
void Sequence_InitClass(CSequence* sequence) {
    static const Prop kProperties[] = {
        {"name", GetName, SetName},
        {"loopmode", FieldGet<Seq, &CSequence::loopMode>, SetLoopMode},
        {"playbackSpeed", FieldGet<Seq, &CSequence::playbackSpeed>,
         FieldSet<Seq, &CSequence::playbackSpeed>},
        {"playbackSpeedType", FieldGet<Seq, &CSequence::playbackSpeedType>, SetSpeedType},
        {"length", FieldGet<Seq, &CSequence::length>, SetSeqFloat<&CSequence::length, Clamp::AtLeastZero>},
        {"xorigin", FieldGet<Seq, &CSequence::xOrigin>, FieldSet<Seq, &CSequence::xOrigin>},
        {"yorigin", FieldGet<Seq, &CSequence::yOrigin>, FieldSet<Seq, &CSequence::yOrigin>},
        {"volume", FieldGet<Seq, &CSequence::volume>, SetSeqFloat<&CSequence::volume, Clamp::PositiveOrZero>},
        {"messageEventKeyframes", GetStore<&CSequence::messageEvents>, SetStore<&CSequence::messageEvents>},
        {"momentKeyframes", GetStore<&CSequence::moments>, SetStore<&CSequence::moments>},
        {"tracks", GetTracks, SetTracks},
    };
    // The 11 is the number of rows above and has to change along with them.
    InitClass(sequence, Sequence_State().sequencePrototype, "Sequence", "SequencePrototype", kProperties, 11);
}

// Rows with a null setter offer only a getter: script can read the paused and finished states, for
// instance, but has no setter for them here. As above, the count passed at the end must equal the
// number of rows.
void SequenceInstance_InitClass(CSequenceInstance* instance) {
    static const Prop kProperties[] = {
        {"sequence", GetInstSequence, SetInstSequence},
        {"headPosition", FieldGet<Inst, &CSequenceInstance::headPosition>, SetHead},
        {"headDirection", FieldGet<Inst, &CSequenceInstance::headDirection>, SetDirection},
        {"speedScale", FieldGet<Inst, &CSequenceInstance::speedScale>, FieldSet<Inst, &CSequenceInstance::speedScale>},
        {"volume", FieldGet<Inst, &CSequenceInstance::volume>, SetInstVolume},
        {"paused", FieldGet<Inst, &CSequenceInstance::paused>, nullptr},
        {"finished", FieldGet<Inst, &CSequenceInstance::finished>, nullptr},
        {"activeTracks", GetActiveTracks, nullptr},
        {"elementID", GetElementId, nullptr},
        {"async_load", GetAsyncLoad, nullptr},
        {"event_data", GetEventData, nullptr},
    };
    InitClass(instance, Sequence_State().instancePrototype, "SequenceInstance", "SequenceInstancePrototype", kProperties, 11);
}

