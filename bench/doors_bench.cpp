// Doors, exits and portals per frame on the generated game started without a
// window: a 4,000-block stage with 200 enemies, 30 doors (half of them opening
// pieces, whose leaves look for the nearest enemy every step), 8 exits, 4
// portals, 10 key panels and reactor switches and 20 unlock lights; all their
// Step and Draw events, and their alarms every tenth frame (goal under 0.1 ms
// per frame, no heap growth per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/placed_pieces_frame.h"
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

void SetVar(ZMObjectBase* instance, const char* name, const CValue& value) {
    RValue_CopyAssign(instance->GetOrCreateVar(Variable_GetId(nullptr, name)), value.raw());
}

ZMObjectBase* Make(int32_t object, double x, double y) {
    return Instance_CreateAtDepth(object, float(x), float(y), 0, nullptr, nullptr);
}

bool StartInStage() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_stage_cave);
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    if (Run_CurrentRoomIndex() != rm::rm_stage_cave) return false;
    for (const char* name : {"stop", "stoptime", "pause", "loading", "inventory", "stage_camx", "stage_camy",
                             "view_x", "view_y", "time_room", "player_key"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("view_xw", 640);
    BenchGame_SetGlobal("view_yh", 360);
    BenchGame_SetGlobal("playerx", 320);
    BenchGame_SetGlobal("playery", 300);
    BenchGame_SetGlobal("enemy_exists", 1);
    BenchGame_SetGlobal("player_exists", 1);
    return true;
}

std::vector<ZMObjectBase*> BuildStage() {
    std::vector<ZMObjectBase*> pieces;
    for (int i = 0; i < 4000; ++i) Make(obj::o_block_1616, 4000 + (i % 100) * 16.0, 4000 + (i / 100) * 16.0);
    for (int i = 0; i < 200; ++i) Make(obj::obj_192, 2000 + (i % 20) * 40.0, 100 + (i / 20) * 40.0);
    auto add = [&](int32_t object, double x, double y, int unlockid) {
        ZMObjectBase* p = Make(object, x, y);
        if (unlockid >= 0) SetVar(p, "unlockid", unlockid);
        pieces.push_back(p);
        return p;
    };
    for (int i = 0; i < 15; ++i) add(obj::o_stage_door, 40 + i * 40.0, 200, 2 + i % 5);
    // Open pieces that lock again at flag 1 (reverse), so they stay open at 0.
    for (int i = 0; i < 15; ++i) SetVar(add(obj::o_stage_door_open, 40 + i * 40.0, 280, 2 + i % 5), "reverse", 1);
    for (int i = 0; i < 8; ++i) SetVar(add(obj::o_stage_exit, 100 + i * 64.0, 400, -1), "destination", rm::rm_stage_garage);
    for (int i = 0; i < 4; ++i) add(obj::objStagePortal, 700 + i * 80.0, 400, -1);
    for (int i = 0; i < 5; ++i) add(obj::objStageEdoorInsert, 900 + i * 40.0, 300, 8 + i);
    for (int i = 0; i < 5; ++i) add(obj::o_stage_edoor_open, 900 + i * 40.0, 200, 14 + i);
    for (int i = 0; i < 20; ++i) add(obj::o_stage_bit, 20 + i * 16.0, 100, 2 + i % 5);
    return pieces;
}

void BM_DoorStageFrame(benchmark::State& state) { BenchPieces_Run(state, StartInStage(), BuildStage, 0.1); }
BENCHMARK(BM_DoorStageFrame)->Iterations(Bench_Size(500, 10))->Unit(benchmark::kMillisecond);

}  // namespace
