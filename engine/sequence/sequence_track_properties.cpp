// The script side of tracks: the "SequenceTrack", "SequenceClipMaskTrack",
// "SequenceRealTrack" and "SequenceColourTrack" struct classes.
#include <algorithm>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_property_fields.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

using seqprop::FieldGet;
using seqprop::FieldSet;
using seqprop::ReadOnlyField;
using seqprop::SetNumber;
using seqprop::WholeOnly;
using Prop = ZMObjectBase::NativeProperty;


// Gate for the property functions below: the object's kind is tested before the static cast, so
// null or an object of another kind gives null. When self fails the test, a getter leaves the
// result as it was and a setter changes nothing, without an error.
CSequenceBaseTrack* Track(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_SEQUENCE_TRACK ? static_cast<CSequenceBaseTrack*>(self)
                                                                          : nullptr;
}
// The kind only proves that the object is a track. The type field tells which derived class it is,
// so both tests must pass before the cast to the clip-mask class.
CSequenceClipMaskTrack* ClipMask(ZMObjectBase* self) {
    CSequenceBaseTrack* t = Track(self);
    return t != nullptr && t->type == TRACK_CLIPMASK ? static_cast<CSequenceClipMaskTrack*>(t) : nullptr;
}
// Accepts real and colour tracks alike, since both are handled here as the parameter class that
// carries the interpolation field.
CSequenceParameterTrack* Parameter(ZMObjectBase* self) {
    CSequenceBaseTrack* t = Track(self);
    return t != nullptr && (t->type == TRACK_REAL || t->type == TRACK_COLOUR) ? static_cast<CSequenceParameterTrack*>(t)
                                                                              : nullptr;
}

BUILTIN(GetName) {
    // A getter receives the array index in args[0]. A setter has its value there and the index in
    // args[1], which is why getters and setters check different slots.
    if (!WholeOnly(&args[0])) return;
    if (CSequenceBaseTrack* t = Track(self)) RValue_SetString(result, t->name ? t->name->c_str() : "");
}

BUILTIN(SetName) {
    if (!WholeOnly(&args[1])) return;
    if (CSequenceBaseTrack* t = Track(self)) t->SetName(std::string(Arg_GetString(args, 0)));
}

BUILTIN(GetTraits) {
    if (!WholeOnly(&args[0])) return;
    if (CSequenceBaseTrack* t = Track(self)) {
        // The old value has to be released before the three fields are overwritten by hand,
        // because afterwards nothing would lead to it.
        RValue_FreeIfNeeded(result);
        result->v32 = t->traits;
        result->flags = 0;
        result->kind = VALUE_INT32;
    }
}

BUILTIN(GetTracks) {
    CSequenceBaseTrack* t = Track(self);
    if (t == nullptr) return;
    // The index is not refused here as it is for the plain properties: args[0] goes on to
    // GetObjects together with the copied list.
    const auto items = t->subTracks.Items();
    seqprop::GetObjects(result, std::vector<ZMObjectBase*>(items.begin(), items.end()), &args[0]);
}

// A track stands in one list: assigning it elsewhere takes it out of the
// list it stood in first.
BUILTIN(SetTracks) {
    CSequenceBaseTrack* t = Track(self);
    if (t == nullptr) return;
    std::vector<ZMObjectBase*> list;
    // Reading and checking come before any change, so a bad value leaves the present sub-tracks in
    // place. The kind check also makes the cast in the loop below valid.
    if (!SequenceProperty_ReadObjects(args, OBJECT_KIND_SEQUENCE_TRACK, "tracks", "not a track", &list)) return;
    // A track is not its own sub-track, nor one of its ancestors' (the walks
    // over sub-tracks would never end); a repeated entry counts once.
    std::vector<CSequenceBaseTrack*> accepted;
    for (ZMObjectBase* object : list) {
        auto* sub = static_cast<CSequenceBaseTrack*>(object);
        // With t = C inside B inside A, assigning [D, C, D, A] accepts only the first D: the
        // second is found in accepted, C matches where the parent walk starts and A where it ends.
        // Refused entries are dropped without an error.
        bool refused = std::find(accepted.begin(), accepted.end(), sub) != accepted.end();
        for (const CSequenceBaseTrack* up = t; up != nullptr && !refused; up = up->parent) refused = up == sub;
        if (!refused) accepted.push_back(sub);
    }
    // Parents are cleared while the list can still be walked; once it is unlinked, its former
    // members can no longer be reached from t.
    for (auto* old : t->subTracks.Items()) old->parent = nullptr;
    TrackList_Unlink(t->subTracks);
    // Every accepted track leaves its present list before any is pushed, since pushing one that is
    // still linked elsewhere would mix the two lists. A track that was already under t has been
    // unlinked above and is simply put back.
    for (CSequenceBaseTrack* sub : accepted) SequenceManager_DetachTrack(sub);
    // PushFront reverses the order it is fed, so the walk runs backwards: for [A, B, C] it pushes
    // C, B, A and the list again starts with A.
    for (auto it = accepted.rbegin(); it != accepted.rend(); ++it) {
        t->subTracks.PushFront(*it);
        (*it)->parent = t;
        // Tells the collector about the new reference from the parent to the sub-track.
        GC_WriteBarrier(t, *it);
    }
}

template <int32_t Kind>
BUILTIN(GetTagOff) {
    if (!WholeOnly(&args[0])) return;
    // The tags store the negative state (invisible, disabled) while the properties are positive,
    // so a track without the tag reads 1.
    if (CSequenceBaseTrack* t = Track(self)) SetNumber(result, t->HasTag(Kind) ? 0 : 1);
}

template <int32_t Kind>
BUILTIN(SetTagOff) {
    if (!WholeOnly(&args[1])) return;
    CSequenceBaseTrack* t = Track(self);
    if (t == nullptr) return;
    const bool on = RValue_ToBool(&args[0]);
    // Nothing to do when the state already matches. Setting visible to true on an untagged track
    // compares true with true and returns; setting it to false compares false with true and goes
    // on to SetTag(Kind, true).
    if (on == !t->HasTag(Kind)) return;
    t->SetTag(Kind, !on);
}

BUILTIN(GetLinked) {
    if (!WholeOnly(&args[0])) return;
    if (CSequenceBaseTrack* t = Track(self)) SetNumber(result, SequenceTrack_GetLinkedTrack(t) != nullptr ? 1 : 0);
}

BUILTIN(GetLinkedTrack) {
    if (!WholeOnly(&args[0])) return;
    CSequenceBaseTrack* t = Track(self);
    if (t == nullptr) return;
    // A missing link reads as the number -1, not as undefined, so scripts must tell a number from
    // a struct here.
    if (CSequenceBaseTrack* linked = SequenceTrack_GetLinkedTrack(t)) {
        Sequence_SetObjectResult(result, linked);
    } else {
        SetNumber(result, -1);
    }
}

BUILTIN(GetKeyframes) {
    CSequenceBaseTrack* t = Track(self);
    if (t == nullptr) return;
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(t);
    // A track without a store reads -1, while a store with no keyframes still goes through
    // GetObjects as an empty list.
    if (store == nullptr) {
        SetNumber(result, -1);
        return;
    }
    seqprop::GetObjects(result, std::vector<ZMObjectBase*>(store->keyframes.begin(), store->keyframes.end()),
                        &args[0]);
}

BUILTIN(SetKeyframes) {
    CSequenceBaseTrack* t = Track(self);
    if (t == nullptr) return;
    // Reading by index is passed on by the getter, but writing replaces the whole list, so a write
    // with an index is refused before the store is looked up.
    if (!SequenceProperty_IsWhole(SequenceProperty_Index(&args[1]))) {
        ReportError("Can't currently set an individual element of the keyframes property");
        return;
    }
    CKeyFrameStore* store = SequenceTrack_GetKeyframeStore(t);
    if (store == nullptr) {
        ReportError("Track data is corrupted");
        return;
    }
    std::vector<ZMObjectBase*> list;
    if (!SequenceProperty_ReadObjects(args, OBJECT_KIND_KEYFRAME, "keyframes", nullptr, &list)) return;
    std::vector<Keyframe*> keyframes;
    for (ZMObjectBase* object : list) keyframes.push_back(static_cast<Keyframe*>(object));
    // The store is touched only after the whole list has been read and checked, and it is marked
    // changed once the new keyframes are in place.
    store->SetKeyframes(std::move(keyframes));
    store->MarkChanged();
}

template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field>
BUILTIN(GetClipPart) {
    if (!WholeOnly(&args[0])) return;
    CSequenceClipMaskTrack* t = ClipMask(self);
    if (t == nullptr) return;
    if (t->*Field != nullptr) {
        Sequence_SetObjectResult(result, t->*Field);
    } else {
        SetNumber(result, -1);
    }
}

template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field, int32_t Type>
BUILTIN(SetClipPart) {
    if (!WholeOnly(&args[1])) return;
    CSequenceClipMaskTrack* t = ClipMask(self);
    if (t == nullptr) return;
    // The value's kind is tested before its obj member is read. A number, a non-track or a track
    // of the wrong type all end in the error with the old part kept; that includes -1, the value
    // the getter gives for an unset part, so a part cannot be cleared this way.
    CSequenceBaseTrack* part = RValue_Kind(&args[0]) == VALUE_OBJECT ? Track(args[0].obj) : nullptr;
    if (part == nullptr || part->type != Type) {
        ReportError("Attempting to set %s track to an invalid value", Type == TRACK_CLIPMASK_MASK ? "mask" : "subject");
        return;
    }
    t->*Field = part;
    GC_WriteBarrier(t, part);
}

BUILTIN(SetInterpolation) {
    if (!WholeOnly(&args[1])) return;
    CSequenceParameterTrack* t = Parameter(self);
    if (t == nullptr) return;
    const int32_t value = RValue_ToInt32(&args[0]);
    // Only 0 and 1 are accepted. Other values are written to the console and the old setting
    // stays, with no script error; the message prints the value as a real, before its conversion
    // to an integer.
    if (value != 0 && value != 1) {
        DebugConsole->Output("Trying to set interpolation property of track to out-of-bounds value %f\n",
                             RValue_ToReal(&args[0]));
        return;
    }
    t->interpolation = value;
}

// These ten entries are expanded into each of the three tables because InitNativeClass takes one
// contiguous array. The literal counts in SequenceTrack_InitClass depend on them: 10 alone, 11
// with interpolation, 12 with mask and subject. Adding an entry here means raising all of them.
#define COMMON_PROPS                                                                        \
    ReadOnlyField<Track, &CSequenceBaseTrack::type>("type"), {"name", GetName, SetName},   \
        ReadOnlyField<Track, &CSequenceBaseTrack::subtype>("subType"),                     \
        {"traits", GetTraits, FieldSet<Track, &CSequenceBaseTrack::traits>},               \
        {"tracks", GetTracks, SetTracks},                                                  \
        {"visible", GetTagOff<TRACK_TAG_INVISIBLE>, SetTagOff<TRACK_TAG_INVISIBLE>},       \
        {"enabled", GetTagOff<TRACK_TAG_DISABLE>, SetTagOff<TRACK_TAG_DISABLE>},           \
        {"linked", GetLinked, nullptr}, {"linkedTrack", GetLinkedTrack, nullptr},          \
        {"keyframes", GetKeyframes, SetKeyframes}

void InitClass(ZMObjectBase* object, SequencePrototypeHolder& holder, const char* className,
               const char* prototypeName, const Prop* properties, int count) {
    ZMObjectBase** slot = holder.Get();
    // Must be read before InitNativeClass, which is handed the slot and may fill it; afterwards a
    // new prototype could not be told from an existing one.
    const bool made = *slot == nullptr;
    ZMObjectBase::InitNativeClass(object, slot, className, prototypeName, properties, count);
    holder.Remember(made);
}

}  // namespace

void SequenceTrack_InitClass(CSequenceBaseTrack* track) {
    static const Prop kCommon[] = {COMMON_PROPS};
    static const Prop kClipMask[] = {
        COMMON_PROPS,
        {"mask", GetClipPart<&CSequenceClipMaskTrack::mask>,
         SetClipPart<&CSequenceClipMaskTrack::mask, TRACK_CLIPMASK_MASK>},
        {"subject", GetClipPart<&CSequenceClipMaskTrack::subject>,
         SetClipPart<&CSequenceClipMaskTrack::subject, TRACK_CLIPMASK_SUBJECT>},
    };
    static const Prop kParameter[] = {
        COMMON_PROPS,
        {"interpolation", FieldGet<Parameter, &CSequenceParameterTrack::interpolation>, SetInterpolation},
    };
    // Each type has its own prototype holder, so real and colour tracks share a property table but
    // not a prototype. Types without a case, sprite-frames tracks among them, get the common
    // properties only.
    switch (track->type) {
        case TRACK_CLIPMASK:
            InitClass(track, Sequence_State().clipMaskPrototype, "SequenceClipMaskTrack", "SequenceClipMaskTrackPrototype", kClipMask,
                      12);
            break;
        case TRACK_REAL:
            InitClass(track, Sequence_State().realPrototype, "SequenceRealTrack", "SequenceRealTrackPrototype", kParameter, 11);
            break;
        case TRACK_COLOUR:
            InitClass(track, Sequence_State().colourPrototype, "SequenceColourTrack", "SequenceColourPrototype", kParameter, 11);
            break;
        default: InitClass(track, Sequence_State().trackPrototype, "SequenceTrack", "SequenceTrackPrototype", kCommon, 10); break;
    }
}

#undef COMMON_PROPS
