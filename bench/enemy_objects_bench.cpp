// The enemy objects of a stage with their own events: 200 standard enemies
// of mixed families, a 13-segment snake, 20 falling ions, 10 turrets, 5
// spawners and 5 repairs, each running its Step and Draw events with the
// real core (goal: the core's 2 ms plus 0.3 ms per frame, no allocation per
// frame). The shots and bursts they make are cleared between frames, as the
// engine's passes that would move and end them do not run here.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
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

// Standard, turning, special and draw-driven enemies.
constexpr int32_t kKinds[] = {obj::objEnemyMech,  obj::o_enemy_drone,  obj::o_enemy_fly,    obj::objEnemySplit,
                              obj::objEnemySmart, obj::o_enemy_kamika, obj::o_enemy_ghost,  obj::objEnemySpear,
                              obj::objEnemyKnight, obj::o_enemy_v2};

GameVariable v_myId("myId");
GameVariable v_iCreated("iCreated");
GameVariable v_object("object");
GameVariable v_heads("heads");
GameVariable v_snakeVar("snakeVar");

void SetUpStage() {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "firemode", "killall", "stage_camx", "stage_camy", "scorecap", "stage_id"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("time_room", 5);
    BenchGame_SetGlobal("playerx", 2000);
    BenchGame_SetGlobal("playery", 300);
}

float EnemyX(int i) { return 20 + float(i % 25) * 40; }
float EnemyY(int i) { return 40 + float(i / 25) * 64; }

CInstance* Make(int32_t object, float x, float y) { return Instance_CreateAtDepth(object, x, y, 0, nullptr, nullptr); }

std::vector<int32_t> CreateObjects() {
    std::vector<int32_t> ids;
    ids.reserve(260);
    for (int i = 0; i < 200; ++i) {
        Instance_CreateAtDepth(obj::obj_184, EnemyX(i) - 8, EnemyY(i) + 16, 100, nullptr, nullptr);
        ids.push_back(Make(kKinds[i % 10], EnemyX(i), EnemyY(i))->m_id);
    }
    // A full snake: the head and its twelve segments, none growing further.
    for (int i = 0; i <= 12; ++i) {
        CInstance* s = Make(obj::objEnemySnake, 300, 560);
        Var(s, v_myId) = i;
        Var(s, v_iCreated) = 1;
        Global(v_snakeVar)[i] = s->m_id;
        ids.push_back(s->m_id);
    }
    for (int i = 0; i < 20; ++i) ids.push_back(Make(obj::objEnemyIonFall, 40 + float(i) * 48, -40)->m_id);
    for (int i = 0; i < 10; ++i) ids.push_back(Make(obj::o_enemy_turret, 60 + float(i) * 96, 600)->m_id);
    for (int i = 0; i < 5; ++i) ids.push_back(Make(obj::o_enemy_spawn, 100 + float(i) * 160, 640)->m_id);
    for (int i = 0; i < 5; ++i) {
        CInstance* r = Make(obj::o_enemy_repair, 120 + float(i) * 160, 680);
        Var(r, v_object) = obj::o_block_1616;  // idle: the repair stays for the whole run
        Var(r, v_heads) = 1;
        ids.push_back(r->m_id);
    }
    return ids;
}


void BM_EnemyObjectsFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    const std::vector<int32_t> ids = CreateObjects();
    // Warm-up frames past the stage's first-time work: the first instances
    // of what the objects make, the collector's first cycles of each
    // generation and its remembered sets and lists growing to their steady
    // size; the counters then read steady frames.
    if (BenchGame_Run(state, [&] {
            for (int64_t i = 0; i < Bench_Size(1000, 5); ++i) {
                const int32_t lastId = Instance_GetLastId();
                BenchGame_StepAndDraw(ids);
                BenchGame_ClearMadeAfter(lastId);
            }
        })) {
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            const int32_t lastId = Instance_GetLastId();
            if (!BenchGame_Run(state, [&] { BenchGame_StepAndDraw(ids); })) break;
            ++frames;
            state.PauseTiming();
            heap.Exclude([&] { BenchGame_ClearMadeAfter(lastId); });
            state.ResumeTiming();
        }
        heap.Report(state, frames);
    }
    state.counters["goal_us"] = 2300;
    BenchGame_Stop();
}
BENCHMARK(BM_EnemyObjectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
