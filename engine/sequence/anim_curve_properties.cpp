// The script side of curves, channels and points: their native struct
// classes and the properties that read and write the native fields.
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/anim_curve_internal.h"
#include "engine/sequence/sequence_property_fields.h"
#include "engine/sequence/sequence_state.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {


using seqprop::FieldProperty;
using seqprop::MarkChanged;
using seqprop::WholeOnly;

// The kind field is compared before the cast because static_cast checks nothing at run time. Null
// or an object of another kind gives null, which the getters and setters below take as nothing to
// do.
template <class T>
T* As(ZMObjectBase* self, int32_t kind) {
    return self != nullptr && self->m_kind == kind ? static_cast<T*>(self) : nullptr;
}
CAnimCurve* Curve(ZMObjectBase* self) { return As<CAnimCurve>(self, OBJECT_KIND_ANIMCURVE); }
// Also passed to FieldProperty as a template argument, which is how the plain number properties
// find their object.
CAnimCurveChannel* Channel(ZMObjectBase* self) { return As<CAnimCurveChannel>(self, OBJECT_KIND_ANIMCURVE_CHANNEL); }
CCurvePoint* Point(ZMObjectBase* self) { return As<CCurvePoint>(self, OBJECT_KIND_ANIMCURVE_POINT); }

// A name that was never set reads as an empty string, so a script cannot tell the two apart.
void SetText(RValue* result, const std::optional<std::string>& text) {
    RValue_SetString(result, text ? text->c_str() : "");
}

// A new array of struct values, or element `index` of such an array.
template <class T>
void GetObjects(RValue* result, const std::vector<T*>& objects, const RValue* indexValue) {
    const int64_t index = SequenceProperty_Index(indexValue);
    const int32_t count = static_cast<int32_t>(objects.size());
    // An index that stands for the whole property skips the range test and falls through to
    // building the array.
    if (!SequenceProperty_IsWhole(index)) {
        // Compared in 64 bits, before any narrowing, so a large index cannot wrap into range. On
        // failure the result is left as it came in.
        if (index < 0 || index >= count) {
            ReportError("Trying to access entry %d in an array with %d elements", static_cast<int32_t>(index), count);
            return;
        }
        AnimCurve_SetObjectResult(result, objects[static_cast<size_t>(index)]);
        return;
    }
    // Each whole read builds another array, but its entries are the live objects: setting posx on
    // a point taken from it changes the curve's own point.
    RefArray* array = RValue_SetNewArray(result, count);
    for (int32_t i = 0; i < count && i < array->m_length; ++i) {
        SequenceProperty_StoreObject(array, i, objects[static_cast<size_t>(i)]);
    }
}

// A whole array of structs of `kind` for the setter of `property`, as T*.
template <class T>
bool ReadObjects(RValue* args, int32_t kind, const char* property, const char* entryText, std::vector<T*>* out) {
    // Read into a separate list first, so a failed read leaves `out` untouched.
    std::vector<ZMObjectBase*> list;
    if (!SequenceProperty_ReadObjects(args, kind, property, entryText, &list)) return false;
    out->clear();
    // The cast relies on the kind test made while reading, so a caller must pass the `kind` that
    // belongs to T.
    for (ZMObjectBase* object : list) out->push_back(static_cast<T*>(object));
    return true;
}

// --- AnimationCurve --------------------------------------------------------------------------

BUILTIN(GetCurveName) {
    // A getter receives the array index in args[0]. A setter has the new value there and the index
    // in args[1], hence the different positions in the two tests.
    if (!WholeOnly(&args[0])) return;
    if (CAnimCurve* curve = Curve(self)) SetText(result, curve->name);
}

BUILTIN(SetCurveName) {
    if (!WholeOnly(&args[1])) return;
    CAnimCurve* curve = Curve(self);
    if (curve == nullptr) return;
    // Copied into a string of the curve's own, so the name does not depend on how long the
    // argument lives.
    curve->name = std::string(Arg_GetString(args, 0));
    curve->MarkChanged();
}

BUILTIN(GetCurveChannels) {
    if (CAnimCurve* curve = Curve(self)) GetObjects(result, curve->channels, &args[0]);
}

BUILTIN(SetCurveChannels) {
    CAnimCurve* curve = Curve(self);
    if (curve == nullptr) return;
    std::vector<CAnimCurveChannel*> channels;
    // A rejected array returns before SetChannels, so the curve keeps the channels it had.
    if (!ReadObjects(args, OBJECT_KIND_ANIMCURVE_CHANNEL, "channels", "not an animation curve channel", &channels)) return;
    curve->SetChannels(std::move(channels));
    curve->MarkChanged();
}

// --- AnimationCurveChannel -------------------------------------------------------------------

BUILTIN(GetChannelName) {
    if (!WholeOnly(&args[0])) return;
    if (CAnimCurveChannel* channel = Channel(self)) SetText(result, channel->name);
}

BUILTIN(SetChannelName) {
    if (!WholeOnly(&args[1])) return;
    CAnimCurveChannel* channel = Channel(self);
    if (channel == nullptr) return;
    // The name plays no part in sampling, so the cache is kept, unlike in SamplingChanged.
    channel->name = std::string(Arg_GetString(args, 0));
    channel->MarkChanged();
}

// Type and iterations: the sample cache is emptied.
void SamplingChanged(CAnimCurveChannel* channel) {
    // Marking the channel alone would not bring new samples: the staleness test compares the
    // stamps of the points with the channel's and never asks whether the channel itself changed.
    // An empty cache always counts as stale, so the next evaluation rebuilds it.
    channel->cache.clear();
    channel->MarkChanged();
}

BUILTIN(GetChannelPoints) {
    if (CAnimCurveChannel* channel = Channel(self)) GetObjects(result, channel->points, &args[0]);
}

BUILTIN(SetChannelPoints) {
    CAnimCurveChannel* channel = Channel(self);
    if (channel == nullptr) return;
    std::vector<CCurvePoint*> points;
    if (!ReadObjects(args, OBJECT_KIND_ANIMCURVE_POINT, "points", "not a point", &points)) return;
    channel->SetPoints(std::move(points));
    channel->MarkChanged();
}

// --- CurvePoint ----------------------------------------------------------------------------

template <class T>
void InitClass(T* object, SequencePrototypeHolder& holder, const char* className, const char* prototypeName,
               const ZMObjectBase::NativeProperty* properties, int count) {
    ZMObjectBase** slot = holder.Get();
    // Has to be noted before InitNativeClass, which is given the slot and can fill it. Afterwards
    // a new prototype would look the same as one that was already there.
    const bool made = *slot == nullptr;
    ZMObjectBase::InitNativeClass(object, slot, className, prototypeName, properties, count);
    holder.Remember(made);
}

}  // namespace

void AnimCurve_InitClass(CAnimCurve* curve) {
    static const ZMObjectBase::NativeProperty kProperties[] = {
        {"name", GetCurveName, SetCurveName},
        {"channels", GetCurveChannels, SetCurveChannels},
    };
    // The last argument is the length of kProperties, written by hand, so a property added to the
    // table needs it raised.
    InitClass(curve, Sequence_State().curvePrototype, "AnimationCurve", "AnimationCurvePrototype", kProperties, 2);
}

void AnimCurveChannel_InitClass(CAnimCurveChannel* channel) {
    static const ZMObjectBase::NativeProperty kProperties[] = {
        {"name", GetChannelName, SetChannelName},
        FieldProperty<Channel, &CAnimCurveChannel::type, SamplingChanged>("type"),
        FieldProperty<Channel, &CAnimCurveChannel::iterations, SamplingChanged>("iterations"),
        {"points", GetChannelPoints, SetChannelPoints},
    };
    InitClass(channel, Sequence_State().channelPrototype, "AnimationCurveChannel", "AnimationCurveChannelPrototype", kProperties,
              4);
}

// Only posx and value are offered as properties; inX, inY, outX and outY are filled by the chunk
// loader. Both setters mark the point, and its stamp being greater than the channel's is what
// makes the channel resample.
void CurvePoint_InitClass(CCurvePoint* point) {
    static const ZMObjectBase::NativeProperty kProperties[] = {
        FieldProperty<Point, &CCurvePoint::posx, MarkChanged<CCurvePoint>>("posx"),
        FieldProperty<Point, &CCurvePoint::value, MarkChanged<CCurvePoint>>("value"),
    };
    InitClass(point, Sequence_State().pointPrototype, "CurvePoint", "CurvePointPrototype", kProperties, 2);
}

// Doubles as the type test for script arguments: a value that is no object, and a struct of
// another kind, both give null.
CAnimCurve* AnimCurve_FromValue(const RValue* value) {
    if (value == nullptr || RValue_Kind(value) != VALUE_OBJECT) return nullptr;
    return Curve(value->obj);
}

CAnimCurveChannel* AnimCurveChannel_FromValue(const RValue* value) {
    if (value == nullptr || RValue_Kind(value) != VALUE_OBJECT) return nullptr;
    return Channel(value->obj);
}

CCurvePoint* CurvePoint_FromValue(const RValue* value) {
    if (value == nullptr || RValue_Kind(value) != VALUE_OBJECT) return nullptr;
    return Point(value->obj);
}

// Stores the pointer itself, with no copy made. The old value is freed first because the fields
// are then overwritten directly. Null becomes undefined, so an empty entry in a channel or point
// list reads as undefined and not as an object without a target.
void AnimCurve_SetObjectResult(RValue* result, ZMObjectBase* object) {
    RValue_FreeIfNeeded(result);
    if (object == nullptr) {
        RValue_InitUndefined(result);
        return;
    }
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}
