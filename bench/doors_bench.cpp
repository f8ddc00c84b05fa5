// Doors, exits and portals per frame on the generated game started without a
// window: a 4,000-block stage with 200 enemies, 30 doors (half of them opening
// placed, whose leaves look for the nearest enemy every step), 8 exits, 4
// portals, 10 key panels and reactor switches and 20 unlock lights; all their
// Step and Draw events, and their alarms every tenth frame (goal under 0.1 ms
// per frame, no heap growth per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/stage_objects_frame.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

bool StartInStage() {
    if (!BenchGame_EnterStage(rm::rm_stage_cave)) return false;
    for (const char* name : {"time_room", "player_key"}) BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("playery", 300);
    BenchGame_SetGlobal("enemy_exists", 1);
    BenchGame_SetGlobal("player_exists", 1);
    return true;
}

std::vector<ZMObjectBase*> BuildStage() {
    std::vector<ZMObjectBase*> placed;
    for (int i = 0; i < 4000; ++i) BenchGame_Make(obj::o_block_1616, 4000 + (i % 100) * 16.0, 4000 + (i / 100) * 16.0);
    for (int i = 0; i < 200; ++i) BenchGame_Make(obj::obj_192, 2000 + (i % 20) * 40.0, 100 + (i / 20) * 40.0);
    auto add = [&](int32_t object, double x, double y, int unlockid) {
        ZMObjectBase* p = BenchGame_Make(object, x, y);
        if (unlockid >= 0) BenchGame_SetVar(p, "unlockid", unlockid);
        placed.push_back(p);
        return p;
    };
    for (int i = 0; i < 15; ++i) add(obj::o_stage_door, 40 + i * 40.0, 200, 2 + i % 5);
    // Open placed that lock again at flag 1 (reverse), so they stay open at 0.
    for (int i = 0; i < 15; ++i) BenchGame_SetVar(add(obj::o_stage_door_open, 40 + i * 40.0, 280, 2 + i % 5), "reverse", 1);
    for (int i = 0; i < 8; ++i) BenchGame_SetVar(add(obj::o_stage_exit, 100 + i * 64.0, 400, -1), "destination", rm::rm_stage_garage);
    for (int i = 0; i < 4; ++i) add(obj::objStagePortal, 700 + i * 80.0, 400, -1);
    for (int i = 0; i < 5; ++i) add(obj::objStageEdoorInsert, 900 + i * 40.0, 300, 8 + i);
    for (int i = 0; i < 5; ++i) add(obj::o_stage_edoor_open, 900 + i * 40.0, 200, 14 + i);
    for (int i = 0; i < 20; ++i) add(obj::o_stage_bit, 20 + i * 16.0, 100, 2 + i % 5);
    return placed;
}

void BM_DoorStageFrame(benchmark::State& state) { BenchStageObjects_Run(state, StartInStage(), BuildStage, 0.1); }
BENCHMARK(BM_DoorStageFrame)->Iterations(Bench_Size(500, 10))->Unit(benchmark::kMillisecond);

}  // namespace
