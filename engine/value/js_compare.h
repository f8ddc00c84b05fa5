// Script-language equality and relational comparison of the object model.
// Status results are the JS_STATUS_* codes of js_number.h.
#pragma once

struct RValue;

// Same kind and the same value: numbers as doubles (NaN equals NaN, +0 and -0
// differ), texts byte for byte, undefined and null always, objects by pointer.
bool JS_SameValue(const RValue* x, const RValue* y);
// `out` 1.0 or 0.0; not set when a conversion failed (status 1) or an
// exception is pending (status 2).
int JS_AbstractEquals(RValue* out, const RValue* x, const RValue* y);
bool JS_StrictEquals(const RValue* x, const RValue* y);
// `out` the bool 1.0 or 0.0 (x < y), or undefined when a side is NaN.
int JS_AbstractRelationalCompare(RValue* out, const RValue* x, const RValue* y, bool leftFirst);
