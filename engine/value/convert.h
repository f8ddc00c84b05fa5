// Conversions of script values to plain numbers, truth values and pointers,
// and the numeric text scanners behind them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/value/value.h"

// The conversions of every kind, out of line. The forms below answer a real
// (a kind word of 0, the usual value) inline and send the rest here.
bool RValue_ToBoolOther(const RValue* v);
int32_t RValue_ToInt32Other(const RValue* v);
double RValue_ToRealOther(const RValue* v);
int64_t RValue_ToInt64(const RValue* v);
int64_t RValue_ToPointer(const RValue* v);

inline int32_t Double_TruncToInt32(double d);
inline bool RValue_ToBool(const RValue* v) { return v->kind == VALUE_REAL ? v->real > 0.5 : RValue_ToBoolOther(v); }
inline int32_t RValue_ToInt32(const RValue* v) {
    return v->kind == VALUE_REAL ? Double_TruncToInt32(v->real) : RValue_ToInt32Other(v);
}
inline double RValue_ToReal(const RValue* v) { return v->kind == VALUE_REAL ? v->real : RValue_ToRealOther(v); }

inline bool RValue_AsBool(const RValue* v) { return RValue_ToBool(v); }
inline int32_t RValue_AsInt32(const RValue* v) { return RValue_ToInt32(v); }
inline int64_t RValue_AsInt64(const RValue* v) { return RValue_ToInt64(v); }
inline double RValue_AsReal(const RValue* v) { return RValue_ToReal(v); }

bool String_ParseReal(const char* text, double* out);
bool String_ParseInt32(const char* text, int32_t* out);
bool String_ParseInt64(const char* text, int64_t* out);
bool String_ParseBool(const char* text, uint8_t* out);
// Writes `value` in `radix` (2 to 36; digits, then lower-case letters). Radix 10
// writes a minus sign for negative numbers; other radixes write the 64-bit
// two's-complement pattern. The buffer needs room for 66 bytes. An invalid
// radix writes the empty text. Returns the buffer.
char* String_FromInt(int64_t value, char* buffer, int radix);
// The text read as a base-16 integer of 64 bits (white space, sign and a "0x"
// prefix allowed; saturates at 64 bits); 0 when no digit was read.
int64_t String_ScanHex64(const char* text);
size_t String_LengthBounded(const char* bytes, size_t maximum);

// Truncating conversions with the processor's out-of-range result (the
// smallest integer of the width) defined for every input: the processor's
// truncating conversion gives the "integer indefinite" value (the smallest
// integer) for NaN and for anything out of range.
inline int32_t Double_TruncToInt32(double d) {
    if (d > -2147483649.0 && d < 2147483648.0) return static_cast<int32_t>(d);
    return INT32_MIN;
}
inline int64_t Double_TruncToInt64(double d) {
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<int64_t>(d);
    return INT64_MIN;
}
// A number as a 64-bit integer the way values convert: NaN gives 0, the
// infinities saturate, the rest truncates.
inline int64_t Real_ToInt64(double d) {
    if (std::isnan(d)) return 0;
    if (std::isinf(d)) return d > 0 ? INT64_MAX : INT64_MIN;
    return Double_TruncToInt64(d);
}
