// The mini games per frame on the generated game started without a window, on the
// recording device: a hacking terminal's Draw and Draw End while its tunnel or flight
// game is played (goal under 10 µs a frame), and the slot machine's Draw while its
// reels spin (goal under 5 µs); no heap growth per frame.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/stage_frames.h"
#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "game/asset_ids.h"

namespace {

// The terminal engaged in its game (state.range(0): 0 tunnel, 1 flight), its clock
// walking through the three obstacles' spans and never reaching the run's end.
void BM_TerminalPlayingFrame(benchmark::State& state) {
    const double type = double(state.range(0));
    BenchStage_RunFrames(
        state, rm::rm_stage_cave, 10,
        [type] {
            ZMObjectBase* t = BenchGame_Make(obj::objStageTerminal, 320, 200);
            BenchGame_SetVar(t, "unlockid", 5);
            BenchGame_SetVar(t, "gameType", type);
            BenchGame_SetVar(t, "iPlay", 1);
            return t;
        },
        [n = int64_t(0)](ZMObjectBase* t) mutable {
            BenchGame_SetVar(t, "iPlay", 1);
            BenchGame_SetVar(t, "iPlayDur", double(n++ % 900) / 10);
            Event_Perform(t, t, EVENT_DRAW, EVENT_DRAW_NORMAL);
            Event_Perform(t, t, EVENT_DRAW, EVENT_DRAW_END);
            RecordingDrawScope::EndFrame();
        });
}
BENCHMARK(BM_TerminalPlayingFrame)->Arg(0)->Arg(1)->Iterations(Bench_Size(20000, 200))->Unit(benchmark::kMicrosecond);

// The slot machine with its reels spinning, held in the spin.
void BM_SlotMachineSpinningFrame(benchmark::State& state) {
    BenchStage_RunFrames(
        state, rm::rm_stage_cave, 5,
        [] {
            ZMObjectBase* b = BenchGame_Make(obj::objStageBandit, 320, 200);
            BenchGame_SetVar(b, "iState", 1);
            return b;
        },
        [](ZMObjectBase* b) {
            BenchGame_SetVar(b, "iWait", 100);
            Event_Perform(b, b, EVENT_DRAW, EVENT_DRAW_NORMAL);
            RecordingDrawScope::EndFrame();
        });
}
BENCHMARK(BM_SlotMachineSpinningFrame)->Iterations(Bench_Size(20000, 200))->Unit(benchmark::kMicrosecond);

}  // namespace
