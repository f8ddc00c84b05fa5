// The script side of keys, keyframes and keyframe stores: their native struct
// classes and the properties that read and write the native fields; and the
// property helpers the other sequence structs share.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_keys.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/sequence_property_fields.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

// --- shared helpers ----------------------------------------------------------------------

namespace seqprop {

const char kNotAnArray[] = "trying to index a property which is not an array";

// Guard for properties that hold a single value. Getters receive the index in args[0]; setters
// receive the new value in args[0] and the index in args[1]. After a false the error has been
// reported and the caller just returns.
bool WholeOnly(const RValue* index) {
    if (SequenceProperty_IsWhole(SequenceProperty_Index(index))) return true;
    ReportError("%s", kNotAnArray);
    return false;
}

// Serves both forms of reading a list property: one element for a given index, or a new array for
// the whole list. Changing that array from script does not change the native list; that takes an
// assignment to the property.
void GetObjects(RValue* result, const std::vector<ZMObjectBase*>& objects, const RValue* indexValue) {
    const int64_t index = SequenceProperty_Index(indexValue);
    const int32_t count = static_cast<int32_t>(objects.size());
    // The whole-list marker is itself an index value, so it has to be ruled out before the range
    // test, which would otherwise judge it as an element number.
    if (!SequenceProperty_IsWhole(index)) {
        // A bad index is reported and the result is left as it was.
        if (index < 0 || index >= count) {
            ReportError("trying to access index %d from an array with %d elements", static_cast<int32_t>(index),
                        count);
            return;
        }
        Sequence_SetObjectResult(result, objects[static_cast<size_t>(index)]);
        return;
    }
    RefArray* array = RValue_SetNewArray(result, count);
    // Bounded by the real array length as well, in case the array came out shorter than requested.
    for (int32_t i = 0; i < count && i < array->m_length; ++i) {
        SequenceProperty_StoreObject(array, i, objects[static_cast<size_t>(i)]);
    }
}

}  // namespace seqprop

// The result must already hold an initialised value, because the old content is released first. A
// null object becomes undefined.
void Sequence_SetObjectResult(RValue* result, ZMObjectBase* object) {
    RValue_FreeIfNeeded(result);
    if (object == nullptr) {
        RValue_InitUndefined(result);
        return;
    }
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

namespace {

using seqprop::FieldGet;
using seqprop::FieldProperty;
using seqprop::MarkChanged;
using seqprop::SetNumber;
using seqprop::WholeOnly;
using Prop = ZMObjectBase::NativeProperty;

// The kind tag is checked before the cast, so a property used on some other struct gets null, and
// the accessors below then do nothing.
template <class T>
T* As(ZMObjectBase* self, int32_t kind) {
    return self != nullptr && self->m_kind == kind ? static_cast<T*>(self) : nullptr;
}
CTrackKeyBase* Key(ZMObjectBase* self) { return As<CTrackKeyBase>(self, OBJECT_KIND_TRACK_KEY); }
// Keys share one object kind, so the key type has to be compared as well before casting to the
// concrete key class.
template <class T, SequenceKeyType Type>
T* KeyOf(ZMObjectBase* self) {
    CTrackKeyBase* key = Key(self);
    return key != nullptr && key->keyType == Type ? static_cast<T*>(key) : nullptr;
}
Keyframe* Frame(ZMObjectBase* self) { return As<Keyframe>(self, OBJECT_KIND_KEYFRAME); }
CKeyFrameStore* Store(ZMObjectBase* self) { return As<CKeyFrameStore>(self, OBJECT_KIND_KEYFRAME_STORE); }

// A vector of Keyframe pointers is a different type from a vector of base pointers, hence the
// element by element copy.
std::vector<ZMObjectBase*> Objects(const std::vector<Keyframe*>& list) {
    return std::vector<ZMObjectBase*>(list.begin(), list.end());
}

// --- keyframe stores --------------------------------------------------------------------------

BUILTIN(GetStoreKeyframes) {
    if (CKeyFrameStore* store = Store(self)) seqprop::GetObjects(result, Objects(store->keyframes), &args[0]);
}

BUILTIN(SetStoreKeyframes) {
    CKeyFrameStore* store = Store(self);
    if (store == nullptr) return;
    std::vector<ZMObjectBase*> list;
    // The whole value is read into a local list first, so a rejected assignment leaves the store's
    // keyframes as they were. The casts below rely on the object kind requested here.
    if (!SequenceProperty_ReadObjects(args, OBJECT_KIND_KEYFRAME, "keyframes", nullptr, &list)) return;
    std::vector<Keyframe*> keyframes;
    for (ZMObjectBase* object : list) keyframes.push_back(static_cast<Keyframe*>(object));
    store->SetKeyframes(std::move(keyframes));
}

// --- keyframes ----------------------------------------------------------------------------

BUILTIN(GetFrameChannels) {
    Keyframe* k = Frame(self);
    if (k == nullptr) return;
    const int64_t index = SequenceProperty_Index(&args[0]);
    std::vector<ZMObjectBase*> keys;
    if (SequenceProperty_IsWhole(index)) {
        // The whole list is given in channel order, sorted on a copy so that the stored order
        // stays the same. A single index reads the stored order instead: with channels stored as
        // 2, 0, 1 the array lists 0, 1, 2, while index 0 gives channel 2.
        KeyChannelMap sorted = k->channels;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : sorted) keys.push_back(entry.second);
    } else {
        for (const auto& entry : k->channels) keys.push_back(entry.second);
    }
    seqprop::GetObjects(result, keys, &args[0]);
}

BUILTIN(SetFrameChannels) {
    Keyframe* k = Frame(self);
    if (k == nullptr) return;
    std::vector<ZMObjectBase*> list;
    if (!SequenceProperty_ReadObjects(args, OBJECT_KIND_TRACK_KEY, "channels", "not an keyframe channel", &list)) return;
    KeyChannelMap map;
    for (ZMObjectBase* object : list) {
        auto* key = static_cast<CTrackKeyBase*>(object);
        // Keys are filed under their own channel field; the position in the script array is not
        // used as the channel.
        KeyChannelMap_Put(map, key->channel, key);
    }
    k->SetChannels(std::move(map));
    k->MarkChanged();
}

// --- keys --------------------------------------------------------------------------------

// A key field whose change the key records.
template <class K, SequenceKeyType Type, auto Field>
constexpr Prop KeyField(const char* name) {
    return FieldProperty<KeyOf<K, Type>, Field, MarkChanged<K>>(name);
}

// Boolean ints (bool value, text wrap): read 1 or 0, written as a boolean.
template <class K, int32_t K::*Field, SequenceKeyType Type>
BUILTIN(GetKeyFlag) {
    if (!WholeOnly(&args[0])) return;
    // Just the value 1 reads as true; a stored 2 would read as 0.
    if (K* key = KeyOf<K, Type>(self)) SetNumber(result, key->*Field == 1 ? 1 : 0);
}

template <class K, int32_t K::*Field, SequenceKeyType Type>
BUILTIN(SetKeyFlag) {
    if (!WholeOnly(&args[1])) return;
    if (K* key = KeyOf<K, Type>(self)) {
        // Normalised to 0 or 1, which is what the getter compares against.
        key->*Field = RValue_ToBool(&args[0]) ? 1 : 0;
        key->MarkChanged();
    }
}

template <class K, std::optional<std::string> K::*Field, SequenceKeyType Type>
BUILTIN(GetKeyText) {
    if (!WholeOnly(&args[0])) return;
    // A text that was never set reads as an empty string, so script cannot tell the two apart.
    if (K* key = KeyOf<K, Type>(self)) RValue_SetString(result, (key->*Field) ? (key->*Field)->c_str() : "");
}

template <class K, std::optional<std::string> K::*Field, SequenceKeyType Type>
BUILTIN(SetKeyText) {
    if (!WholeOnly(&args[1])) return;
    if (K* key = KeyOf<K, Type>(self)) {
        // Stores an owned copy of the argument. From then on the field holds a value, even for an
        // empty text, and script has no way back to the unset state.
        key->*Field = std::string(Arg_GetString(args, 0));
        key->MarkChanged();
    }
}

// Not a plain KeyField, because a fixed value also has to remove the curve that could otherwise
// still govern the key.
BUILTIN(SetRealValue) {
    if (!WholeOnly(&args[1])) return;
    if (auto* key = KeyOf<CRealTrackKey, SEQKEY_REAL>(self)) {
        // Stored as a float, so a number such as 0.1 reads back slightly different from the double
        // that was written.
        key->value = static_cast<float>(RValue_ToReal(&args[0]));
        key->DropCurve();
        key->MarkChanged();
    }
}

// Colour word 0xAABBGGRR read as [a, r, g, b] on 0..1.
float ColourComponent(uint32_t colour, int32_t element) {
    static const int kShift[4] = {24, 0, 8, 16};
    return static_cast<float>((colour >> kShift[element]) & 0xFFu) / 255.0f;
}

BUILTIN(GetColour) {
    auto* key = KeyOf<CColorTrackKey, SEQKEY_COLOUR>(self);
    if (key == nullptr) return;
    const int64_t index = SequenceProperty_Index(&args[0]);
    if (!SequenceProperty_IsWhole(index)) {
        if (index < 0 || index > 3) {
            ReportError("trying to access index %d from an array with 4 elements", static_cast<int32_t>(index));
            return;
        }
        SetNumber(result, ColourComponent(key->colour, static_cast<int32_t>(index)));
        return;
    }
    // A fresh array of copies: writing into it from script leaves the key's colour alone.
    RefArray* array = RValue_SetNewArray(result, 4);
    for (int32_t i = 0; i < 4 && i < array->m_length; ++i) {
        RValue_InitReal(&array->m_elements[i], ColourComponent(key->colour, i));
    }
}

// Takes either an array of exactly four numbers in the order a, r, g, b, or one number used
// directly as the packed word. Single components cannot be assigned. The array is checked before
// the key is touched, so a rejected one leaves the old colour.
BUILTIN(SetColour) {
    if (!WholeOnly(&args[1])) return;
    auto* key = KeyOf<CColorTrackKey, SEQKEY_COLOUR>(self);
    if (key == nullptr) return;
    const RValue* value = &args[0];
    if (RValue_Kind(value) == VALUE_ARRAY) {
        const RefArray* array = value->arr;
        if (array == nullptr || array->m_elements == nullptr || array->m_length != 4) {
            ReportError("Invalid array passed to color property");
            return;
        }
        // Maps 0..1 to a byte by truncating: 0.5 becomes 127.5 and then 127, which reads back as
        // about 0.498. Values outside the range wrap instead of clamping, so 2.0 becomes 510 and
        // then 254, and -1.0 becomes 1. Infinite values and NaN give 0.
        auto byte = [&](int32_t i) {
            const double scaled = RValue_ToReal(&array->m_elements[i]) * 255.0;
            const double truncated = std::isfinite(scaled) ? std::trunc(scaled) : 0.0;
            // Reducing by 2^32 first keeps the number within int64 range, since converting a
            // larger double to an integer is undefined.
            const double wrapped = std::fmod(truncated, 4294967296.0);
            return static_cast<uint32_t>(static_cast<int64_t>(wrapped)) & 0xFFu;
        };
        // Element 0 is alpha and goes to the top byte, red to the lowest: [1, 0.5, 0, 0] gives
        // 0xFF00007F.
        key->colour = byte(1) | byte(2) << 8 | byte(3) << 16 | byte(0) << 24;
    } else {
        key->colour = static_cast<uint32_t>(RValue_ToInt32(value));
    }
    // As with a real key, a fixed colour replaces the curve.
    key->DropCurve();
    key->MarkChanged();
}

// Real and colour keys are the two types treated as CCurveKey here; for other types the cast would
// be invalid, so they give null.
CCurveKey* CurveKey(ZMObjectBase* self) {
    CTrackKeyBase* key = Key(self);
    if (key == nullptr || (key->keyType != SEQKEY_REAL && key->keyType != SEQKEY_COLOUR)) return nullptr;
    return static_cast<CCurveKey*>(key);
}

BUILTIN(GetCurve) {
    if (!WholeOnly(&args[0])) return;
    CCurveKey* key = CurveKey(self);
    if (key == nullptr) return;
    // The key's own curve takes precedence over the table index. Both the flag and the pointer
    // must be set for it to count.
    if (key->embedded != 0 && key->embeddedCurve != nullptr) {
        Sequence_SetObjectResult(result, key->embeddedCurve);
    } else if (CAnimCurve* curve = AnimCurve_Get(key->curveIndex)) {
        Sequence_SetObjectResult(result, curve);
    } else {
        // With neither an embedded curve nor a table entry the property reads as the number -1, so
        // script has to expect a number as well as a struct.
        SetNumber(result, -1);
    }
}

// Accepts a curve value or a curve index. The two forms end the same way, with one source in use:
// either an embedded curve or a table index.
BUILTIN(SetCurve) {
    if (!WholeOnly(&args[1])) return;
    CCurveKey* key = CurveKey(self);
    if (key == nullptr) return;
    if (CAnimCurve* curve = AnimCurve_FromValue(&args[0])) {
        key->curveIndex = curve->index;
        // A negative index marks a curve that is not in the asset table. It cannot be found again
        // by index, so the key keeps the object itself.
        if (curve->index < 0) {
            key->SetEmbeddedCurve(curve);
        } else {
            key->embedded = 0;
            // Cleared together with the flag, so the key does not go on referring to a curve it no
            // longer uses.
            key->embeddedCurve = nullptr;
            GC_WriteBarrier(key, curve);
        }
        key->MarkChanged();
        return;
    }
    const int32_t index = RValue_ToInt32(&args[0]);
    CAnimCurve* curve = AnimCurve_Get(index);
    // Checked before any field changes, so a bad index leaves the former curve in place.
    if (curve == nullptr) {
        ReportError("Invalid curve passed to curve property of keyframe channel");
        return;
    }
    key->curveIndex = index;
    key->embedded = 0;
    key->embeddedCurve = nullptr;
    GC_WriteBarrier(key, curve);
    key->MarkChanged();
}

BUILTIN(GetSequence) {
    if (!WholeOnly(&args[0])) return;
    auto* key = KeyOf<CSequenceTrackKey, SEQKEY_SEQUENCE>(self);
    if (key == nullptr) return;
    // The key stores an index and resolves it on each read, so a sequence that has since left the
    // table reads as -1.
    if (CSequence* sequence = SequenceManager_GetSequence(key->sequenceIndex)) {
        Sequence_SetObjectResult(result, sequence);
    } else {
        SetNumber(result, -1);
    }
}

BUILTIN(SetSequence) {
    if (!WholeOnly(&args[1])) return;
    auto* key = KeyOf<CSequenceTrackKey, SEQKEY_SEQUENCE>(self);
    if (key == nullptr) return;
    const RValue* value = &args[0];
    // The kind test makes the cast below valid. A sequence struct is taken by the index it
    // carries, while a plain number must name an existing sequence or the key stays unchanged.
    if (RValue_Kind(value) == VALUE_OBJECT && value->obj != nullptr && value->obj->m_kind == OBJECT_KIND_SEQUENCE) {
        key->sequenceIndex = static_cast<CSequence*>(value->obj)->index;
    } else {
        const int32_t index = RValue_ToInt32(value);
        if (SequenceManager_GetSequence(index) == nullptr) {
            ReportError("Invalid sequence passed to sequence property of keyframe channel");
            return;
        }
        key->sequenceIndex = index;
    }
    key->MarkChanged();
}

BUILTIN(GetAlignH) {
    if (!WholeOnly(&args[0])) return;
    // The alignment packs two values: the low byte is horizontal, the bits above it vertical. For
    // 0x0102 this gives 2 and GetAlignV gives 1.
    if (auto* key = KeyOf<CTextTrackKey, SEQKEY_TEXT>(self)) SetNumber(result, key->alignment & 0xFF);
}

BUILTIN(SetAlignH) {
    if (!WholeOnly(&args[1])) return;
    if (auto* key = KeyOf<CTextTrackKey, SEQKEY_TEXT>(self)) {
        // Replaces the low byte and keeps the rest: setting 0 on 0x0102 gives 0x0100. The work is
        // done unsigned so that masking does not depend on the sign.
        key->alignment = static_cast<int32_t>((static_cast<uint32_t>(key->alignment) & ~0xFFu) |
                                              (static_cast<uint32_t>(RValue_ToInt32(&args[0])) & 0xFFu));
        key->MarkChanged();
    }
}

BUILTIN(GetAlignV) {
    if (!WholeOnly(&args[0])) return;
    if (auto* key = KeyOf<CTextTrackKey, SEQKEY_TEXT>(self)) SetNumber(result, key->alignment >> 8);
}

BUILTIN(SetAlignV) {
    if (!WholeOnly(&args[1])) return;
    if (auto* key = KeyOf<CTextTrackKey, SEQKEY_TEXT>(self)) {
        const uint32_t v = static_cast<uint32_t>(RValue_ToInt32(&args[0])) & 0xFFu;
        // Keeps the horizontal byte and rebuilds everything above it: setting 2 on 0x0102 gives
        // 0x0202. The new value is cut to 8 bits, so bits above the second byte end up 0.
        key->alignment = static_cast<int32_t>((static_cast<uint32_t>(key->alignment) & 0xFFu) | v << 8);
        key->MarkChanged();
    }
}

// Follows the same two forms as seqprop::GetObjects, written out here because the elements are
// texts and not objects. Unset texts read as empty strings.
BUILTIN(GetEvents) {
    auto* key = KeyOf<CMessageEventKey, SEQKEY_MESSAGE>(self);
    if (key == nullptr) return;
    const int64_t index = SequenceProperty_Index(&args[0]);
    const int32_t count = static_cast<int32_t>(key->messages.size());
    if (!SequenceProperty_IsWhole(index)) {
        if (index < 0 || index >= count) {
            ReportError("Trying to access entry %d in an array with %d elements", static_cast<int32_t>(index), count);
            return;
        }
        const auto& text = key->messages[static_cast<size_t>(index)];
        RValue_SetString(result, text ? text->c_str() : "");
        return;
    }
    RefArray* array = RValue_SetNewArray(result, count);
    for (int32_t i = 0; i < count && i < array->m_length; ++i) {
        const auto& text = key->messages[static_cast<size_t>(i)];
        // Gives the element a defined value before the string is stored over it.
        RValue_InitUndefined(&array->m_elements[i]);
        RValue_SetString(&array->m_elements[i], text ? text->c_str() : "");
    }
}

// The list can be replaced only as a whole. A value that is not an array is ignored without an
// error, and an empty array removes all messages.
BUILTIN(SetEvents) {
    auto* key = KeyOf<CMessageEventKey, SEQKEY_MESSAGE>(self);
    if (key == nullptr) return;
    if (!SequenceProperty_IsWhole(SequenceProperty_Index(&args[1]))) {
        ReportError("Can't currently set an individual element of the events property");
        return;
    }
    const RValue* value = &args[0];
    if (RValue_Kind(value) != VALUE_ARRAY || value->arr == nullptr) return;
    const RefArray* array = value->arr;
    if (array->m_length > 0 && array->m_elements == nullptr) {
        ReportError("Invalid array passed to events property");
        return;
    }
    // Texts are gathered apart from the key, so one entry that is not a string rejects the
    // assignment and the old messages remain.
    std::vector<std::optional<std::string>> texts;
    for (int32_t i = 0; i < array->m_length; ++i) {
        const RValue* element = &array->m_elements[i];
        if (RValue_Kind(element) != VALUE_STRING) {
            ReportError("Entry %d in array passed to events property is not a string", i);
            return;
        }
        texts.emplace_back(std::string(RValue_GetStringOrEmpty(element)));
    }
    key->messages = std::move(texts);
    key->MarkChanged();
}

// --- class registration ---------------------------------------------------------------------

struct KeyClass {
    const char* className;
    const char* prototypeName;
    std::vector<Prop> properties;
};

// The channel belongs to the base class, so its accessor checks the object kind alone and works
// for each key type.
#define CHANNEL_PROP FieldProperty<Key, &CTrackKeyBase::channel, MarkChanged<CTrackKeyBase>>("channel")

// Row order must follow the values of SequenceKeyType, because TrackKey_InitClass indexes the
// table with the key's type. A new key type needs its row at the matching position.
const KeyClass* KeyClasses() {
    static const KeyClass classes[] = {
        {"SequenceAudioKeyframeData",
         "SequenceAudioKeyframeDataPrototype",
         {CHANNEL_PROP,
          KeyField<CAudioTrackKey, SEQKEY_AUDIO, &CAudioTrackKey::soundIndex>("soundIndex"),
          KeyField<CAudioTrackKey, SEQKEY_AUDIO, &CAudioTrackKey::emitterIndex>("emitterIndex"),
          KeyField<CAudioTrackKey, SEQKEY_AUDIO, &CAudioTrackKey::playbackMode>("playbackMode")}},
        {"SequenceBoolKeyframeData",
         "SequenceBoolKeyframeDataPrototype",
         {CHANNEL_PROP,
          {"value", GetKeyFlag<CBoolTrackKey, &CBoolTrackKey::value, SEQKEY_BOOL>,
           SetKeyFlag<CBoolTrackKey, &CBoolTrackKey::value, SEQKEY_BOOL>}}},
        {"SequenceColourKeyframeData",
         "SequenceColourKeyframeDataPrototype",
         {CHANNEL_PROP, {"color", GetColour, SetColour}, {"colour", GetColour, SetColour}, {"curve", GetCurve, SetCurve}}},
        {"SequenceGraphicKeyframeData",
         "SequenceGraphicKeyframeDataPrototype",
         {CHANNEL_PROP,
          KeyField<CGraphicTrackKey, SEQKEY_GRAPHIC, &CGraphicTrackKey::spriteIndex>("spriteIndex")}},
        {"SequenceInstanceKeyframeData",
         "SequenceInstanceKeyframeDataPrototype",
         {CHANNEL_PROP,
          KeyField<CInstanceTrackKey, SEQKEY_INSTANCE, &CInstanceTrackKey::objectIndex>("objectIndex")}},
        {"SequenceMessageEventKeyframeData",
         "SequenceMessageEventKeyframeDataPrototype",
         {CHANNEL_PROP, {"events", GetEvents, SetEvents}}},
        {"SequenceKeyframeData", "SequenceKeyframeDataPrototype", {CHANNEL_PROP}},
        {"SequenceParticleKeyframeData",
         "SequenceParticleKeyframeDataPrototype",
         {CHANNEL_PROP,
          KeyField<CParticleTrackKey, SEQKEY_PARTICLE, &CParticleTrackKey::particleSystemIndex>(
              "particleSystemIndex")}},
        {"SequenceRealKeyframeData",
         "SequenceRealKeyframeDataPrototype",
         {CHANNEL_PROP,
          {"value", FieldGet<KeyOf<CRealTrackKey, SEQKEY_REAL>, &CRealTrackKey::value>, SetRealValue},
          {"curve", GetCurve, SetCurve}}},
        {"SequenceSequenceKeyframeData",
         "SequenceSequenceKeyframeDataPrototype",
         {CHANNEL_PROP, {"sequence", GetSequence, SetSequence}}},
        {"SequenceSpriteFramesKeyframeData",
         "SequenceSpriteFramesKeyframeDataPrototype",
         {CHANNEL_PROP,
          KeyField<CSpriteFramesTrackKey, SEQKEY_SPRITE_FRAMES, &CSpriteFramesTrackKey::imageIndex>("imageIndex")}},
        {"SequenceStringKeyframeData",
         "SequenceStringKeyframeDataPrototype",
         {CHANNEL_PROP,
          {"value", GetKeyText<CStringTrackKey, &CStringTrackKey::value, SEQKEY_STRING>,
           SetKeyText<CStringTrackKey, &CStringTrackKey::value, SEQKEY_STRING>}}},
        {"SequenceTextKeyframeData",
         "SequenceTextKeyframeDataPrototype",
         {CHANNEL_PROP,
          {"text", GetKeyText<CTextTrackKey, &CTextTrackKey::text, SEQKEY_TEXT>,
           SetKeyText<CTextTrackKey, &CTextTrackKey::text, SEQKEY_TEXT>},
          {"wrap", GetKeyFlag<CTextTrackKey, &CTextTrackKey::wrap, SEQKEY_TEXT>,
           SetKeyFlag<CTextTrackKey, &CTextTrackKey::wrap, SEQKEY_TEXT>},
          {"alignmentV", GetAlignV, SetAlignV},
          {"alignmentH", GetAlignH, SetAlignH},
          KeyField<CTextTrackKey, SEQKEY_TEXT, &CTextTrackKey::fontIndex>("fontIndex")}},
    };
    // This guards the number of rows, not their order. Two swapped rows would still compile, and
    // keys would then get properties whose type check fails and which silently do nothing.
    static_assert(sizeof(classes) / sizeof(classes[0]) == SEQKEY_TEXT + 1, "one class per key type");
    return classes;
}

#undef CHANNEL_PROP


// The first object of a class fills the prototype slot and later ones share it.
void InitClass(ZMObjectBase* object, SequencePrototypeHolder& holder, const char* className,
               const char* prototypeName, const Prop* properties, int count) {
    ZMObjectBase** slot = holder.Get();
    // Must be read before InitNativeClass, which can fill the slot; afterwards a new prototype
    // could not be told from an existing one.
    const bool made = *slot == nullptr;
    ZMObjectBase::InitNativeClass(object, slot, className, prototypeName, properties, count);
    holder.Remember(made);
}

}  // namespace

// Gives the key the script class of its type, so keyType has to be set before this call. The type
// indexes both the class table and the prototype holders without a range check.
void TrackKey_InitClass(CTrackKeyBase* key) {
    // Moment keys show the base class (channel only).
    const int32_t type = key->keyType == SEQKEY_NONE ? SEQKEY_MOMENT : key->keyType;
    const KeyClass& c = KeyClasses()[type];
    InitClass(key, Sequence_State().keyPrototypes[type], c.className, c.prototypeName, c.properties.data(), static_cast<int>(c.properties.size()));
}

void Keyframe_InitClass(Keyframe* keyframe) {
    // Static because the table is built once and shared by all keyframes. The count passed below
    // is written by hand and must match the number of rows.
    static const Prop kProperties[] = {
        FieldProperty<Frame, &Keyframe::frame, MarkChanged<Keyframe>>("frame"),
        FieldProperty<Frame, &Keyframe::length, MarkChanged<Keyframe>>("length"),
        FieldProperty<Frame, &Keyframe::stretch, MarkChanged<Keyframe>>("stretch"),
        FieldProperty<Frame, &Keyframe::disabled, MarkChanged<Keyframe>>("disabled"),
        {"channels", GetFrameChannels, SetFrameChannels},
    };
    InitClass(keyframe, Sequence_State().keyframePrototype, "SequenceKeyframe", "SequenceKeyframePrototype", kProperties, 5);
}

void KeyframeStore_InitClass(CKeyFrameStore* store) {
    // One property, matching the count of 1 passed below; adding a row means raising that count
    // too.
    static const Prop kProperties[] = {{"keyframes", GetStoreKeyframes, SetStoreKeyframes}};
    InitClass(store, Sequence_State().storePrototype, "SequenceKeyframeStore", "SequenceKeyframeStorePrototype", kProperties, 1);
}

