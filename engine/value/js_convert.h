// Script-language conversions of the object model: ToPrimitive with the
// valueOf/toString order, ToString, ToBoolean and the callable test. Status
// results are the JS_STATUS_* codes of js_number.h.
#pragma once

#include <cstdint>

#include "engine/value/js_number.h"

struct RValue;
class ZMObjectBase;

// Hints of F_JS_ToPrimitive and JS_DefaultValue.
constexpr int JS_HINT_NUMBER = 0;
constexpr int JS_HINT_STRING = 1;

// Primitives are copied to `out` (a retained copy); objects go through
// JS_DefaultValue; other kinds report and fail.
int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint);
int JS_DefaultValue(ZMObjectBase* obj, RValue* out, int hint);
// `out` starts unset and ends a string (or stays unset on failure).
int JS_ToString(RValue* out, const RValue* value);
bool JS_ToBoolean(const RValue* value);
bool JS_IsCallable(const RValue* value);
