// Array builtins on large arrays: array_push one value at a time, indexed
// reads of one million elements, and array_sort of numbers against std::sort of the
// same data (as doubles, and as values with the value comparison). Every
// row checks its result in an untimed first run: the pushed values, the sum
// read back, the sorted order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_size.h"
#include "engine/code/array_builtins.h"
#include "engine/value/gc.h"
#include "engine/value/operators.h"
#include "engine/value/value.h"

namespace {

// Ten thousand in the smoke pass.
const int32_t kMillion = int32_t(Bench_Size(1000000, 10000));

// The array is reached only through this value's raw pointer. The rows release it with GC_FreeAll
// when they are done with it.
RValue NewArrayValue() {
    RValue v;
    v.arr = Array_Create();
    v.flags = 0;
    v.kind = VALUE_ARRAY;
    return v;
}

// The fixed seed makes every call in a run return the same sequence. SortedNumbers depends on
// this: it generates the numbers again instead of being handed the array's input.
std::vector<double> RandomNumbers() {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> range(0.0, 1.0e6);
    std::vector<double> out(kMillion);
    for (double& d : out) d = range(random);
    return out;
}

// Resizing first makes the indexed writes valid. All the slots are overwritten, so a second call
// turns an already sorted array back into the unsorted input.
void FillNumbers(RefArray* a, const std::vector<double>& numbers) {
    Array_Resize(a, static_cast<int32_t>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i) RValue_InitReal(&a->m_elements[i], numbers[i]);
}

// Fails the row with `what` unless `right`.
bool Check(benchmark::State& state, bool right, const char* what) {
    // SkipWithError only marks the row as failed and does not leave the function, so callers must
    // test the answer and return, after freeing what they allocated.
    if (!right) state.SkipWithError(what);
    return right;
}

// Whether the array's elements are in ascending order by the value
// comparison (numbers within its epsilon count as equal) and, for numbers,
// are the numbers of `sorted`, each once.
bool SortedAs(const RefArray* a, const std::vector<double>* sorted) {
    const double epsilon = Value_State().epsilon;
    // Starting at 1 lets an empty or one-element array pass. Only a strictly greater left
    // neighbour fails, so equal neighbours are accepted.
    for (int32_t i = 1; i < a->m_length; ++i)
        if (RValue_Compare(&a->m_elements[i - 1], &a->m_elements[i], epsilon, false) > 0) return false;
    // A null `sorted` stops here with the order alone checked. The mixed-kind row needs that,
    // because the code below reads the `real` field of all the elements.
    if (!sorted) return true;
    if (a->m_length != static_cast<int32_t>(sorted->size())) return false;
    // The order check alone would accept 1, 2, 2 where 1, 2, 3 was stored. Comparing exact
    // contents catches a lost or repeated number. The copy is sorted first because numbers within
    // the epsilon may stand in either order in the array and still be right.
    std::vector<double> held(static_cast<size_t>(a->m_length));
    for (int32_t i = 0; i < a->m_length; ++i) held[static_cast<size_t>(i)] = a->m_elements[i].real;
    std::sort(held.begin(), held.end());
    return held == *sorted;
}

std::vector<double> SortedNumbers() {
    std::vector<double> sorted = RandomNumbers();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Each push grows the element block by exactly one element; the memory
// manager resizes heap blocks in place where the C runtime can.
RefArray* PushNumbers(int32_t count) {
    RValue array = NewArrayValue();
    RValue args[2];
    // This copies the value, not the array: both hold the same pointer, so what is pushed through
    // args[0] is found in the array returned below.
    args[0] = array;
    RValue result;
    RValue_InitUndefined(&result);
    for (int32_t i = 0; i < count; ++i) {
        RValue_InitReal(&args[1], i);
        F_ArrayPush(&result, nullptr, nullptr, 2, args);
    }
    // The bare pointer is good only until the next GC_FreeAll, so callers read what they need
    // before calling it.
    return array.arr;
}

void BM_ArrayPush(benchmark::State& state) {
    const int32_t count = static_cast<int32_t>(state.range(0));
    {
        const RefArray* pushed = PushNumbers(count);
        bool right = pushed->m_length == count;
        // Testing `right` first keeps a wrong length from being followed by element reads: with
        // 9,999 elements for a count of 10,000 the loop body never runs. It also stops at the
        // first wrong value.
        for (int32_t i = 0; right && i < count; ++i) right = pushed->m_elements[i].real == i;
        // `right` is already settled, so freeing here covers both the failing and the passing
        // path. `pushed` must not be used after this.
        GC_FreeAll();
        if (!Check(state, right, "the pushed values are not in the array in order")) return;
    }
    for (auto _ : state) {
        // Each iteration builds a new array from empty, so the time includes creating it and all
        // of its growth, while freeing it falls in the pause below.
        benchmark::DoNotOptimize(PushNumbers(count)->m_length);
        state.PauseTiming();
        GC_FreeAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ArrayPush)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Expects the array in args[0], with at least kMillion elements, and overwrites args[1] with each
// index in turn.
double SumByArrayGet(RValue* args) {
    double sum = 0;
    for (int32_t i = 0; i < kMillion; ++i) {
        RValue result;
        RValue_InitUndefined(&result);
        RValue_InitReal(&args[1], i);
        F_ArrayGet(&result, nullptr, nullptr, 2, args);
        sum += result.real;
    }
    return sum;
}

void BM_ArrayGet_Million(benchmark::State& state) {
    const std::vector<double> numbers = RandomNumbers();
    RValue array = NewArrayValue();
    FillNumbers(array.arr, numbers);
    RValue args[2];
    args[0] = array;
    double want = 0;
    for (double d : numbers) want += d;
    // Exact equality of doubles works here because both sums start at 0 and add the same numbers
    // in the same index order, so they round alike at each step.
    if (!Check(state, SumByArrayGet(args) == want, "the values read back do not sum to those stored")) {
        GC_FreeAll();
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(SumByArrayGet(args));
    state.SetItemsProcessed(state.iterations() * kMillion);
    GC_FreeAll();
}
BENCHMARK(BM_ArrayGet_Million)->Unit(benchmark::kMillisecond);

void BM_ArraySort_Million(benchmark::State& state) {
    const std::vector<double> numbers = RandomNumbers();
    RValue array = NewArrayValue();
    RValue args[2];
    args[0] = array;
    // The second argument asks for ascending order, the order SortedAs checks.
    RValue_InitBool(&args[1], 1);
    FillNumbers(array.arr, numbers);
    F_ArraySort(nullptr, nullptr, nullptr, 2, args);
    const std::vector<double> sorted = SortedNumbers();
    if (!Check(state, SortedAs(array.arr, &sorted), "array_sort did not sort the numbers")) {
        GC_FreeAll();
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The sort works in place, so without this refill all iterations after the first would
        // time input that is already sorted.
        FillNumbers(array.arr, numbers);
        state.ResumeTiming();
        F_ArraySort(nullptr, nullptr, nullptr, 2, args);
        benchmark::DoNotOptimize(array.arr->m_elements[0].real);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
    GC_FreeAll();
}
BENCHMARK(BM_ArraySort_Million)->Unit(benchmark::kMillisecond);

// Mixed kinds (one string among the numbers) take the general value path.
void BM_ArraySort_MillionValues(benchmark::State& state) {
    const std::vector<double> numbers = RandomNumbers();
    RValue array = NewArrayValue();
    RValue args[2];
    args[0] = array;
    RValue_InitBool(&args[1], 1);
    FillNumbers(array.arr, numbers);
    // A 64-bit integer replaces the first random number, so the array holds two kinds of value.
    // The contents then differ from SortedNumbers, and the check below compares order only.
    RValue_InitInt64(&array.arr->m_elements[0], 7);
    F_ArraySort(nullptr, nullptr, nullptr, 2, args);
    if (!Check(state, SortedAs(array.arr, nullptr), "array_sort did not sort the values")) {
        GC_FreeAll();
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FillNumbers(array.arr, numbers);
        // The refill turns all the elements back into reals, so the integer has to be put in again
        // or the timed sort would see numbers alone.
        RValue_InitInt64(&array.arr->m_elements[0], 7);
        state.ResumeTiming();
        F_ArraySort(nullptr, nullptr, nullptr, 2, args);
        benchmark::DoNotOptimize(array.arr->m_elements[0].real);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
    GC_FreeAll();
}
BENCHMARK(BM_ArraySort_MillionValues)->Unit(benchmark::kMillisecond);

void BM_StdSort_MillionDoubles(benchmark::State& state) {
    const std::vector<double> numbers = RandomNumbers();
    std::vector<double> work = numbers;
    std::sort(work.begin(), work.end());
    // Nothing here was allocated from the collector, so the failing path returns without
    // GC_FreeAll.
    if (!Check(state, std::is_sorted(work.begin(), work.end()), "std::sort did not sort the numbers")) return;
    for (auto _ : state) {
        state.PauseTiming();
        work = numbers;
        state.ResumeTiming();
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work[0]);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_StdSort_MillionDoubles)->Unit(benchmark::kMillisecond);

// std::sort of the same values with the engine's value comparison.
void BM_StdSort_MillionValues(benchmark::State& state) {
    const std::vector<double> numbers = RandomNumbers();
    std::vector<RValue> work(numbers.size());
    const double epsilon = Value_State().epsilon;
    // The epsilon is captured by value, which keeps its lookup out of the timed comparisons.
    // Testing for below 0 gives std::sort the strict "less than" it requires: equal values answer
    // false both ways round.
    const auto before = [epsilon](const RValue& a, const RValue& b) { return RValue_Compare(&a, &b, epsilon, false) < 0; };
    for (size_t i = 0; i < numbers.size(); ++i) RValue_InitReal(&work[i], numbers[i]);
    std::sort(work.begin(), work.end(), before);
    if (!Check(state, std::is_sorted(work.begin(), work.end(), before), "std::sort did not sort the values")) return;
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the unsorted order in the existing vector, during the pause, for the same
        // elements the array rows sort.
        for (size_t i = 0; i < numbers.size(); ++i) RValue_InitReal(&work[i], numbers[i]);
        state.ResumeTiming();
        std::sort(work.begin(), work.end(), before);
        benchmark::DoNotOptimize(work[0].real);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_StdSort_MillionValues)->Unit(benchmark::kMillisecond);

}  // namespace
