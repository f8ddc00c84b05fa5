// Struct properties made from one native field. A class's property list
// names each field once: {"frame", FieldGet<Frame, &Keyframe::frame>, ...} or
// FieldProperty<Frame, &Keyframe::frame, MarkChanged<Keyframe>>("frame").
// `Find` gives the struct behind `self` (null for another kind). A getter
// gives the field as a number (a bool as 1 or 0); a setter stores the value
// converted to the field's type (float, int32 or bool) and then runs `After`
// on the struct. Both refuse an array index.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/sequence/sequence_keys.h"
#include "engine/value/convert.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace seqprop {

inline void SetNumber(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// The `After` of a field whose change the struct records.
template <class T>
void MarkChanged(T* object) {
    object->MarkChanged();
}

template <auto Find, auto Field>
BUILTIN(FieldGet) {
    if (!WholeOnly(&args[0])) return;
    auto* object = Find(self);
    if (object == nullptr) return;
    const auto value = object->*Field;
    if constexpr (std::is_same_v<decltype(value), const bool>)
        SetNumber(result, value ? 1 : 0);
    else
        SetNumber(result, value);
}

template <auto Find, auto Field, auto After = nullptr>
BUILTIN(FieldSet) {
    if (!WholeOnly(&args[1])) return;
    auto* object = Find(self);
    if (object == nullptr) return;
    using Value = std::remove_reference_t<decltype(object->*Field)>;
    if constexpr (std::is_same_v<Value, bool>) {
        object->*Field = RValue_ToBool(&args[0]);
    } else if constexpr (std::is_same_v<Value, float>) {
        object->*Field = static_cast<float>(RValue_ToReal(&args[0]));
    } else {
        static_assert(std::is_same_v<Value, int32_t>, "a field property is a float, an int32 or a bool");
        object->*Field = RValue_ToInt32(&args[0]);
    }
    if constexpr (!std::is_null_pointer_v<decltype(After)>) After(object);
}

template <auto Find, auto Field, auto After = nullptr>
constexpr ZMObjectBase::NativeProperty FieldProperty(const char* name) {
    return {name, FieldGet<Find, Field>, FieldSet<Find, Field, After>};
}

template <auto Find, auto Field>
constexpr ZMObjectBase::NativeProperty ReadOnlyField(const char* name) {
    return {name, FieldGet<Find, Field>, nullptr};
}

}  // namespace seqprop
