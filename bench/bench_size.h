// Sizes and fixed iteration counts of the heaviest benchmarks: the full ones,
// or small ones when VANTOR_BENCH_SMOKE is set, for the test suite's single
// pass of every benchmark under the sanitizers (where only a crash or an
// error counts, not a timing).
#pragma once

#include <cstdint>
#include <cstdlib>

inline bool Bench_Smoke() {
    const char* value = std::getenv("VANTOR_BENCH_SMOKE");
    return value != nullptr && value[0] != '\0' && value[0] != '0';
}

inline int64_t Bench_Size(int64_t full, int64_t smoke) { return Bench_Smoke() ? smoke : full; }
