// Property objects (object kind 4, class "Property"): a bound self, a getter
// routine and a setter routine in member slots 0, 1 and 2 (kind 3 pointers).
// Native classes expose their members through them; element reads and writes
// call them.
#pragma once

#include <cstdint>

#include "engine/value/builtin_routine.h"

class ZMObjectBase;

// A new property object (pooled kind 4) with no prototype and the default hooks.
ZMObjectBase* Property_Create(ZMObjectBase* boundSelf, BuiltinRoutine getter, BuiltinRoutine setter);
bool Property_Is(const ZMObjectBase* obj);

// Calls the getter with (self, self, out, 1, [index as int64]); the bound self
// replaces `self`. Reports "Unable to get property" without a getter and
// "Dynamically bound property called with NULL self" without any self; a
// native prototype (kind 29) as self is not called. False when not called.
bool Property_CallGetter(ZMObjectBase* property, ZMObjectBase* self, int64_t index, RValue* out);
// Calls the setter with (self, self, discarded, 1, [value, index as int64]);
// "Unable to set property" without a setter.
bool Property_CallSetter(ZMObjectBase* property, ZMObjectBase* self, int64_t index, RValue* value);
