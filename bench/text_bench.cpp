// Number-to-text speed: the engine's value text of reals and the script
// language's shortest round-trip form. Every row checks its texts of the
// sample numbers first, untimed: the shortest form reads back as the same
// number, the engine's text is within its two decimals of it, and a value's
// text is the engine's text of its number.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/memory/memory_manager.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// Integral values, short fractions and full-precision fractions, as scripts
// produce them.
std::vector<double> SampleNumbers() {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    std::vector<double> numbers;
    for (int i = 0; i < 1024; ++i) {
        double x = any(random);
        switch (i % 3) {
            case 0: numbers.push_back(static_cast<double>(static_cast<int64_t>(x))); break;
            case 1: numbers.push_back(static_cast<double>(static_cast<int64_t>(x * 4)) / 4); break;
            default: numbers.push_back(x); break;
        }
    }
    return numbers;
}

bool Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
    return right;
}

// Whether the engine's text of every sample reads back within half a
// hundredth of it (integral ones exactly).
bool EngineTextsRight(const std::vector<double>& numbers) {
    char buffer[NUMBER_ENGINE_TEXT_MAX];
    for (double x : numbers) {
        Number_FormatEngine(buffer, sizeof buffer, x);
        const double read = std::strtod(buffer, nullptr);
        if (x == std::trunc(x) ? read != x : std::fabs(read - x) > 0.005 + 1e-9 * std::fabs(x)) return false;
    }
    return true;
}

void BM_ValueToText_Real(benchmark::State& state) {
    std::vector<double> numbers = SampleNumbers();
    int capacity = 256;
    char* start = static_cast<char*>(MemoryManager::Alloc(256, VANTOR_HERE, true));
    bool right = EngineTextsRight(numbers);
    for (size_t k = 0; right && k < numbers.size(); ++k) {
        RValue v;
        RValue_InitReal(&v, numbers[k]);
        char* cursor = start;
        RValue_ToStringBuffer(&cursor, &start, &capacity, &v);
        char engine[NUMBER_ENGINE_TEXT_MAX];
        const int length = Number_FormatEngine(engine, sizeof engine, numbers[k]);
        right = cursor - start == length && std::memcmp(start, engine, static_cast<size_t>(length)) == 0;
    }
    if (!Check(state, right, "a value's text is not the engine's text of its number")) {
        MemoryManager::Free(start);
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        RValue v;
        RValue_InitReal(&v, numbers[i++ & 1023]);
        char* cursor = start;
        RValue_ToStringBuffer(&cursor, &start, &capacity, &v);
        benchmark::DoNotOptimize(cursor);
    }
    MemoryManager::Free(start);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValueToText_Real);

void BM_NumberFormatEngine(benchmark::State& state) {
    std::vector<double> numbers = SampleNumbers();
    char buffer[NUMBER_ENGINE_TEXT_MAX];
    if (!Check(state, EngineTextsRight(numbers), "the engine's text of a number reads back as another")) return;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Number_FormatEngine(buffer, sizeof buffer, numbers[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberFormatEngine);

void BM_NumberFormatShortest(benchmark::State& state) {
    std::vector<double> numbers = SampleNumbers();
    char buffer[NUMBER_SHORTEST_TEXT_MAX];
    bool right = true;
    for (double x : numbers) {
        const char* text = Number_FormatShortest(buffer, x, 0, sizeof buffer);
        right = right && text && std::strtod(text, nullptr) == x;
    }
    if (!Check(state, right, "the shortest text of a number reads back as another")) return;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Number_FormatShortest(buffer, numbers[i++ & 1023], 0, sizeof buffer));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberFormatShortest);

}  // namespace
