// The script-language number rules of the object model: ToNumber (with its
// string grammar), ToInt32 and ToUint32, and the white-space and UTF-8
// helpers the grammar reads text with. The value conversions use JS_ToNumber
// for structs and methods.
#pragma once

#include <cstdint>

struct RValue;

// Status results of the script-language conversions.
constexpr int JS_STATUS_OK = 0;
constexpr int JS_STATUS_FAILED = 1;
constexpr int JS_STATUS_EXCEPTION = 2;  // a script exception is pending

// Converts `value` to a number in `out` (kind 0; kind 10 for a hexadecimal
// text outside the int32 range or when `int64Result` is set). Objects go
// through ToPrimitive with the number hint; an instance gives its id. Other
// kinds (arrays, pointers, vectors, accessors, iterators, unset) leave `out`
// as it was. `out` is written without releasing what it held.
int JS_ToNumber(RValue* out, const RValue* value, bool int64Result);
// `out` kind 0 holding the ToInt32 / ToUint32 of the value.
int JS_ToInt32(RValue* out, const RValue* value);
int JS_ToUint32(RValue* out, const RValue* value);
// The number of a text by the string grammar (white space around it, hex
// with "0x", the infinities, decimal numbers; NaN for anything else). Sets
// *isInt64 and *wide for a hexadecimal value that needs the int64 kind.
double JS_StringToNumber(const char* text, bool int64Result, bool* isInt64, int64_t* wide);

// Decodes one UTF-8 code point at *p and advances; a malformed byte decodes
// as itself (one byte). Returns 0 at the terminator without advancing.
uint32_t UTF8_DecodeNext(const char** p);
// Script-language white space.
bool Char_IsWhiteSpace(uint32_t c);
