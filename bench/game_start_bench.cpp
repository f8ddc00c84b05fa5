// Start-up of the generated game without a window: load the data file beside
// the program's build (data.win), bind and link the game's compiled code,
// start the first room and run its first frame, then shut down. Goal: under
// 2 s to the first frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"

namespace {

void BM_GameStartToFirstFrame(benchmark::State& state) {
    BenchGame_Stop();  // a game another benchmark left running
    for (auto _ : state) {
        if (!BenchGame_Start()) {
            state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
            break;
        }
        benchmark::DoNotOptimize(Run_CurrentRoomIndex());
        BenchGame_Stop();
    }
}
BENCHMARK(BM_GameStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
