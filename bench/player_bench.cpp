// The player's Step and End Step with all their scripts, standing and running on a floor
// of a 4,000-block stage with 300 other instances. Goal: under 0.1 ms per frame, with no
// heap allocation per frame in steady running.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/function_table.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"

namespace {

ZMObjectBase* Create(double x, double y, int32_t object) {
    int32_t createIndex = -1;
    Function_FindByName("instance_create_depth", &createIndex);
    RValue args[4];
    RValue_InitReal(&args[0], x);
    RValue_InitReal(&args[1], y);
    RValue_InitReal(&args[2], 0);
    RValue_InitReal(&args[3], object);
    CValue id;
    Code_CallBuiltinValues(nullptr, nullptr, id.raw(), 4, createIndex, args);
    return Instance_Find(id.toInt());
}

void SetSprite(ZMObjectBase* instance) {
    const BuiltinName sprite("sprite_index");
    Builtin(instance, sprite) = spr::spr_block;
}

void BM_PlayerStepAndEndStep(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    Run_SetNewRoom(rm::rm_stage_start);
    Run_FrameTick();
    for (const char* name : {"loading", "pause", "stop", "inventory", "stage_camx", "stage_camy", "move_jump",
                             "move_jump_press", "move_sprint", "move_left"})
        BenchGame_SetGlobal(name, 0);
    // 4,000 blocks: a floor and walls of 80 by 50 cells, spread over a large area.
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 80; ++column)
            SetSprite(Create(2000 + column * 16.0, 1000 + row * 16.0 + (row == 0 ? -600 : 0), obj::obj_184));
    for (int i = 0; i < 300; ++i) SetSprite(Create(64 + (i % 30) * 40.0, 100 + (i / 30) * 30.0, obj::obj_20));
    // The player's own floor.
    for (int column = 0; column < 40; ++column) SetSprite(Create(column * 16.0, 400, obj::obj_184));
    ZMObjectBase* player = Create(300, 399, obj::o_player);
    if (player == nullptr) {
        state.SkipWithError("no player");
        return;
    }
    BenchGame_SetGlobal("move_right", 1);
    const BuiltinName x("x");
    int64_t frames = 0;
    for (auto _ : state) {
        // Keep the run within the floor.
        if (frames % 100 == 0) Builtin(player, x) = 100;
        Event_Perform(player, player, EVENT_STEP, EVENT_STEP_NORMAL);
        Event_Perform(player, player, EVENT_STEP, EVENT_STEP_END);
        ++frames;
    }
    state.counters["per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    BenchGame_Stop();
}
BENCHMARK(BM_PlayerStepAndEndStep)->Iterations(Bench_Size(20000, 200))->Unit(benchmark::kMicrosecond);

}  // namespace
