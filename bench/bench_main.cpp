// The benchmark program's entry: runs the chosen benchmarks, then shuts down
// a game a benchmark left running before the process ends.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    BenchGame_Stop();
    benchmark::Shutdown();
    return 0;
}
