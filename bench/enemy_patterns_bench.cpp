// The movement patterns of a stage's enemies: 200 enemies of mixed patterns
// (paced walkers, flyers, swimmers, waypoint and diagonal shuttles) moved by
// the movement dispatch with its aggro rules, one frame at a time (goal:
// under 0.5 ms per frame, no allocation per step).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// The movement kinds of the mix: walker, flyer, swimmer, waypoint shuttle,
// diagonal shuttle.
constexpr double kKinds[] = {0, 4, 46, 36, 53};

GameVariable v_kitype("kitype");
GameVariable v_walkIntSet("walkIntSet");
GameVariable v_grav("grav");
GameVariable v_waypoint_tx("waypoint_tx");
GameVariable v_waypoint_ty("waypoint_ty");
GameVariable v_aggro("aggro");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_mask_index("mask_index");

// Row-major grid, 25 to a row: x steps by 40 and y by 64. Enemy 27 is in column 2 of row 1, at
// (100, 104); the last of 200 is at (980, 488).
float EnemyX(int i) { return 20 + float(i % 25) * 40; }
float EnemyY(int i) { return 40 + float(i / 25) * 64; }

void SetUpStage() {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    // Written after the tick, so these values replace whatever the tick left in the same globals.
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "killall", "stage_camx", "stage_camy", "zdebug"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("time_room", 5);
    // Inside the enemies' grid (x 20 to 980, y 40 to 488), so enemies lie on all sides of this
    // point.
    BenchGame_SetGlobal("playerx", 500);
    BenchGame_SetGlobal("playery", 300);
}

std::vector<int32_t> CreateEnemies() {
    std::vector<int32_t> ids;
    ids.reserve(200);
    for (int i = 0; i < 200; ++i) {
        Instance_CreateAtDepth(obj::obj_184, EnemyX(i) - 8, EnemyY(i) + 16, 100, nullptr, nullptr);
        CInstance* e = Instance_CreateAtDepth(obj::objEnemyDummy, EnemyX(i), EnemyY(i), 0, nullptr, nullptr);
        // The five kinds come in turn, 40 enemies of each. As a row holds 25, each column has a
        // single kind: enemies 1, 26 and 51 are all kind 4.
        const double kind = kKinds[i % 5];
        Var(e, v_kitype) = kind;
        Var(e, v_walkIntSet) = 30;
        // Only kind 0 gets gravity; the other four start with none.
        Var(e, v_grav) = kind == 0 ? 1 : 0;
        Var(e, v_aggro) = 1;
        // The waypoint lies 24 pixels right of and below the enemy's own start, so each has its
        // own short path.
        Var(e, v_waypoint_tx) = EnemyX(i) + 24;
        Var(e, v_waypoint_ty) = EnemyY(i) + 24;
        Builtin(e, b_sprite_index) = spr::spr_block;
        Builtin(e, b_mask_index) = spr::spr_block;
        ids.push_back(e->m_id);
    }
    return ids;
}

void BM_EnemyPatternsFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction move = BenchGame_Script("scr_enemy_move");
    if (move == nullptr) {
        state.SkipWithError("no scr_enemy_move");
        BenchGame_Stop();
        return;
    }
    SetUpStage();
    const std::vector<int32_t> ids = CreateEnemies();
    // Calls the movement script directly, with the enemy as both self and other; no events or
    // frame tick run here. Ids are looked up on every pass, so an enemy that no longer exists is
    // skipped.
    auto frame = [&] {
        for (int32_t id : ids) {
            CInstance* e = Instance_Find(id);
            if (!e) continue;
            ZMObjectBase* self = e;
            ZMObjectBase* other = e;
            CValue result = CValue::Adopt(move(self, other, 0, nullptr));
        }
    };
    // Five untimed passes run before the heap meter exists, keeping first-pass allocations out of
    // its figures. If they fail, the timed loop is skipped but the game is still stopped below.
    if (BenchGame_Run(state, [&] {
            for (int i = 0; i < 5; ++i) frame();
        })) {
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            // A failed frame leaves the loop before it is counted.
            if (!BenchGame_Run(state, frame)) break;
            ++frames;
        }
        // Reported before the goal is set, because adding a counter can itself allocate.
        heap.Report(state, frames);
    }
    state.counters["goal_us"] = 500;
    BenchGame_Stop();
}
BENCHMARK(BM_EnemyPatternsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
