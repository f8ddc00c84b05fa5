// Number-to-text speed: the engine's value text of reals and the script
// language's shortest round-trip form.
#include <benchmark/benchmark.h>

#include <cstddef>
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

void BM_ValueToText_Real(benchmark::State& state) {
    std::vector<double> numbers = SampleNumbers();
    int capacity = 256;
    char* start = static_cast<char*>(MemoryManager::Alloc(256, VANTOR_HERE, true));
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
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Number_FormatShortest(buffer, numbers[i++ & 1023], 0, sizeof buffer));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberFormatShortest);

}  // namespace
