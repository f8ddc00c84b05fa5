// A string value whose record no other value holds, for tests that follow
// its reference count (a constant text's record is shared by its makers).
#pragma once

#include "engine/code/script_value.h"
#include "engine/value/value.h"

inline CValue OwnText(const char* text) {
    RValue v;
    RValue_InitUndefined(&v);
    v.str = RefString::Create(text);
    v.kind = VALUE_STRING;
    return CValue::Adopt(v);
}
