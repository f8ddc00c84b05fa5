// The player's weapons: 500 live shots of mixed kinds among 200 stand-in
// enemies, each running its flight step (goal: under 1 ms per frame, no heap
// growth per frame), and auto aim's choice among 200 enemies inside its
// circle (goal: under 0.1 ms per frame): the target choice around the
// player's aim centre and the turn of the aim towards it.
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

namespace {

constexpr int32_t kShots[] = {obj::o_bullet,        obj::o_bullet_homing, obj::o_bullet_bounce, obj::o_bullet_sniper,
                              obj::o_bullet_spread, obj::o_bullet_grenade, obj::o_bullet_shotgun, obj::o_bullet_charge};

const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_mask_index("mask_index");

void SetUpStage() {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "stoptime", "details",
                             "fx_numbers", "stage_camx", "stage_camy", "scorecap", "edit"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("timelapse", 1);  // no shot expires while the benchmark runs
    BenchGame_SetGlobal("firemode", 0);
    BenchGame_SetGlobal("view_x", -10000);
    BenchGame_SetGlobal("view_y", -10000);
    BenchGame_SetGlobal("view_xw", 10000);
    BenchGame_SetGlobal("view_yh", 10000);
    BenchGame_SetGlobal("aimDir", 990);
    BenchGame_SetGlobal("autoAimRange", 160);
    BenchGame_SetGlobal("autoAim", 1);
}

std::vector<int32_t> CreateEnemies(float cx, float cy, float spacing) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 200; ++i) {
        CInstance* e = Instance_CreateAtDepth(obj::objEnemyDummy, cx + float(i % 20 - 10) * spacing,
                                              cy + float(i / 20 - 5) * spacing, 0, nullptr, nullptr);
        Builtin(e, b_sprite_index) = spr::spr_block;
        Builtin(e, b_mask_index) = spr::spr_block;
        ids.push_back(e->m_id);
    }
    return ids;
}

// Shots in the gaps between the enemies (40 px apart), so they fly without resting.
std::vector<int32_t> CreateShots() {
    std::vector<int32_t> ids;
    for (int i = 0; i < 500; ++i) {
        CInstance* s = Instance_CreateAtDepth(kShots[i % 8], 400 + float(i % 25) * 40 + 28, 300 + float(i / 25) * 20 + 28,
                                              -400, nullptr, nullptr);
        ids.push_back(s->m_id);
    }
    return ids;
}

void StepShots(const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        if (CInstance* s = BenchGame_LiveInstance(id)) PerformEvent(s, s, s->m_objectIndex, EVENT_STEP, EVENT_STEP_NORMAL);
}

void BM_ShotsFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    CreateEnemies(800, 500, 40);
    const std::vector<int32_t> shots = CreateShots();
    if (BenchGame_Run(state, [&] {
            for (int i = 0; i < 5; ++i) StepShots(shots);
        })) {
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            if (!BenchGame_Run(state, [&] { StepShots(shots); })) break;
            ++frames;
        }
        heap.Report(state, frames);
    }
    int live = 0;
    for (int32_t id : shots) live += BenchGame_LiveInstance(id) != nullptr;
    state.counters["live_shots"] = live;
    state.counters["goal_us"] = 1000;
    BenchGame_Stop();
}
BENCHMARK(BM_ShotsFrame)->Unit(benchmark::kMicrosecond);

void BM_AutoAim(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    CreateEnemies(600, 400, 7);  // 140 x 70 px: every one inside the 160 px circle
    CInstance* holder = Instance_CreateAtDepth(obj::obj_737, 600, 418, 0, nullptr, nullptr);
    CompiledScriptFunction choose = BenchGame_Script("scrAutoAimPro");
    CompiledScriptFunction turn = BenchGame_Script("scrAutoAimLerp");
    if (!choose || !turn || !holder) {
        state.SkipWithError("no auto aim");
        BenchGame_Stop();
        return;
    }
    const auto aim = [&] {
        RValue args[2];
        RValue_InitReal(&args[0], 600);
        RValue_InitReal(&args[1], 400);
        ZMObjectBase* self = holder;
        ZMObjectBase* other = holder;
        CValue result = CValue::Adopt(choose(self, other, 2, args));
        result = CValue::Adopt(turn(self, other, 0, nullptr));
    };
    // The first choice makes the list and the collision list's storage the
    // later ones reuse.
    if (!BenchGame_Run(state, aim)) {
        BenchGame_Stop();
        return;
    }
    const BenchHeapMeter heap;
    int64_t calls = 0;
    for (auto _ : state) {
        if (!BenchGame_Run(state, aim)) break;
        ++calls;
    }
    heap.Report(state, calls);
    state.counters["goal_us"] = 100;
    BenchGame_Stop();
}
BENCHMARK(BM_AutoAim)->Unit(benchmark::kMicrosecond);

}  // namespace
