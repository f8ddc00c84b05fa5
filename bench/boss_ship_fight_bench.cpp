// The ship boss fight: the ship with its four tanks on deck, a rocket volley
// out, the scan lines sweeping and the beam on a player past its right side
// who is also above it (so the first tank rises), the ship's and the tanks'
// Draw events run once per frame (goal: under 0.15 ms per frame beside the
// core's step, no allocation per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

constexpr float kShipX = 300;
constexpr float kShipY = 160;

GameVariable v_phase("phase");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_canShoot("canShoot");
GameVariable v_myTank1("myTank1");
GameVariable v_myTank2("myTank2");
GameVariable v_myTank3("myTank3");
GameVariable v_myTank4("myTank4");

std::vector<int32_t> SetUpFight() {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "killall", "stage_camx", "stage_camy", "zdebug", "jetpack_time"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("time_room", 5);
    BenchGame_SetGlobal("playerx", kShipX + 300);
    BenchGame_SetGlobal("playery", kShipY - 40);
    CInstance* ship = Instance_CreateAtDepth(obj::objBossShip, kShipX, kShipY, 0, nullptr, nullptr);
    Var(ship, v_phase) = 1;
    Var(ship, v_canShoot) = 0;
    std::vector<int32_t> ids{ship->m_id};
    for (const GameVariable* tank : {&v_myTank1, &v_myTank2, &v_myTank3, &v_myTank4})
        ids.push_back(Var(ship, *tank).get().toInt());
    return ids;
}

void Frame(const std::vector<int32_t>& ids) {
    BenchGame_SetGlobal("player_hp", 100);
    if (CInstance* ship = Instance_Find(ids[0])) Var(ship, v_hp) = Var(ship, v_hpmax).get();
    for (int32_t id : ids)
        if (CInstance* e = BenchGame_LiveInstance(id)) PerformEvent(e, e, e->m_objectIndex, EVENT_DRAW, 0);
}

void BM_ShipFightFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    std::vector<int32_t> ids;
    if (BenchGame_Run(state, [&] {
            ids = SetUpFight();
            for (int i = 0; i < 5; ++i) Frame(ids);
        })) {
        if (Instance_Number(obj::objBossShipTank) != 4 || Instance_Number(obj::o_bossrocket_v) == 0) {
            state.SkipWithError("the ship has not its four tanks and a volley out");
            BenchGame_Stop();
            return;
        }
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            if (!BenchGame_Run(state, [&] { Frame(ids); })) break;
            ++frames;
        }
        heap.Report(state, frames);
    }
    state.counters["goal_us"] = 150;
    BenchGame_Stop();
}
BENCHMARK(BM_ShipFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
