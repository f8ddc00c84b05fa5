// Array builtins: creating arrays, element access (also of arrays of arrays),
// comparing, copying, joining and editing (array_builtins_access.cpp,
// array_builtins_edit.cpp), walks over runs with callbacks, searches, set
// operations and shuffles (array_builtins_runs.cpp) and sorting
// (array_sort.cpp).
//
// Runs: builtins that take an offset and a length select a run of elements.
// A negative offset counts from the end; a negative length walks backwards
// from the offset (ArrayRun_Make).
//
// Callbacks get the element itself. For each call the element is held (see
// ArrayValueHold) and after each call the element's position is checked
// against the array's current length, so a callback that resizes or rewrites
// the array never leads to an access outside it: positions that no longer
// exist are skipped.
//
// Main thread only, like the array records themselves.
#pragma once

#include <cstdint>

#include "engine/code/function_table.h"
#include "engine/value/value.h"

class ZMObjectBase;

// Registers every array builtin (part of the "Math.." category).
void Array_RegisterBuiltins();

// --- runs ----------------------------------------------------------------------

struct ArrayRun {
    int32_t start = 0;
    int32_t step = 1;  // +1 or -1
    int32_t count = 0;
    int32_t At(int32_t k) const { return start + k * step; }
    // Lowest and highest position of the run (count > 0).
    int32_t Lowest() const { return step > 0 ? start : start - count + 1; }
};

// The run of an array of `length` elements chosen by `offset` and `count`:
// start = min(offset, length) for offset >= 0, else max(offset + length, 0);
// count >= 0 walks forward over at most length - start elements; count < 0
// walks backward from min(start, length - 1) over at most start + 1. NaN
// offsets count as 0, NaN counts select nothing.
ArrayRun ArrayRun_Make(int32_t length, double offset, double count);
// The same with the offset and length read (Arg_GetReal) from argument
// positions `offsetAt` and `countAt` when the call has them; defaults 0 and
// `length`.
ArrayRun ArrayRun_FromArgs(int32_t length, int argc, RValue* args, int offsetAt, int countAt);

// --- helpers shared by the builtin files -------------------------------------------

// False after reporting "<name> :: takes <need> arguments" when argc != need.
bool ArrayArgs_Exactly(const char* name, int argc, int need);
// False after reporting "<name> :: needs at least <need> arguments" when argc < need.
bool ArrayArgs_AtLeast(const char* name, int argc, int need);
// result := a new empty array owned by the current array owner token.
RefArray* ArrayResult_New(RValue* result);
// Stores `value` at `index` of `array` (Array_SetElement; grows the array).
void Array_StoreAt(RefArray* array, int32_t index, RValue* value, ZMObjectBase* self);
// Value equality of the array builtins: RValue_Compare with the current
// epsilon gives 0.
bool ArrayValue_Equal(const RValue* a, const RValue* b);

// dst := src with the engine's plain retain (strings gain a reference,
// arrays and objects pass the write barrier; no array count changes).
inline void ArrayValue_HoldPlain(RValue* dst, const RValue* src) {
    dst->kind = src->kind;
    dst->flags = src->flags;
    if (RValue_NeedsRelease(src->kind)) {
        RValue_RetainPlain(dst, src);
    } else {
        dst->v64 = src->v64;
    }
}
// Undoes ArrayValue_HoldPlain.
inline void ArrayValue_DropPlain(RValue* v) {
    if ((v->kind & KIND_MASK) == VALUE_STRING && v->str) RefString::Release(v->str);
    RValue_InitUndefined(v);
}

// One element held for a callback: a plain-retained copy that callees get a
// pointer to. A callee that stores another value into it owns that value's
// reference; it is released with the counted release when the hold ends.
class ArrayValueHold {
public:
    explicit ArrayValueHold(const RValue& value) {
        ArrayValue_HoldPlain(&m_value, &value);
        m_taken = m_value;
    }
    ~ArrayValueHold() {
        if (m_value.v64 == m_taken.v64 && m_value.kind == m_taken.kind) {
            ArrayValue_DropPlain(&m_value);
        } else {
            RValue_FreeIfNeeded(&m_value);
        }
    }
    ArrayValueHold(const ArrayValueHold&) = delete;
    ArrayValueHold& operator=(const ArrayValueHold&) = delete;
    RValue* get() { return &m_value; }

private:
    RValue m_value;
    RValue m_taken;
};

// --- random draws ------------------------------------------------------------------
// An integer in [0, |n|) from the engine's generator; 0 for n = 0.
int32_t ArrayBuiltins_RandomBelow(int32_t n);

// --- builtins ------------------------------------------------------------------------
// access: create, length, get and set (1D and 2D), equals, first, last, owner
BUILTIN(F_ArrayCreate);
BUILTIN(F_ArrayCreateExt);
BUILTIN(F_ArrayLength);
BUILTIN(F_ArrayLength2D);
BUILTIN(F_ArrayHeight2D);
BUILTIN(F_ArrayGet);
BUILTIN(F_ArraySet);
BUILTIN(F_ArraySetPre);
BUILTIN(F_ArraySetPost);
BUILTIN(F_ArrayGet2D);
BUILTIN(F_ArraySet2D);
BUILTIN(F_ArraySet2DPre);
BUILTIN(F_ArraySet2DPost);
BUILTIN(F_ArrayEquals);
BUILTIN(F_ArrayFirst);
BUILTIN(F_ArrayLast);
BUILTIN(F_ArraySetOwner);
// editing: copy, concat, push, pop, shift, insert, delete, resize
BUILTIN(F_ArrayCopy);
BUILTIN(F_ArrayConcat);
BUILTIN(F_ArrayPush);
BUILTIN(F_ArrayPop);
BUILTIN(F_ArrayShift);
BUILTIN(F_ArrayInsert);
BUILTIN(F_ArrayDelete);
BUILTIN(F_ArrayResize);
// runs
BUILTIN(F_ArrayAll);
BUILTIN(F_ArrayAny);
BUILTIN(F_ArrayContains);
BUILTIN(F_ArrayContainsExt);
BUILTIN(F_ArrayCopyWhile);
BUILTIN(F_ArrayFilter);
BUILTIN(F_ArrayFilterExt);
BUILTIN(F_ArrayFindIndex);
BUILTIN(F_ArrayForeach);
BUILTIN(F_ArrayGetIndex);
BUILTIN(F_ArrayMap);
BUILTIN(F_ArrayMapExt);
BUILTIN(F_ArrayReduce);
BUILTIN(F_ArrayReverse);
BUILTIN(F_ArrayReverseExt);
BUILTIN(F_ArrayShuffle);
BUILTIN(F_ArrayShuffleExt);
BUILTIN(F_ArrayUnique);
BUILTIN(F_ArrayUniqueExt);
BUILTIN(F_ArrayUnion);
BUILTIN(F_ArrayIntersection);
// sorting
BUILTIN(F_ArraySort);

// --- sorting ----------------------------------------------------------------------------
// Sorts the whole array in place with the value comparison (ascending, or
// descending). Tolerates any answers of the comparison; when a comparison
// raises a script exception the array is left as it was.
void Array_SortByValue(RefArray* array, bool ascending);
// Sorts with a script comparator (a callable value) called with (a, b) and
// the given self and other; negative puts a first, positive b first. The
// comparator may be inconsistent, throw, or change the array: a throw leaves
// the array as it was; when the array's length changed under the sort, the
// order found is not applied.
void Array_SortByMethod(RefArray* array, const RValue* comparator, ZMObjectBase* self, ZMObjectBase* other);
