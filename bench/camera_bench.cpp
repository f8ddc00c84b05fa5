// The camera update as the controller runs it each step in a stage: the
// follow glide towards a player who walks, the published view rectangle and
// the view size and port. Goal: under 5 us per update.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// Times one engine script in a live room, with a helper that finds the controller and one that
// makes the player, both calling builtins by name through value arguments. The benchmark loads the
// game, enters the room, ticks one frame, then writes its globals so that nothing in that tick can
// overwrite them. In the timed loop only playerx changes, and the controller serves as both self
// and other.
ZMObjectBase* FirstOf(int32_t object) {
    int32_t findIndex = -1;
    Function_FindByName("instance_find", &findIndex);
    RValue args[2];
    RValue_InitReal(&args[0], object);
    // The second argument of instance_find is a zero-based position, so 0 picks the first
    // instance.
    RValue_InitReal(&args[1], 0);
    CValue id;
    Code_CallBuiltinValues(nullptr, nullptr, id.raw(), 2, findIndex, args);
    return Instance_Find(id.toInt());
}

ZMObjectBase* CreatePlayer(double x, double y) {
    int32_t createIndex = -1;
    Function_FindByName("instance_create_depth", &createIndex);
    RValue args[4];
    RValue_InitReal(&args[0], x);
    RValue_InitReal(&args[1], y);
    RValue_InitReal(&args[2], 0);
    RValue_InitReal(&args[3], obj::o_player);
    CValue id;
    Code_CallBuiltinValues(nullptr, nullptr, id.raw(), 4, createIndex, args);
    return Instance_Find(id.toInt());
}

void BM_CameraUpdate(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    Run_SetNewRoom(rm::rm_stage_start);
    Run_FrameTick();
    BenchGame_SetGlobal("loading", 0);
    BenchGame_SetGlobal("pause", 0);
    CreatePlayer(500, 400);
    BenchGame_SetGlobal("view_follow", obj::o_player);
    BenchGame_SetGlobal("playery", 400);
    ZMObjectBase* control = FirstOf(obj::o_control);
    CompiledScriptFunction update = BenchGame_Script("scr_control_view");
    if (control == nullptr || update == nullptr) {
        state.SkipWithError("no controller or camera update");
        return;
    }
    int64_t steps = 0;
    for (auto _ : state) {
        // Walks one pixel per step from 200 to 799, then jumps back: step 599 gives 799, step 600
        // gives 200.
        BenchGame_SetGlobal("playerx", 200 + double(steps % 600));
        CValue result;
        ZMObjectBase* self = control;
        ZMObjectBase* other = control;
        result = CValue::Adopt(update(self, other, 0, nullptr));
        ++steps;
    }
    // An inverted rate is elapsed time divided by steps, in seconds: 100000 steps in 0.2 s report
    // 0.000002.
    state.counters["per_update"] =
        benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    BenchGame_Stop();
}
// A fixed iteration count skips the library's search for one.
BENCHMARK(BM_CameraUpdate)->Iterations(Bench_Size(100000, 1000))->Unit(benchmark::kNanosecond);

}  // namespace
