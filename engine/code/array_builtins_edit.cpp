// Array builtins that edit arrays in place or join them: copy, concat, push,
// pop, shift, insert, delete and resize. Bulk moves of elements tell an open
// collection cycle (GC_ArrayElementsMoved).
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// Plain-retained copies of a run's elements, released on every exit path.
class HeldRun {
public:
    // Starts empty; the references it later drops are the ones Add takes.
    HeldRun() = default;
    ~HeldRun() {
        for (RValue& v : m_values) ArrayValue_DropPlain(&v);
    }
    // A copied holder would carry the same references and drop each a second time in its
    // destructor, so copying is ruled out.
    HeldRun(const HeldRun&) = delete;
    HeldRun& operator=(const HeldRun&) = delete;
    void Add(const RValue& v) {
        m_values.emplace_back();
        ArrayValue_HoldPlain(&m_values.back(), &v);
    }
    // The pointer is good until the next Add, which may reallocate the vector.
    RValue* At(size_t i) { return &m_values[i]; }
    size_t Size() const { return m_values.size(); }

private:
    std::vector<RValue> m_values;
    GCRootRange m_roots{m_values};  // the callback may drop the array's own references
};

// Zero bytes read as the number 0.
void ZeroElements(RValue* first, int64_t count) {
    // The guard keeps a negative count from turning into a huge size_t.
    if (count > 0) std::memset(static_cast<void*>(first), 0, static_cast<size_t>(count) * sizeof(RValue));
}

}  // namespace

BUILTIN(F_ArrayCopy) {
    if (!ArrayArgs_Exactly("array_copy", argc, 5)) return;
    RefArray* destination = Arg_GetArray(args, 0, true);
    if (!destination) return;
    int32_t d = Arg_GetInt32(args, 1);
    RefArray* source = Arg_GetArray(args, 2, false);
    if (!source) return;
    const double offset = Arg_GetReal(args, 3);
    const double count = Arg_GetReal(args, 4);
    const ArrayRun run = ArrayRun_Make(source->m_length, offset, count);
    if (run.count <= 0) return;
    const int32_t destinationLength = destination->m_length;
    // A negative index counts from the end, and one that reaches past the start means position 0.
    // With length 5, -2 becomes 3, while -9 is first raised to -5 and then becomes 0.
    if (d < -destinationLength) d = -destinationLength;
    if (d < 0) d += destinationLength;
    // The sum is taken in 64 bits because it can exceed int32. Past this check every d + k below
    // fits.
    if (static_cast<int64_t>(d) + run.count > INT32_MAX) {
        ReportError("array_copy :: destination index %d out of range", d);
        return;
    }
    // The run is taken first, so a copy within one array behaves like a
    // move of the whole run in either direction.
    HeldRun values;
    // Copying [1, 2, 3, 4] from offset 1, count 3, to position 0 holds 2, 3, 4 and gives [2, 3, 4,
    // 4]. Reading the array during the descending stores instead would put 4 in position 2 and
    // then copy that same 4 into position 1.
    for (int32_t k = 0; k < run.count; ++k) values.Add(source->m_elements[run.At(k)]);
    // The highest position is stored first, so one growth brings the destination to its final
    // length and the remaining stores land inside it.
    for (int32_t k = run.count - 1; k >= 0; --k) {
        Array_StoreAt(destination, d + k, values.At(static_cast<size_t>(k)), self);
        if (destination->m_length <= d + k) return;  // growing failed
    }
}

BUILTIN(F_ArrayConcat) {
    if (argc < 2) {
        ReportError("array_concat :: needs at least 2 arguments to operate on");
        return;
    }
    // The result becomes an array before any argument is read, so a bad argument or an oversized
    // total leaves an empty array behind.
    RefArray* joined = ArrayResult_New(result);
    int64_t total = 0;
    for (int i = 0; i < argc; ++i) {
        RefArray* a = Arg_GetArray(args, i, false);
        if (!a) return;
        total += a->m_length;
    }
    if (total > INT32_MAX - 1) {
        ReportError("array_concat :: total length %lld is too large", static_cast<long long>(total));
        return;
    }
    if (total == 0) return;
    Array_Resize(joined, static_cast<int32_t>(total));
    if (joined->m_length != total) return;
    int32_t position = static_cast<int32_t>(total);
    // Arguments and their elements are walked backwards while position counts down from total. For
    // lengths 2 and 3, argument 1 fills 4, 3, 2 and argument 0 fills 1, 0. Reading args[i].arr
    // directly relies on the first loop having put every argument through Arg_GetArray.
    for (int i = argc - 1; i >= 0; --i) {
        RefArray* a = args[i].arr;
        for (int32_t k = a->m_length - 1; k >= 0; --k) Array_StoreAt(joined, --position, &a->m_elements[k], self);
    }
}

BUILTIN(F_ArrayPush) {
    if (!ArrayArgs_AtLeast("array_push", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    const int32_t count = argc - 1;
    if (count == 0) return;
    const int32_t length = a->m_length;
    if (static_cast<int64_t>(length) + count > INT32_MAX) {
        ReportError("array_push :: array is full");
        return;
    }
    // Under the array's own owner the store never separates the array from
    // the caller's variable.
    ArrayOwnerScope owner(a->m_owner);
    // Values go in from last to first so that the first store makes room for all of them. Pushing
    // 2 values onto length 3 stores at 4, then at 3.
    for (int32_t k = count - 1; k >= 0; --k) {
        Array_SetIndexed(&args[0], &args[1 + k], self, length + k);
        if (a->m_length <= length + k) return;  // growing failed
    }
}

BUILTIN(F_ArrayPop) {
    if (!ArrayArgs_Exactly("array_pop", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a || a->m_length == 0) return;
    // The element's reference moves to the result.
    RValue* last = &a->m_elements[a->m_length - 1];
    RValue_FreeIfNeeded(result);
    *result = *last;
    // The result now owns what this slot referred to. Overwriting the slot with a plain number
    // leaves the shrink below no reference to release.
    RValue_InitReal(last, 0.0);
    Array_Resize(a, a->m_length - 1);
}

BUILTIN(F_ArrayShift) {
    if (!ArrayArgs_Exactly("array_shift", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a || a->m_length == 0) return;
    const int32_t length = a->m_length;
    RValue_FreeIfNeeded(result);
    *result = a->m_elements[0];
    // Element 0 already belongs to the result, so its bits may be overwritten without a release.
    // With length 1 the move covers zero bytes.
    std::memmove(static_cast<void*>(&a->m_elements[0]), &a->m_elements[1],
                 static_cast<size_t>(length - 1) * sizeof(RValue));
    // After the move the last slot still has the bits of the element now one place lower, or of
    // the result when length was 1. Clearing it keeps the resize from releasing that reference.
    RValue_InitUnset(&a->m_elements[length - 1]);
    Array_Resize(a, length - 1);
    GC_ArrayElementsMoved(a);
}

BUILTIN(F_ArrayInsert) {
    if (!ArrayArgs_AtLeast("array_insert", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    if (!ArrayArgs_AtLeast("array_insert", argc, 3)) return;
    const int32_t length = a->m_length;
    int32_t index = Arg_GetInt32(args, 1);
    // Same clamping as in array_copy: with length 3, -1 becomes 2 and inserts before the last
    // element.
    if (index < -length) index = -length;
    if (index < 0) index += length;
    const int32_t count = argc - 2;
    if (static_cast<int64_t>(index) + count > INT32_MAX || static_cast<int64_t>(length) + count > INT32_MAX) {
        ReportError("array_insert :: index %d out of range", index);
        return;
    }
    Array_Resize(a, length + count);
    if (a->m_length != length + count) return;
    // An index at or past the old end has nothing to move. With length 3, index 5 and 2 values,
    // the array is resized to 5 and the stores at 6 and 5 grow it to 7.
    if (index < length) {
        std::memmove(static_cast<void*>(&a->m_elements[index + count]), &a->m_elements[index],
                     static_cast<size_t>(length - index) * sizeof(RValue));
        // The gap still has the bits of elements that moved up. Inserting 2 values at 1 in [a, b,
        // c] moves b and c to 3 and 4, and slots 1 and 2 must be zeroed or the stores would treat
        // b and c as old values to replace.
        ZeroElements(&a->m_elements[index], count);
        GC_ArrayElementsMoved(a);
    }
    ArrayOwnerScope owner(a->m_owner);
    for (int32_t k = count - 1; k >= 0; --k) {
        Array_SetIndexed(&args[0], &args[2 + k], self, index + k);
        if (a->m_length <= index + k) return;  // growing failed
    }
}

BUILTIN(F_ArrayDelete) {
    if (!ArrayArgs_AtLeast("array_delete", argc, 1)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    if (argc < 3) {
        ReportError("array_delete :: takes 3 arguments.");
        return;
    }
    const int32_t length = a->m_length;
    if (length == 0) return;
    const double index = Arg_GetReal(args, 1);
    const double number = Arg_GetReal(args, 2);
    // The run to delete is the range rule's run, taken as a block.
    const ArrayRun run = ArrayRun_Make(length, index, number);
    if (run.count <= 0) return;
    const int32_t first = run.Lowest();
    const int32_t end = first + run.count;
    // The deleted elements are released before the move writes over their slots, the last moment
    // their references can be reached.
    for (int32_t i = first; i < end; ++i) RValue_FreeIfNeeded(&a->m_elements[i]);
    std::memmove(static_cast<void*>(&a->m_elements[first]), &a->m_elements[end],
                 static_cast<size_t>(length - end) * sizeof(RValue));
    // The tail slots hold stale bits, either of elements that moved down or of ones just released.
    // With length 6 and positions 1 and 2 deleted, 3 to 5 move to 1 to 3 and slots 4 and 5 are
    // zeroed, so the resize releases nothing twice.
    ZeroElements(&a->m_elements[length - run.count], run.count);
    Array_Resize(a, length - run.count);
    GC_ArrayElementsMoved(a);
}

BUILTIN(F_ArrayResize) {
    if (!ArrayArgs_Exactly("array_resize", argc, 2)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    const int32_t size = Arg_GetInt32(args, 1);
    // A negative size empties the array.
    Array_Resize(a, size < 0 ? 0 : size);
}
