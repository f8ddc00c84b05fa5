// Terrain blocks per frame on the generated game started without a window: a
// 5,000-block stage (4,000 still blocks out of view; in view 400 auto-edge,
// 300 breakable, 40 moving or platforms, 20 falling or rolling and 240 plain)
// with 200 player shots alive, all the blocks' Step and Draw events and the
// end of the frame's drawing (goal under 1.5 ms, no heap growth per frame);
// a still block out of view alone (goal under 0.1 us for its two events);
// the frame after an auto-edge raise (goal under 2 ms); and the same stage's
// frame through the engine's own step pass and layer draw pass, which reach
// the blocks in their objects' and layers' orders and run the room's own
// instances as well (no goal of its own).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/draw/room_draw.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/collision/collision_point_index.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

bool StartInStage() {
    if (!BenchGame_EnterStage(rm::rm_stage_cave)) return false;
    for (const char* name : {"player_exists", "autoedge"}) BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("playery", 2000);
    return true;
}

struct Stage {
    std::vector<ZMObjectBase*> blocks;
    std::vector<ZMObjectBase*> edges;
};

// The blocks of the stage; each block's object and its event layout.
Stage BuildStage() {
    Stage stage;
    auto add = [&](int32_t object, double x, double y) {
        ZMObjectBase* b = BenchGame_Make(object, x, y);
        stage.blocks.push_back(b);
        return b;
    };
    for (int i = 0; i < 4000; ++i) add(obj::o_block_1616, 4000 + (i % 100) * 16.0, 4000 + (i / 100) * 16.0);
    for (int i = 0; i < 400; ++i) stage.edges.push_back(add(obj::o_blockmetal16, 8 + (i % 40) * 16.0, 8 + (i / 40) * 16.0));
    for (int i = 0; i < 300; ++i) add(obj::o_blockgrid16, 8 + (i % 30) * 16.0, 200 + (i / 30) * 16.0);
    for (int i = 0; i < 40; ++i) {
        ZMObjectBase* b = add(obj::o_block_1616, 500 + (i % 8) * 16.0, 200 + (i / 8) * 24.0);
        BenchGame_SetVar(b, i % 2 ? "move" : "platform", 1);
        BenchGame_SetVar(b, "mo_dist_max", 64);
    }
    for (int i = 0; i < 20; ++i) add(obj::o_block_woodbox, 620 + (i % 2) * 16.0, 20 + (i / 2) * 16.0);
    for (int i = 0; i < 240; ++i) add(obj::o_block_desert, 8 + (i % 40) * 16.0, 330 - (i / 40) * 4.0);
    for (int i = 0; i < 200; ++i) BenchGame_Make(obj::obj_183, 5000 + i, 100);
    BenchGame_Make(obj::obj_123, 0, 0);
    return stage;
}

void Frame(const Stage& stage) {
    for (ZMObjectBase* b : stage.blocks) {
        Event_Perform(b, b, EVENT_STEP, EVENT_STEP_NORMAL);
        Event_Perform(b, b, EVENT_DRAW, 0);
    }
    RecordingDrawScope::EndFrame();
}

// The stage's frames, `frame` run on each after `warmUp` untimed ones and
// `betweenFrames` after each one (untimed and outside the heap meter), with
// the heap's growth and allocations a frame reported.
template <class RunFrame, class BetweenFrames>
void MeasureStageFrames(benchmark::State& state, int64_t warmUp, RunFrame frame, BetweenFrames betweenFrames) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    const Stage stage = BuildStage();
    bool ok = BenchGame_Run(state, [&] {
        for (int64_t i = 0; i < warmUp; ++i) {
            frame(stage);
            betweenFrames();
        }
    });
    BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, [&] { frame(stage); });
        ++frames;
        state.PauseTiming();
        heap.Exclude(betweenFrames);
        state.ResumeTiming();
    }
    heap.Report(state, frames);
    BenchGame_Stop();
}

void BM_BlockStageFrame(benchmark::State& state) {
    MeasureStageFrames(state, 8, [](const Stage& stage) { Frame(stage); }, [] {});
    state.counters["goal_ms"] = 1.5;
}
BENCHMARK(BM_BlockStageFrame)->Iterations(Bench_Size(200, 5))->Unit(benchmark::kMillisecond);

void BM_StillBlockOutOfView(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    ZMObjectBase* block = BenchGame_Make(obj::o_block_1616, 5000, 5000);
    for (int i = 0; i < 8; ++i) {
        Event_Perform(block, block, EVENT_STEP, EVENT_STEP_NORMAL);
        Event_Perform(block, block, EVENT_DRAW, 0);
    }
    for (auto _ : state) {
        Event_Perform(block, block, EVENT_STEP, EVENT_STEP_NORMAL);
        Event_Perform(block, block, EVENT_DRAW, 0);
    }
    state.counters["goal_us"] = 0.1;
    BenchGame_Stop();
}
BENCHMARK(BM_StillBlockOutOfView)->Iterations(Bench_Size(200000, 2000))->Unit(benchmark::kMicrosecond);

void BM_AutoEdgeRaiseFrame(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    const Stage stage = BuildStage();
    for (int i = 0; i < 4; ++i) Frame(stage);
    const uint64_t answeredBefore = CollisionPointIndex_AnsweredCount();
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (ZMObjectBase* b : stage.edges) BenchGame_SetVar(b, "autoedge_update", 1);
        BenchGame_SetGlobal("autoedge", 0);
        state.ResumeTiming();
        Frame(stage);
        ++frames;
    }
    // Point queries the box grids answered, of the 3,200 probes a frame.
    state.counters["grid_answers_per_frame"] =
        frames > 0 ? double(CollisionPointIndex_AnsweredCount() - answeredBefore) / double(frames) : 0.0;
    state.counters["goal_ms"] = 2;
    BenchGame_Stop();
}
BENCHMARK(BM_AutoEdgeRaiseFrame)->Iterations(Bench_Size(100, 3))->Unit(benchmark::kMillisecond);

// The stage's Step and Draw events as the frame's passes run them.
void PassFrame(const Stage&) {
    FramePass_Step();
    Room_DrawLayers();
    RecordingDrawScope::EndFrame();
}

// Warm-up frames past the stage's first-time work: the controller fills
// the room with rain 60 steps in (the drops' first instances, variable maps
// and layouts), plays its first rain sounds (the voices and their records)
// and copies the play-time array it writes on its first count. The audio
// tick between frames reports the rain sounds that ended, as the game's
// frames do: their records would pile up instead.
void BM_BlockStagePasses(benchmark::State& state) {
    MeasureStageFrames(state, Bench_Size(1000, 5), [](const Stage& stage) { PassFrame(stage); },
                       BenchGame_EndAudioFrame);
}
BENCHMARK(BM_BlockStagePasses)->Iterations(Bench_Size(200, 5))->Unit(benchmark::kMillisecond);

}  // namespace
