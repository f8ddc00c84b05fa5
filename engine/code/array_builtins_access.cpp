// Array builtins that create arrays and read or write single elements (also
// of arrays of arrays), compare arrays, and the shared helpers (runs,
// argument counts, result arrays, registration).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/core/random.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/code/script_value.h"
#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/operators.h"
#include "engine/value/value.h"

// --- shared helpers -----------------------------------------------------------------

ArrayRun ArrayRun_Make(int32_t length, double offset, double count) {
    // For length 10, offset -3 and count 5, start is 7 and three elements remain, so the run is 7,
    // 8, 9. With count -5 it walks 7, 6, 5, 4, 3.
    ArrayRun run;
    // No element can be chosen here, so count keeps its default 0 and the casts below are never
    // reached.
    if (length <= 0) {
        run.start = 0;
        run.step = (count < 0) ? -1 : 1;
        if (run.step < 0) run.start = -1;
        return run;
    }
    // Clamping is done in doubles because a huge or infinite offset does not fit an int32_t, and
    // converting such a value is undefined in C++. By the time of the cast, start lies within
    // 0..length.
    const double L = static_cast<double>(length);
    // NaN would pass through std::max unchanged and reach the integer cast, so it is replaced
    // first.
    if (std::isnan(offset)) offset = 0;
    double start = offset >= 0 ? std::min(offset, L) : std::max(offset + L, 0.0);
    run.start = static_cast<int32_t>(start);  // within 0..length, truncated toward zero
    if (std::isnan(count)) return run;        // empty
    double available;
    double magnitude;
    if (count >= 0) {
        available = L - run.start;
        magnitude = count;
    } else {
        run.step = -1;
        // An offset at or past the end gives start == length, which is no element, so a backward
        // walk begins at the last one. Length 4, offset 9, count -2: start goes from 4 to 3 and
        // the run is 3, 2.
        if (run.start > length - 1) run.start = length - 1;
        // Walking down from start to 0 includes start itself, hence the extra one.
        available = run.start + 1.0;
        magnitude = -count;
    }
    const double n = std::min(magnitude, available);
    // Fractions are cut off: a count of 2.9 takes two elements and 0.5 takes none.
    run.count = n > 0 ? static_cast<int32_t>(n) : 0;
    return run;
}

ArrayRun ArrayRun_FromArgs(int32_t length, int argc, RValue* args, int offsetAt, int countAt) {
    // The argc tests keep the readers from going past the argument array. The default count may be
    // more than what is left after the offset, since ArrayRun_Make clamps it: length 5 and offset
    // 2 give 3 elements.
    const double offset = argc > offsetAt ? Arg_GetReal(args, offsetAt) : 0.0;
    const double count = argc > countAt ? Arg_GetReal(args, countAt) : static_cast<double>(length);
    return ArrayRun_Make(length, offset, count);
}

bool ArrayArgs_Exactly(const char* name, int argc, int need) {
    if (argc == need) return true;
    ReportError("%s :: takes %d arguments", name, need);
    return false;
}

bool ArrayArgs_AtLeast(const char* name, int argc, int need) {
    if (argc >= need) return true;
    ReportError("%s :: needs at least %d arguments", name, need);
    return false;
}

RefArray* ArrayResult_New(RValue* result) {
    RefArray* a = Array_Create();
    a->m_owner = ArrayOwner_Save();
    // The old value of `result` is released before its fields are overwritten, as it may hold a
    // counted reference. From here on `result` holds the array, so a caller that returns early
    // still hands back a valid, possibly empty, array.
    RValue_FreeIfNeeded(result);
    result->arr = a;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    return a;
}

void Array_StoreAt(RefArray* array, int32_t index, RValue* value, ZMObjectBase* self) {
    // Array_SetElement takes a value that holds the array, so one is built on the stack. It only
    // borrows the array: nothing here retains or releases it.
    RValue container;
    container.arr = array;
    container.flags = 0;
    container.kind = VALUE_ARRAY;
    Array_SetElement(&container, value, self, index);
}

bool ArrayValue_Equal(const RValue* a, const RValue* b) {
    return RValue_Compare(a, b, Value_State().epsilon, false) == COMPARE_EQUAL;
}

namespace {

// Argument 0 of the element builtins: an array value, or a pointer value
// (kind 3) at an element of a live array, as element write references are.
// Other pointers are not followed (the value is returned as it is).
RValue* FollowReference(RValue* arg, bool* followed) {
    *followed = false;
    if (RValue_Kind(arg) != VALUE_PTR || arg->ptr == nullptr) return arg;
    // Addresses are compared as integers because the pointer may belong to no array at all, and
    // ordering unrelated pointers is not defined by the language.
    const auto address = reinterpret_cast<uintptr_t>(arg->ptr);
    // This is a linear search over the collector's slots, so a pointer argument costs time in
    // proportion to their number. Other kinds have already returned above.
    const int32_t capacity = GC_SlotCapacity();
    for (int32_t i = 0; i < capacity; ++i) {
        ZMObjectBase* obj = GC_SlotObject(i);
        if (!obj || obj->m_kind != OBJECT_KIND_ARRAY) continue;
        const RefArray* a = static_cast<GCArrayThing*>(obj)->m_array;
        if (!a || !a->m_elements || a->m_length <= 0) continue;
        const auto first = reinterpret_cast<uintptr_t>(a->m_elements);
        const auto end = first + static_cast<uintptr_t>(a->m_length) * sizeof(RValue);
        // The address must fall inside the elements and exactly on the start of one. If an element
        // took 16 bytes, offset 32 would be element 2, while offset 40 would be refused as the
        // middle of an element.
        if (address >= first && address < end && (address - first) % sizeof(RValue) == 0) {
            *followed = true;
            // This points straight into the array's element storage, so it must not be used after
            // that storage has been moved or freed.
            return static_cast<RValue*>(arg->ptr);
        }
    }
    // The kind is still a pointer here, so the array check in each caller refuses it and reports.
    return arg;
}

// An array value can have a null record, so the kind alone is not enough before `arr` is used.
bool IsArrayWithRecord(const RValue* v) { return RValue_Kind(v) == VALUE_ARRAY && v->arr != nullptr; }

// Element accesses record a bad index here instead of reporting it themselves. The builtin then
// checks the record and prints the message under its own name.
PendingIndexError& Pending() { return Value_State().indexError; }

// Clears the pending index error; true when an access since then set it.
struct PendingWatch {
    // The record is shared state, so a watch must be made before the access it guards, or an older
    // error would look like a new one. Clearing again at the end leaves nothing behind for a later
    // check.
    PendingWatch() { Pending().set = false; }
    bool Fired() const { return Pending().set; }
    ~PendingWatch() { Pending().set = false; }
};

// `target->arr` must not be null, so callers check for a record first.
bool RefuseImmutable(const char* name, const RValue* target) {
    if (target->arr->m_flags & ARRAY_FLAG_IMMUTABLE) {
        ReportError("%s :: argument 0 cannot be an immutable array", name);
        return true;
    }
    return false;
}

// Stores args[2] at `index` of the array `target` holds. A followed
// reference is a variable or element the caller sees, so a shared array is
// separated first (Array_SetIndexed); a plain argument is the caller's byte
// copy, so the store goes into the array itself.
void StoreElement(RValue* target, bool followed, RValue* value, ZMObjectBase* self, int32_t index) {
    if (followed) {
        Array_SetIndexed(target, value, self, index);
    } else {
        Array_SetElement(target, value, self, index);
    }
}

// The three one-dimensional setters share this body.
enum class SetKind { Plain, Pre, Post };

// Plain leaves `result` alone, Pre returns the value just stored, and Post returns the value the
// element had before the store.
void SetCommon(SetKind kind, const char* name, RValue* result, ZMObjectBase* self, int argc, RValue* args) {
    bool followed = false;
    RValue* target = argc > 0 ? FollowReference(&args[0], &followed) : nullptr;
    if (argc != 3 || !IsArrayWithRecord(target)) {
        // This only picks the message. Plain looks at the argument as passed, the other forms at
        // the followed target, so a reference to an array passed with a wrong count gives "not an
        // array" in Plain and "takes 3 arguments" in Pre and Post.
        const bool argIsArray = argc > 0 && RValue_Kind(kind == SetKind::Plain ? &args[0] : target) == VALUE_ARRAY;
        if (argIsArray) {
            ReportError("%s :: takes 3 arguments", name);
        } else {
            ReportError("%s :: argument 0 is not an array", name);
        }
        return;
    }
    if (RefuseImmutable(name, target)) return;
    const int32_t index = Arg_GetInt32(args, 1);
    PendingWatch watch;
    // The old value has to be read before the store replaces it. If that read is out of range the
    // call ends here, so nothing is stored.
    if (kind == SetKind::Post) {
        Array_GetElement(result, target, self, index, false, false);
        if (watch.Fired()) {
            ReportError("%s :: variable Index [%d] out of range [%d]", name, Pending().index, Pending().length);
            return;
        }
    }
    StoreElement(target, followed, &args[2], self, index);
    if (watch.Fired()) {
        ReportError("%s :: variable Index [%d] out of range [%d]", name, Pending().index, Pending().length);
        return;
    }
    // Copied only after the store went through, so a failed call does not return the new value.
    if (kind == SetKind::Pre) RValue_Copy(result, &args[2]);
}

// Row `i` of the array `outer` for the 2D builtins, fetched with the outer
// array's owner as the current token. Reading gives a copy of the row in
// `row` (dropped by the caller with ArrayValue_DropPlain); writing makes the
// row (growing the outer array, turning a non-array element into an array)
// and gives a pointer value at it.
bool FetchRow(RValue* row, RValue* outer, ZMObjectBase* self, int32_t i, bool write) {
    // The outer array's token is current only during this fetch. When the scope ends, the caller's
    // later access to the row runs under the token that was current before.
    ArrayOwnerScope owner(outer->arr->m_owner);
    return Array_GetElement(row, outer, self, i, write, write);
}

// Messages spell the builtin in two ways: argument and index errors print `lower`, while the
// immutable array and missing row errors print `upper`.
struct Set2DNames {
    const char* lower;  // "array_set_2d..." texts
    const char* upper;  // "array_set_2D..." texts
};

void Set2DCommon(SetKind kind, const Set2DNames& names, RValue* result, ZMObjectBase* self, int argc, RValue* args) {
    bool followed = false;
    RValue* target = argc > 0 ? FollowReference(&args[0], &followed) : nullptr;
    if (kind == SetKind::Post) {
        if (argc != 4 || !IsArrayWithRecord(target)) {
            if (target && RValue_Kind(target) == VALUE_ARRAY) {
                ReportError("%s :: takes 4 arguments", names.lower);
            } else {
                ReportError("%s :: argument 0 is not an array", names.lower);
            }
            return;
        }
    } else {
        // The count is tested first, which also guarantees that `target` is not null in the checks
        // below.
        if (argc != 4) {
            ReportError("%s :: takes 4 arguments", names.lower);
            return;
        }
        if (RValue_Kind(target) != VALUE_ARRAY) {
            ReportError("%s :: argument 0 is not an array", names.lower);
            return;
        }
        // An array value without a record ends the call: silently for Plain, with a report for
        // Pre.
        if (!target->arr) {
            if (kind == SetKind::Pre) ReportError("%s :: takes 4 arguments", names.lower);
            return;
        }
    }
    if (RefuseImmutable(names.upper, target)) return;
    const int32_t i = Arg_GetInt32(args, 1);
    const int32_t j = Arg_GetInt32(args, 2);
    // One watch serves all the accesses below, because each is checked at once and a fired watch
    // ends the call. The flag is therefore clear before the next access.
    PendingWatch watch;
    RValue rowRef;
    // Starting as undefined means that a fetch which writes nothing is seen below as having no
    // row.
    RValue_InitUndefined(&rowRef);
    // Post also fetches for writing, so a row made here stays in the outer array even when reading
    // the column then ends the call.
    FetchRow(&rowRef, target, self, i, true);
    if (watch.Fired()) {
        ReportError("%s :: variable Index [%d] out of range [%d]", names.lower, Pending().index, Pending().length);
        return;
    }
    // The pointer leads to the element inside the outer array, so the store below changes the row
    // held there and not a copy.
    RValue* row = RValue_Kind(&rowRef) == VALUE_PTR ? static_cast<RValue*>(rowRef.ptr) : nullptr;
    if (!row || !IsArrayWithRecord(row)) {
        ReportError("%s :: first referenced entry is not an array", names.upper);
        return;
    }
    if (kind == SetKind::Post) {
        Array_GetElement(result, row, self, j, false, false);
        if (watch.Fired()) {
            ReportError("%s :: variable Index [%d] out of range [%d]", names.lower, Pending().index,
                        Pending().length);
            return;
        }
    }
    Array_SetElement(row, &args[3], self, j);
    if (watch.Fired()) {
        ReportError("%s :: variable Index [%d] out of range [%d]", names.lower, Pending().index, Pending().length);
        return;
    }
    if (kind == SetKind::Pre) RValue_Copy(result, &args[3]);
}

// Structural equality of two arrays, nested arrays compared the same way to
// any depth. Walks with an explicit stack; a pair of arrays already being
// compared further up counts as equal, so arrays that contain themselves end.
bool ArraysEqual(RefArray* a, RefArray* b) {
    struct Frame {
        RefArray* a;
        RefArray* b;
        // The next position to compare, kept per frame so that a pair resumes where it stopped
        // once its nested pair is done.
        int32_t next;
    };
    struct PairHash {
        size_t operator()(const std::pair<RefArray*, RefArray*>& p) const {
            // The standard library has no hash for pairs. Multiplying only one side makes (a, b)
            // and (b, a) hash differently in general.
            return std::hash<void*>()(p.first) * 31u ^ std::hash<void*>()(p.second);
        }
    };
    std::vector<Frame> stack;
    std::unordered_set<std::pair<RefArray*, RefArray*>, PairHash> open;
    // Returns false when the two arrays surely differ. True means either equal already or pushed
    // for the loop below to compare, so it is not yet a final answer.
    auto enter = [&](RefArray* x, RefArray* y) -> bool {
        // The same record equals itself without a look at its elements; two null records also
        // count as equal.
        if (x == y) return true;
        if (!x || !y) return false;
        if (x->m_length != y->m_length) return false;
        // With a = [a] and b = [b], element 0 leads back to the open pair (a, b). It is taken as
        // equal here, and the frame already on the stack finishes the comparison, so the walk
        // ends.
        if (!open.insert({x, y}).second) return true;
        stack.push_back(Frame{x, y, 0});
        return true;
    };
    if (!enter(a, b)) return false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        // Lengths are read again on every round, so the element reads stay inside both arrays even
        // if a length has changed since the pair was entered.
        const int32_t length = std::min(f.a->m_length, f.b->m_length);
        if (f.next >= length) {
            if (f.a->m_length != f.b->m_length) return false;
            // Only pairs still on the stack are kept in `open`. A pair that turns up again later,
            // as in [r, r] against [s, s], is simply compared again.
            open.erase({f.a, f.b});
            stack.pop_back();
            continue;
        }
        const RValue* x = &f.a->m_elements[f.next];
        const RValue* y = &f.b->m_elements[f.next];
        // Advance before calling `enter`: its push_back can move the stack's storage and leave `f`
        // dangling, so `f` must not be touched after that call.
        ++f.next;
        if (x->kind == VALUE_ARRAY && y->kind == VALUE_ARRAY) {
            if (!enter(x->arr, y->arr)) return false;
        } else if (!ArrayValue_Equal(x, y)) {
            return false;
        }
    }
    return true;
}

void LengthOf(RValue* result, int argc, RValue* args) {
    // Anything but an array leaves `result` as the caller passed it, with no report.
    if (argc < 1 || !IsArrayWithRecord(&args[0])) return;
    RValue_InitReal(result, args[0].arr->m_length);
}

}  // namespace

int32_t ArrayBuiltins_RandomBelow(int32_t n) { return static_cast<int32_t>(Random_Below(n)); }

// --- creation and length ------------------------------------------------------------------

BUILTIN(F_ArrayCreate) {
    // The result becomes an empty array before anything is checked, so a call without arguments or
    // with a size of 0 or less returns an empty array.
    RefArray* a = ArrayResult_New(result);
    if (argc < 1) return;
    const int32_t size = Arg_GetInt32(args, 0);
    if (size <= 0) return;
    RValue zero;
    RValue_InitReal(&zero, 0.0);
    RValue* value = argc >= 2 ? &args[1] : &zero;
    // Storing at the last index first grows the array to full size in one step. For size 4 this
    // fills index 3, and the loops below then fill 2, 1, 0 without growing it.
    Array_StoreAt(a, size - 1, value, self);
    if (a->m_length != size || argc < 2) return;  // growing failed, or zero bytes read as 0
    if (!RValue_NeedsRelease(value->kind)) {
        // A plain value over the zeroed (plain) elements: each store would
        // copy its bits and nothing else.
        for (int32_t i = size - 2; i >= 0; --i) a->m_elements[i] = *value;
        return;
    }
    // Values that need releasing go through the full store, since a plain bit copy would not count
    // the extra reference that each element holds.
    for (int32_t i = size - 2; i >= 0; --i) Array_StoreAt(a, i, value, self);
}

BUILTIN(F_ArrayCreateExt) {
    RefArray* a = ArrayResult_New(result);
    if (!ArrayArgs_Exactly("array_create_ext", argc, 2)) return;
    const int32_t size = Arg_GetInt32(args, 0);
    RValue* function = Arg_GetMethod(args, 1, self, other);
    if (!function) return;
    // The callback sees indices from high to low: for size 3 it is called with 2, 1, 0. The first
    // store already gives the array its full length.
    for (int32_t i = size - 1; i >= 0; --i) {
        RValue callArgs[1];
        RValue_InitReal(&callArgs[0], i);
        CValue value;
        // A result of 2 ends the building and keeps what was stored so far. If it comes at index 1
        // of size 3, element 2 is set and the array has length 3.
        if (Method_CallValue(self, other, value.raw(), function, 1, callArgs) == 2) return;
        Array_StoreAt(a, i, value.raw(), self);
        if (a->m_length <= i) return;  // growing failed
    }
}

BUILTIN(F_ArrayLength) {
    LengthOf(result, argc, args);
}

BUILTIN(F_ArrayLength2D) {
    RValue_InitReal(result, 0);
    if (!ArrayArgs_Exactly("array_length_2d", argc, 2)) return;
    const int32_t n = Arg_GetInt32(args, 1);
    if (n < 0 || !IsArrayWithRecord(&args[0])) return;
    const RefArray* a = args[0].arr;
    // Checked before the row is read, as the index comes straight from the script. Rows have their
    // own lengths, so [[1, 2], [3]] gives 2 for row 0 and 1 for row 1.
    if (n >= a->m_length) return;
    const RValue* row = &a->m_elements[n];
    if (IsArrayWithRecord(row)) RValue_InitReal(result, row->arr->m_length);
}

BUILTIN(F_ArrayHeight2D) {
    RValue_InitReal(result, 0);
    // Unlike array_length, a value that is not an array gives 0 here, and no error is reported.
    if (argc != 1 || !IsArrayWithRecord(&args[0])) return;
    RValue_InitReal(result, args[0].arr->m_length);
}

// --- one-dimensional element access -----------------------------------------------------

BUILTIN(F_ArrayGet) {
    if (argc < 2 || argc > 3) {
        ReportError("array_get :: takes 2 arguments");
        return;
    }
    bool followed = false;
    RValue* target = FollowReference(&args[0], &followed);
    if (RValue_Kind(target) != VALUE_ARRAY) {
        ReportError("array_get :: argument 0 is not an array %d(%08x)", target->kind, target->kind);
        return;
    }
    if (!target->arr) {
        ReportError("array_get :: takes 2 arguments");
        return;
    }
    const int32_t index = Arg_GetInt32(args, 1);
    // The optional third argument asks for write access. The argc test comes first so that it is
    // read only when it was passed.
    const bool write = argc >= 3 && Arg_GetBool(args, 2);
    PendingWatch watch;
    Array_GetElement(result, target, self, index, write, false);
    if (watch.Fired()) ReportError("array_get :: Index [%d] out of range [%d]", Pending().index, Pending().length);
}

BUILTIN(F_ArraySet) {
    // A number index and a plain value over a plain element of an array
    // argument in range: stored here, as the long way stores it (the
    // pending index error cleared as its watch clears it).
    if (argc == 3 && args[1].kind == VALUE_REAL && Array_SetPlainElement(&args[0], &args[2], Arg_GetInt32(args, 1))) {
        Pending().set = false;
        return;
    }
    SetCommon(SetKind::Plain, "array_set", result, self, argc, args);
}

BUILTIN(F_ArraySetPre) {
    SetCommon(SetKind::Pre, "array_set_pre", result, self, argc, args);
}

BUILTIN(F_ArraySetPost) {
    SetCommon(SetKind::Post, "array_set_post", result, self, argc, args);
}

// --- two-dimensional element access --------------------------------------------------------

BUILTIN(F_ArrayGet2D) {
    if (argc != 3) {
        ReportError("array_get_2D :: takes 3 arguments");
        return;
    }
    bool followed = false;
    RValue* target = FollowReference(&args[0], &followed);
    if (!IsArrayWithRecord(target)) {
        ReportError("array_get_2D :: argument 0 is not an array");
        return;
    }
    const int32_t i = Arg_GetInt32(args, 1);
    const int32_t j = Arg_GetInt32(args, 2);
    PendingWatch watch;
    RValue row;
    RValue_InitUndefined(&row);
    FetchRow(&row, target, self, i, false);
    if (watch.Fired()) {
        ReportError("array_get_2d :: variable Index [%d] out of range [%d]", Pending().index, Pending().length);
        return;
    }
    if (!IsArrayWithRecord(&row)) {
        // The entry may be a string that the fetch retained, so it has to be dropped before
        // leaving.
        ArrayValue_DropPlain(&row);
        ReportError("array_get_2D :: first referenced entry is not an array");
        return;
    }
    Array_GetElement(result, &row, self, j, false, false);
    // The row is dropped only after the element was read through it, and before the range check,
    // so both outcomes pass through the drop.
    ArrayValue_DropPlain(&row);
    if (watch.Fired()) {
        ReportError("array_get_2d :: variable Index [%d] out of range [%d]", Pending().index, Pending().length);
    }
}

BUILTIN(F_ArraySet2D) {
    Set2DCommon(SetKind::Plain, {"array_set_2d", "array_set_2D"}, result, self, argc, args);
}

BUILTIN(F_ArraySet2DPre) {
    Set2DCommon(SetKind::Pre, {"array_set_2d_pre", "array_set_2D_pre"}, result, self, argc, args);
}

BUILTIN(F_ArraySet2DPost) {
    Set2DCommon(SetKind::Post, {"array_set_2d_post", "array_set_2D_post"}, result, self, argc, args);
}

// --- comparison, first and last, owner -------------------------------------------------------

BUILTIN(F_ArrayEquals) {
    RValue_InitBool(result, 0);
    if (argc != 2) {
        ReportError("array_equals :: takes 2 arguments");
        // With more than two arguments the first two are still compared after the report. With
        // fewer there is no second argument to read, and the result stays false.
        if (argc < 2) return;
    }
    RefArray* a = Arg_GetArray(args, 0, false);
    if (!a) return;
    // Read only when the first argument was an array, so a bad first argument leaves the second
    // unread.
    RefArray* b = Arg_GetArray(args, 1, false);
    if (!b) return;
    RValue_InitBool(result, ArraysEqual(a, b) ? 1 : 0);
}

BUILTIN(F_ArrayFirst) {
    if (!ArrayArgs_Exactly("array_first", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    // An empty array has no element 0 to read, so `result` is left as it was passed.
    if (!a || a->m_length == 0) return;
    RValue_Copy(result, &a->m_elements[0]);
}

BUILTIN(F_ArrayLast) {
    if (!ArrayArgs_Exactly("array_last", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, false);
    // For an empty array the index below would be -1, so the call ends here and `result` is left
    // alone.
    if (!a || a->m_length == 0) return;
    RValue_Copy(result, &a->m_elements[a->m_length - 1]);
}

BUILTIN(F_ArraySetOwner) {
    if (!ArrayArgs_Exactly("@@array_set_owner@@", argc, 1)) return;
    // Changes the current owner token, which ArrayResult_New stamps on the arrays it makes.
    ArrayOwner_Set(Arg_GetInt64(args, 0));
}

// --- registration -------------------------------------------------------------------------

void Array_RegisterBuiltins() {
    constexpr int32_t ANY = FUNCTION_ARGS_ANY;
    // One table covers the builtins of all the array source files, so a new one needs a row here
    // besides its declaration in the header. array_length and array_length_1d are two names for
    // the same function.
    static const BuiltinEntry kEntries[] = {
        {"array_create", F_ArrayCreate, ANY},
        {"array_create_ext", F_ArrayCreateExt, 2},
        {"array_length", F_ArrayLength, 1},
        {"array_length_1d", F_ArrayLength, 1},
        {"array_length_2d", F_ArrayLength2D, 2},
        {"array_height_2d", F_ArrayHeight2D, 1},
        {"array_get", F_ArrayGet, 2},
        {"array_set", F_ArraySet, 3},
        {"array_set_pre", F_ArraySetPre, 3},
        {"array_set_post", F_ArraySetPost, 3},
        {"array_get_2D", F_ArrayGet2D, 2},
        {"array_set_2D", F_ArraySet2D, 3},
        {"array_set_2D_pre", F_ArraySet2DPre, 3},
        {"array_set_2D_post", F_ArraySet2DPost, 3},
        {"array_equals", F_ArrayEquals, 2},
        {"array_copy", F_ArrayCopy, 5},
        {"array_concat", F_ArrayConcat, ANY},
        {"array_push", F_ArrayPush, ANY},
        {"array_pop", F_ArrayPop, 1},
        {"array_shift", F_ArrayShift, 1},
        {"array_insert", F_ArrayInsert, ANY},
        {"array_delete", F_ArrayDelete, 3},
        {"array_resize", F_ArrayResize, 2},
        {"array_first", F_ArrayFirst, 1},
        {"array_last", F_ArrayLast, 1},
        {"@@array_set_owner@@", F_ArraySetOwner, 1},

        {"array_all", F_ArrayAll, ANY},
        {"array_any", F_ArrayAny, ANY},
        {"array_contains", F_ArrayContains, ANY},
        {"array_contains_ext", F_ArrayContainsExt, ANY},
        {"array_copy_while", F_ArrayCopyWhile, ANY},
        {"array_filter", F_ArrayFilter, ANY},
        {"array_filter_ext", F_ArrayFilterExt, ANY},
        {"array_find_index", F_ArrayFindIndex, ANY},
        {"array_foreach", F_ArrayForeach, ANY},
        {"array_get_index", F_ArrayGetIndex, ANY},
        {"array_map", F_ArrayMap, ANY},
        {"array_map_ext", F_ArrayMapExt, ANY},
        {"array_reduce", F_ArrayReduce, ANY},
        {"array_reverse", F_ArrayReverse, ANY},
        {"array_reverse_ext", F_ArrayReverseExt, ANY},
        {"array_shuffle", F_ArrayShuffle, ANY},
        {"array_shuffle_ext", F_ArrayShuffleExt, ANY},
        {"array_unique", F_ArrayUnique, ANY},
        {"array_unique_ext", F_ArrayUniqueExt, ANY},
        {"array_union", F_ArrayUnion, ANY},
        {"array_intersection", F_ArrayIntersection, ANY},
        {"array_sort", F_ArraySort, 2},
    };
    RegisterBuiltins(kEntries);
}
