// Builtin argument readers: each converts argument `position` of a builtin's
// argument array to a native type, or reports a uniform error naming the
// builtin (the current builtin entry), the argument and the kind found, and
// returns the reader's default. No reader changes the argument.
//
// When no builtin entry is current (engine code calling a routine directly),
// messages name the builtin "<unknown builtin>".
#pragma once

#include <cstdint>

#include "engine/value/builtin_routine.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

struct RValue;
struct RefArray;
class ZMObjectBase;

// Name printed when no builtin entry is current.
extern const char ARG_UNKNOWN_BUILTIN[];

// The readers of every kind but the plain real (the inline readers below
// take that one themselves).
namespace arg_detail {
int32_t GetInt32(RValue* args, int position);
double GetReal(RValue* args, int position);
float GetFloat(RValue* args, int position);
bool GetBool(RValue* args, int position);
int32_t GetRef(RValue* args, int position, int32_t type, int32_t count, void* const* present, bool allowMinusOne);
}  // namespace arg_detail

inline int32_t Arg_GetInt32(RValue* args, int position) {
    const RValue* v = &args[position];
    if (v->kind == VALUE_REAL) return static_cast<int32_t>(Double_TruncToInt64(v->real));
    return arg_detail::GetInt32(args, position);
}
uint32_t Arg_GetUint32(RValue* args, int position);
int64_t Arg_GetInt64(RValue* args, int position);
inline double Arg_GetReal(RValue* args, int position) {
    const RValue* v = &args[position];
    if (v->kind == VALUE_REAL) return v->real;
    return arg_detail::GetReal(args, position);
}
inline float Arg_GetFloat(RValue* args, int position) {
    const RValue* v = &args[position];
    if (v->kind == VALUE_REAL) return static_cast<float>(v->real);
    return arg_detail::GetFloat(args, position);
}
inline bool Arg_GetBool(RValue* args, int position) {
    const RValue* v = &args[position];
    if (v->kind == VALUE_REAL) return v->real > 0.5;
    if (v->kind == VALUE_BOOL) return v->real != 0.0;  // NaN counts as true
    return arg_detail::GetBool(args, position);
}
void* Arg_GetPointer(RValue* args, int position);
int64_t Arg_GetPointerOrInt(RValue* args, int position);
// The string's own text, or the value's text in frame scratch memory.
const char* Arg_GetString(RValue* args, int position);
// A struct (not an instance), or null.
ZMObjectBase* Arg_GetStruct(RValue* args, int position);
RefArray* Arg_GetArray(RValue* args, int position, bool refuseImmutable);
// A method object, a builtin index or a script index (100000 + index) of a
// script that exists.
bool RValue_IsCallable(const RValue* v);
// A callable value: a method, or (for a builtin or script index) an unbound
// method made in frame scratch memory; null after a report.
RValue* Arg_GetMethod(RValue* args, int position, ZMObjectBase* self, ZMObjectBase* other);
// The index of a reference of `type`, checked against `count` and, when
// given, the presence table (`present[index]` non-null); plain numbers are
// read with Arg_GetInt32 and not checked.
inline int32_t Arg_GetRef(RValue* args, int position, int32_t type, int32_t count, void* const* present,
                          bool allowMinusOne);

// Reference values (kind 15): payload = (type << 32) | index, where the type's
// 0x1000000 bit is payload bit 56 (so a ds_map, type 0x2000002, has the base
// 0x200000200000000).
inline int32_t Ref_Type(int64_t payload) { return static_cast<int32_t>(static_cast<uint64_t>(payload) >> 32); }
inline int32_t Ref_Index(int64_t payload) { return static_cast<int32_t>(payload & 0xFFFFFFFF); }
inline int64_t Ref_Make(int32_t type, int32_t index) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32) | static_cast<uint32_t>(index));
}

// A reference of the right type to a present entry is read here; every
// other value (and every report) goes out of line.
inline int32_t Arg_GetRef(RValue* args, int position, int32_t type, int32_t count, void* const* present,
                          bool allowMinusOne) {
    const RValue* v = &args[position];
    if (v->kind == VALUE_REF && Ref_Type(v->v64) == type) {
        const int32_t index = Ref_Index(v->v64);
        if (index >= 0 && index < count && (present == nullptr || present[index] != nullptr)) return index;
    }
    return arg_detail::GetRef(args, position, type, count, present, allowMinusOne);
}

