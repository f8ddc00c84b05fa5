// array_sort: a merge sort of our own, which gives a permutation of the
// elements whatever a comparison answers (an inconsistent script comparator
// cannot break it), sorts a copy so that a comparison that throws leaves the
// array as it was, and runs a fast path for arrays of plain numbers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/script_value.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/operators.h"
#include "engine/value/value.h"

namespace {

constexpr size_t kInsertionRun = 24;

// cmp(a, b) < 0 puts a before b; equal items keep their order.
template <class T, class Cmp>
void InsertionSort(T* data, size_t n, Cmp& cmp) {
    for (size_t i = 1; i < n; ++i) {
        const T item = data[i];
        size_t j = i;
        while (j > 0 && cmp(item, data[j - 1]) < 0) {
            data[j] = data[j - 1];
            --j;
        }
        data[j] = item;
    }
}

// Stable bottom-up merge sort of `data` with `scratch` (n items). Every step
// moves whole items between the two blocks, so any answers of cmp give a
// permutation of the input.
template <class T, class Cmp>
void MergeSort(T* data, T* scratch, size_t n, Cmp& cmp) {
    for (size_t lo = 0; lo < n; lo += kInsertionRun) InsertionSort(data + lo, std::min(kInsertionRun, n - lo), cmp);
    T* from = data;
    T* to = scratch;
    for (size_t width = kInsertionRun; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            if (mid < hi && cmp(from[mid], from[mid - 1]) < 0) {
                while (i < mid && j < hi) to[k++] = cmp(from[j], from[i]) < 0 ? from[j++] : from[i++];
            }
            while (i < mid) to[k++] = from[i++];
            while (j < hi) to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    if (from != data) std::memcpy(static_cast<void*>(data), from, n * sizeof(T));
}

// The value comparison of two plain numbers (kind 0), inline.
inline int CompareNumbers(double a, double b, double epsilon) {
    const double d = a - b;
    if (std::isnan(d)) return std::isinf(a) && std::isinf(b) ? 0 : 1;
    if (std::fabs(d) <= epsilon) return 0;
    return d < 0 ? -1 : 1;
}

bool AllPlainNumbers(const RefArray* a) {
    for (int32_t i = 0; i < a->m_length; ++i) {
        const RValue& v = a->m_elements[i];
        if (v.kind != VALUE_REAL || v.flags != 0) return false;
    }
    return true;
}

void SortNumbers(RefArray* a, bool ascending, double epsilon) {
    const size_t n = static_cast<size_t>(a->m_length);
    std::unique_ptr<double[]> keys(new double[n]);
    std::unique_ptr<double[]> scratch(new double[n]);
    for (size_t i = 0; i < n; ++i) keys[i] = a->m_elements[i].real;
    if (ascending) {
        auto cmp = [epsilon](double x, double y) { return CompareNumbers(x, y, epsilon); };
        MergeSort(keys.get(), scratch.get(), n, cmp);
    } else {
        auto cmp = [epsilon](double x, double y) { return CompareNumbers(y, x, epsilon); };
        MergeSort(keys.get(), scratch.get(), n, cmp);
    }
    for (size_t i = 0; i < n; ++i) a->m_elements[i].real = keys[i];
}

// Snapshot of the elements, plain-held, released on every exit path.
class Snapshot {
public:
    explicit Snapshot(const RefArray* a) : m_values(static_cast<size_t>(a->m_length)) {
        for (size_t i = 0; i < m_values.size(); ++i) ArrayValue_HoldPlain(&m_values[i], &a->m_elements[i]);
    }
    ~Snapshot() {
        for (RValue& v : m_values) ArrayValue_DropPlain(&v);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const RValue& operator[](int32_t i) const { return m_values[static_cast<size_t>(i)]; }
    const RValue* Data() const { return m_values.data(); }

private:
    std::vector<RValue> m_values;
};

}  // namespace

void Array_SortByValue(RefArray* a, bool ascending) {
    if (!a || a->m_length < 2) return;
    const double epsilon = Value_State().epsilon;
    if (AllPlainNumbers(a)) {
        SortNumbers(a, ascending, epsilon);
        return;
    }
    // Sort bit copies; the array takes the order only when every comparison
    // returned.
    const size_t n = static_cast<size_t>(a->m_length);
    std::unique_ptr<RValue[]> values(new RValue[n]);
    std::unique_ptr<RValue[]> scratch(new RValue[n]);
    std::memcpy(static_cast<void*>(values.get()), a->m_elements, n * sizeof(RValue));
    const int sign = ascending ? 1 : -1;
    auto cmp = [epsilon, sign](const RValue& x, const RValue& y) {
        return sign * RValue_Compare(&x, &y, epsilon, false);
    };
    MergeSort(values.get(), scratch.get(), n, cmp);
    if (a->m_length != static_cast<int32_t>(n)) return;
    std::memcpy(static_cast<void*>(a->m_elements), values.get(), n * sizeof(RValue));
    GC_ArrayElementsMoved(a);
}

void Array_SortByMethod(RefArray* a, const RValue* comparator, ZMObjectBase* self, ZMObjectBase* other) {
    if (!a || a->m_length < 2) return;
    const int32_t n = a->m_length;
    // The comparator sees held copies of the elements as they were when the
    // sort began, and the sort orders positions, so nothing the comparator
    // does to the array can make the sort read or write outside it.
    const Snapshot snapshot(a);
    // The copies are the elements' only holders once the comparator takes
    // them out of the array.
    const GCRootRange roots(snapshot.Data(), static_cast<size_t>(n));
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::vector<int32_t> scratch(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    auto cmp = [&](int32_t x, int32_t y) {
        ArrayValueHold first(snapshot[x]);
        ArrayValueHold second(snapshot[y]);
        RValue* callArgs[2] = {first.get(), second.get()};
        CValue answer;
        Code_CallMethod(self, other, answer.raw(), 2, comparator, callArgs);
        return RValue_ToInt32(answer.raw());
    };
    MergeSort(order.data(), scratch.data(), static_cast<size_t>(n), cmp);
    // A comparator that changed the array's length leaves it as it made it.
    if (a->m_length != n) return;
    std::unique_ptr<RValue[]> sorted(new RValue[static_cast<size_t>(n)]);
    for (int32_t k = 0; k < n; ++k) sorted[static_cast<size_t>(k)] = a->m_elements[order[static_cast<size_t>(k)]];
    std::memcpy(static_cast<void*>(a->m_elements), sorted.get(), static_cast<size_t>(n) * sizeof(RValue));
    GC_ArrayElementsMoved(a);
}

BUILTIN(F_ArraySort) {
    if (!ArrayArgs_Exactly("array_sort", argc, 2)) return;
    RefArray* a = Arg_GetArray(args, 0, true);
    if (!a) return;
    if (RValue_Kind(&args[1]) == VALUE_BOOL) {
        Array_SortByValue(a, args[1].real != 0.0);
        return;
    }
    RValue* comparator = Arg_GetMethod(args, 1, self, other);
    if (!comparator) return;
    Array_SortByMethod(a, comparator, self, other);
}
