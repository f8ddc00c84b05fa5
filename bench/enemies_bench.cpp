// The enemies of a stage: 200 enemies of mixed kinds (standing-in movement)
// among 500 player shots, each running the common step with its damage test
// and the common draw (goal: under 2 ms per frame, no heap growth per frame;
// what the enemies make is cleared between frames), and the creation of 200
// enemies with their set-up (goal: under 4 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/value/gc.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// A mix of walkers, flyers, shooters and bosses.
constexpr int32_t kKinds[] = {obj::o_enemy_v1,     obj::o_enemy_v2,   obj::o_enemy_fly,  obj::o_enemy_bird,
                              obj::objEnemySmart,  obj::o_enemy_heavy, obj::o_enemy_spider, obj::o_enemy_glob,
                              obj::objEnemyKnight, obj::o_enemy_rotaboss};

const BuiltinName b_sprite_index("sprite_index");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");

void SetUpStage() {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "firemode", "killall", "stage_camx", "stage_camy", "scorecap"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("time_room", 5);
    BenchGame_SetGlobal("playerx", 2000);
    BenchGame_SetGlobal("playery", 300);
}

// Enemies in 8 rows of 25, each on a block; `rows` of 25 player shots between them.
float EnemyX(int i) { return 20 + float(i % 25) * 40; }
float EnemyY(int i) { return 40 + float(i / 25) * 64; }

std::vector<int32_t> CreateEnemies() {
    std::vector<int32_t> ids;
    ids.reserve(200);
    for (int i = 0; i < 200; ++i)
        ids.push_back(Instance_CreateAtDepth(kKinds[i % 10], EnemyX(i), EnemyY(i), 0, nullptr, nullptr)->m_id);
    return ids;
}

void SetUpTerrainAndShots() {
    for (int i = 0; i < 200; ++i) Instance_CreateAtDepth(obj::obj_184, EnemyX(i) - 8, EnemyY(i) + 16, 100, nullptr, nullptr);
    for (int i = 0; i < 500; ++i) {
        ZMObjectBase* shot = Instance_CreateAtDepth(obj::o_bullet_shotgun, EnemyX(i % 25) + 16, 8 + float(i / 25) * 28, 0,
                                                    nullptr, nullptr);
        Builtin(shot, b_sprite_index) = spr::spr_block;
    }
}

// The enemies of `ids` that live get their full health back: the shots wear
// one kind of them down over thousands of frames, and their deaths would
// change the row's population (and make their wrecks and effects) partway
// through a long run.
void RestoreHealth(const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        if (CInstance* enemy = BenchGame_LiveInstance(id)) Var(enemy, v_hp) = Var(enemy, v_hpmax).get();
}

void BM_EnemiesFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    SetUpTerrainAndShots();
    const std::vector<int32_t> ids = CreateEnemies();
    // Warm-up frames past the first time each kind of enemy shoots, flashes
    // and makes its effects (within about 750 frames): the first instance of
    // an object, the first text of a kind and the first growth of a table
    // are not the steady frame's.
    const auto frame = [&] {
        const int32_t lastId = Instance_GetLastId();
        BenchGame_StepAndDraw(ids);
        BenchGame_ClearMadeAfter(lastId);
        BenchGame_EndAudioFrame();
    };
    if (BenchGame_Run(state, [&] {
            for (int i = 0; i < 1000; ++i) frame();
        })) {
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            const int32_t lastId = Instance_GetLastId();
            if (!BenchGame_Run(state, [&] { BenchGame_StepAndDraw(ids); })) break;
            ++frames;
            state.PauseTiming();
            heap.Exclude([&] {
                BenchGame_ClearMadeAfter(lastId);
                RestoreHealth(ids);
                BenchGame_EndAudioFrame();
            });
            state.ResumeTiming();
        }
        heap.Report(state, frames);
    }
    state.counters["goal_us"] = 2000;
    BenchGame_Stop();
}
BENCHMARK(BM_EnemiesFrame)->Unit(benchmark::kMicrosecond);

void BM_EnemiesCreate(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    const int64_t collectionsBefore = GC_InFrameCollections();
    for (auto _ : state) {
        std::vector<int32_t> ids;
        const int32_t lastId = Instance_GetLastId();
        if (!BenchGame_Run(state, [&] { ids = CreateEnemies(); })) break;
        state.PauseTiming();
        for (int32_t id : ids)
            if (CInstance* e = Instance_Find(id)) Instance_DestroyOne(e);
        Run_FrameTick();
        // The shields and lights the bosses made outlive them: each batch
        // would leave its own behind for the next ones to work beside.
        BenchGame_ClearMadeAfter(lastId, false);
        state.ResumeTiming();
    }
    state.counters["goal_us"] = 4000;
    // Collections at safe points (in the creation or the frame after), per batch.
    state.counters["gc_safe_point"] = double(GC_InFrameCollections() - collectionsBefore) /
                                     double(std::max<int64_t>(state.iterations(), 1));
    BenchGame_Stop();
}
BENCHMARK(BM_EnemiesCreate)->Unit(benchmark::kMicrosecond);

}  // namespace
