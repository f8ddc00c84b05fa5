// Whole frames of real stages, headless: the stage entered as the game enters
// it, sixty frames to settle, then one whole engine frame (every event of the
// room, the draw on the recording device, the audio frame) per iteration.
// The heap meter counts the allocations of the timed frames through the
// engine's memory manager and the standard library's operator new, and the
// instances made (an instance made allocates its record). Clone Labs (where
// a new game begins, its tribbles dropping now and then), Moontrap, Dronetek
// HQ and Neon City (its rain, and enemies that ask for the nearest of the
// room's blocks every step while two platforms move).
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "game/asset_ids.h"

namespace {

constexpr int kSettleFrames = 60;

void BM_RealStageFrame(benchmark::State& state) {
    const int32_t room = static_cast<int32_t>(state.range(0));
    if (!BenchGame_EnterStage(room)) {
        state.SkipWithError("cannot enter the stage");
        return;
    }
    RecordingDrawScope device;
    bool ok = BenchGame_Run(state, [] {
        for (int i = 0; i < kSettleFrames; ++i) Run_FrameTick();
    });
    if (ok && Run_CurrentRoomIndex() != room) {
        state.SkipWithError("the stage left its room while settling");
        ok = false;
    }
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, [] { Run_FrameTick(); });
        ++frames;
    }
    heap.Report(state, frames);
    BenchGame_Stop();
}
BENCHMARK(BM_RealStageFrame)
    ->Arg(rm::rm_stage_ionStart)
    ->Arg(rm::rm_stage_ionTower)
    ->Arg(rm::rm_stage_emperor)
    ->Arg(rm::rm_stage_ionCity)
    ->Iterations(Bench_Size(600, 5))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
