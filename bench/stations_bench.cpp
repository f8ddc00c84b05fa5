// Terminals, displays, stations and drones per frame on the generated game
// started without a window, in the Energy Hub: a 4,000-block stage with 500
// player shots, 4 uplink terminals, 12 displays (4 of them network readouts),
// 30 drones (10 of each kind), 6 stations, 4 counters and a harvester display;
// all their Step and Draw events, and their alarms every tenth frame (goal
// under 0.15 ms per frame, no heap growth per frame; the only allocations are
// the readout and count texts that are built for each drawn frame).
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

bool StartInHub() {
    if (!BenchGame_EnterStage(rm::rm_stage_bossroom)) return false;
    for (const char* name : {"time_room", "player_key"}) BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("playery", 300);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("details", 1);
    return true;
}

std::vector<ZMObjectBase*> BuildStage() {
    std::vector<ZMObjectBase*> placed;
    for (int i = 0; i < 4000; ++i) BenchGame_Make(obj::o_block_1616, 4000 + (i % 100) * 16.0, 4000 + (i / 100) * 16.0);
    for (int i = 0; i < 500; ++i) BenchGame_Make(obj::obj_183, 2000 + (i % 25) * 24.0, 1000 + (i / 25) * 24.0);
    auto add = [&](int32_t object, double x, double y) {
        ZMObjectBase* p = BenchGame_Make(object, x, y);
        placed.push_back(p);
        return p;
    };
    for (int i = 0; i < 4; ++i) BenchGame_SetVar(add(obj::o_stage_terminal, 60 + i * 80.0, 330), "tid", i + 1);
    const int hub[4] = {2, 8, 11, 0};
    for (int i = 0; i < 4; ++i) BenchGame_SetVar(add(obj::o_stage_display, 100 + i * 100.0, 100), "iamboss", hub[i]);
    for (int i = 0; i < 8; ++i) {
        // Gate displays beyond the readout margin: screen and power-core overlay only.
        ZMObjectBase* d = add(obj::o_stage_display, 900 + (i % 4) * 100.0, 180 + (i / 4) * 70.0);
        BenchGame_SetVar(d, "isRed", 1);
        BenchGame_SetVar(d, "iKeyReq", 1 + i % 3);
        BenchGame_SetVar(d, "unlockid", 3 + i);
        BenchGame_SetVar(d, "myid", 1 + i % 4);
    }
    for (int i = 0; i < 10; ++i) add(obj::o_stage_drone, 40 + i * 50.0, 60);
    for (int i = 0; i < 10; ++i) add(obj::o_stage_droneheal, 40 + i * 50.0, 120);
    for (int i = 0; i < 10; ++i) add(obj::o_stage_dronesmall, 40 + i * 50.0, 200);
    for (int32_t object : {obj::objStageHeal, obj::o_stage_bubbles, obj::o_stage_jetpack})
        for (int i = 0; i < 2; ++i) add(object, 400 + placed.size() * 8.0, 330);
    for (int i = 0; i < 4; ++i) {
        ZMObjectBase* c = add(obj::objStageCount, 500 + i * 30.0, 250);
        BenchGame_SetVar(c, "iTerminal", i % 2);
        BenchGame_SetVar(c, "unlockid", 20 + i);
    }
    add(obj::objDisplayHarvester, 560, 40);
    return placed;
}

void BM_StationsHubFrame(benchmark::State& state) { BenchStageObjects_Run(state, StartInHub(), BuildStage, 0.15); }
BENCHMARK(BM_StationsHubFrame)->Iterations(Bench_Size(500, 10))->Unit(benchmark::kMillisecond);

}  // namespace
