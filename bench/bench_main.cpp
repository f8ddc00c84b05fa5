// The benchmark program's entry: installs the builtin registration a data
// file's load runs (as the program's start-up does, for benchmarks that load
// data files without it), runs the chosen benchmarks, then shuts down
// a game a benchmark left running and frees what the benchmarks handed back to
// the collector (a released audio bus, say) before the process ends.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/code/registration_provider.h"
#include "engine/host/builtin_registry.h"
#include "engine/value/gc.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Registration_SetProvider(&Registration_EngineProvider());
    benchmark::RunSpecifiedBenchmarks();
    BenchGame_Stop();
    GC_FreeAll();
    benchmark::Shutdown();
    return 0;
}
