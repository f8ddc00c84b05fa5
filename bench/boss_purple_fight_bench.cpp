// The purple boss fight: the boss hunting the player with its four orbiting
// balls, a ring of shots in flight, both pillar rows standing, its bomb
// falling and its side-attack object out, the boss's movement script run once
// per frame (goal: under 0.1 ms per frame beside the core's step, no
// allocation per frame). A second run adds the core's enemy step around it.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

constexpr float kBossX = 500;
constexpr float kBossY = 300;
// Hunting calls before the boss would leave the hunt; the run restarts the
// hunt's clock before then so that every frame is a hunting frame.
constexpr int kHuntFrames = 500;

GameVariable v_phase("phase");
GameVariable v_iPhase("iPhase");
GameVariable v_iWait("iWait");
GameVariable v_iFire("iFire");
GameVariable v_iFireCd("iFireCd");
GameVariable v_phase_time("phase_time");
GameVariable v_canShoot("canShoot");
GameVariable v_grav("grav");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_image_index("image_index");

void Call(CompiledScriptFunction script, CInstance* instance) {
    ZMObjectBase* self = instance;
    ZMObjectBase* other = instance;
    CValue result = CValue::Adopt(script(self, other, 0, nullptr));
}

void SetPhase(CInstance* boss, double phase) {
    Var(boss, v_phase) = phase;
    Var(boss, v_iPhase) = phase;
}

// The boss as its Create leaves it (with its four balls), then one ring and both pillar rows fired
// through its own script, then the hunt with its bomb and side attack out.
CInstance* SetUpFight(CompiledScriptFunction purple) {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "killall", "stage_camx", "stage_camy", "zdebug", "stats_died"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("time_room", 5);
    BenchGame_SetGlobal("playerx", kBossX + 10);
    BenchGame_SetGlobal("playery", kBossY + 120);
    CInstance* boss = Instance_CreateAtDepth(obj::objBossPurple, kBossX, kBossY, 0, nullptr, nullptr);
    Var(boss, v_iWait) = 60;
    Var(boss, v_iFire) = 0;
    Var(boss, v_iFireCd) = 90;
    Var(boss, v_canShoot) = 0;
    Var(boss, v_grav) = 0;
    SetPhase(boss, 3);
    Builtin(boss, b_sprite_index) = spr::spr_505;
    Builtin(boss, b_image_index) = 6;
    Var(boss, v_iFire) = 3;
    Var(boss, v_iFireCd) = 0;
    Call(purple, boss);  // the ring and both pillar rows
    SetPhase(boss, 6);
    Instance_CreateAtDepth(obj::obj_33, kBossX, kBossY, 0, nullptr, nullptr);
    Instance_CreateAtDepth(obj::o_chainbomb, kBossX, kBossY + 32, 200, nullptr, nullptr);
    return boss;
}

void RunFight(benchmark::State& state, bool withCoreStep) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction purple = BenchGame_Script("scrEnemyMovePurple");
    CompiledScriptFunction step = BenchGame_Script("scr_enemy_step");
    if (purple == nullptr || step == nullptr) {
        state.SkipWithError("no scrEnemyMovePurple or scr_enemy_step");
        BenchGame_Stop();
        return;
    }
    CInstance* boss = nullptr;
    int frameInHunt = 0;
    auto frame = [&] {
        if (++frameInHunt == kHuntFrames) {
            frameInHunt = 0;
            Var(boss, v_phase_time) = 0;
        }
        Call(withCoreStep ? step : purple, boss);
    };
    if (BenchGame_Run(state, [&] {
            boss = SetUpFight(purple);
            for (int i = 0; i < 5; ++i) frame();
        })) {
        if (!(Var(boss, v_phase_time).get() > CValue(0))) {
            state.SkipWithError("the boss does not hunt");
            BenchGame_Stop();
            return;
        }
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            if (!BenchGame_Run(state, frame)) break;
            ++frames;
        }
        heap.Report(state, frames);
        state.counters["shots"] = double(Instance_Number(obj::obj_494));
        state.counters["pillars"] = double(Instance_Number(obj::objAttackPillar2));
    }
    // The goal is the boss's own script's; the run with the core's step has none.
    if (!withCoreStep) state.counters["goal_us"] = 100;
    BenchGame_Stop();
}

void BM_PurpleFightBossScript(benchmark::State& state) { RunFight(state, false); }
void BM_PurpleFightWithCoreStep(benchmark::State& state) { RunFight(state, true); }
BENCHMARK(BM_PurpleFightBossScript)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PurpleFightWithCoreStep)->Unit(benchmark::kMicrosecond);

}  // namespace
