// Stage movers and switches per frame on the generated game started without a
// window: 30 switches and buttons, 20 levers, 40 ladder placed, 12 catapult
// pads (6 moving), 8 lifts, 2 puzzles of 4 plates, 16 riddle stones, 10
// terminals, 8 alarms, 6 teleporters and 40 road strips and lights, with 200
// player shots lying about; all their Step and Draw events, and their alarms
// every tenth frame (goal under 0.25 ms per frame, no heap growth per frame).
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
    for (const char* name : {"time_room", "stage_puzzle_lock", "player_dash"}) BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("playery", 300);
    BenchGame_SetGlobal("player_exists", 1);
    return true;
}

std::vector<ZMObjectBase*> BuildStage() {
    std::vector<ZMObjectBase*> placed;
    for (int i = 0; i < 200; ++i) BenchGame_Make(obj::obj_183, 3000 + (i % 20) * 24.0, 100 + (i / 20) * 24.0);
    auto add = [&](int32_t object, double x, double y, int unlockid) {
        ZMObjectBase* p = BenchGame_Make(object, x, y);
        if (unlockid >= 0) BenchGame_SetVar(p, "unlockid", unlockid);
        placed.push_back(p);
        return p;
    };
    for (int i = 0; i < 15; ++i) add(obj::o_stage_switch, 20 + i * 40.0, 40, 2 + i % 5);
    for (int i = 0; i < 15; ++i) add(obj::o_stage_button, 20 + i * 40.0, 60, 2 + i % 5);
    for (int i = 0; i < 20; ++i) add(obj::o_stage_hebel, 20 + i * 30.0, 80, 8 + i % 4);
    for (int i = 0; i < 40; ++i) add(obj::o_stage_ladder, 40 + (i / 10) * 80.0, 100 + (i % 10) * 32.0, -1);
    for (int i = 0; i < 6; ++i) add(obj::o_stage_jump, 400 + i * 30.0, 200, -1);
    for (int i = 0; i < 6; ++i) add(obj::o_stage_jumpmove, 400 + i * 30.0, 230, 12 + i % 2);
    for (int i = 0; i < 8; ++i) add(obj::o_stage_elev, 100 + i * 40.0, 250, -1);
    for (int i = 0; i < 8; ++i) {
        ZMObjectBase* p = add(obj::o_stage_puzzle, 500 + i * 20.0, 280, 14 + i / 4);
        BenchGame_SetVar(p, "myid", 1 + i % 4);
        BenchGame_SetVar(p, "tier", i / 4);
    }
    for (int i = 0; i < 16; ++i) BenchGame_SetVar(add(obj::objStageRiddle, 300 + i * 20.0, 300, -1), "myId", i + 1);
    for (int i = 0; i < 10; ++i) BenchGame_SetVar(add(obj::o_stage_office, 20 + i * 30.0, 320, 16 + i % 3), "noteText", "Log");
    for (int i = 0; i < 8; ++i) add(obj::o_stage_alarm, 60 + i * 40.0, 20, 2 + i % 5);
    for (int i = 0; i < 6; ++i) add(obj::o_stage_teleporter, 700 + i * 60.0, 340, -1);
    for (int i = 0; i < 20; ++i) add(obj::o_supercar_ground, i * 32.0, 350, -1);
    for (int i = 0; i < 20; ++i) add(obj::o_supercar_light, i * 32.0, 30, -1);
    return placed;
}

void BM_MoversStageFrame(benchmark::State& state) { BenchStageObjects_Run(state, StartInStage(), BuildStage, 0.25); }
BENCHMARK(BM_MoversStageFrame)->Iterations(Bench_Size(500, 10))->Unit(benchmark::kMillisecond);

}  // namespace
