// The enemy attacks of a busy stage: 500 attacks of mixed kinds (basic,
// round and lance shots, laser mines with their trails, grenades and timed
// emitters) with 50 enemies in a room of 4,000 blocks, each attack running
// its Step and Draw events (goal: under 1 ms per frame, no heap growth per
// frame beyond the trails the mines leave).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/op_timer.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "game/asset_ids.h"

namespace {

constexpr int32_t kKinds[] = {obj::o_bulletred,    obj::o_bulletround, obj::o_bulletround2, obj::o_bulletlance,
                              obj::o_bulletlasmin, obj::o_grenade,     obj::o_grenade_blu,  obj::objAttackSpitfire,
                              obj::objAttackFire,  obj::objAttackBolt};

const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_speed("speed");
const BuiltinName b_gravity("gravity");
const BuiltinName b_image_speed("image_speed");

void SetUpStage() {
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "hardmode", "hardcore",
                             "firemode", "killall", "stage_camx", "stage_camy", "scorecap", "player_parry",
                             "player_cryo", "view_x", "view_y"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("view_xw", 100000);
    BenchGame_SetGlobal("view_yh", 100000);
    BenchGame_SetGlobal("dmg_bullet", 2);
    BenchGame_SetGlobal("playerx", -2000);
    BenchGame_SetGlobal("playery", -2000);
    // 4,000 blocks in 40 rows of 100, below the attacks.
    for (int i = 0; i < 4000; ++i)
        Instance_CreateAtDepth(obj::obj_184, float(i % 100) * 16, 900 + float(i / 100) * 16, 100, nullptr, nullptr);
    for (int i = 0; i < 50; ++i)
        Instance_CreateAtDepth(obj::obj_192, 20 + float(i) * 30, 820, 0, nullptr, nullptr);
}

// 500 attacks at rest in open air: shots creep, grenades hang, emitters hold
// their animation (not all of them last: see "attacks_live_end").
std::vector<int32_t> CreateAttacks() {
    std::vector<int32_t> ids;
    ids.reserve(500);
    for (int i = 0; i < 500; ++i) {
        const int32_t kind = kKinds[i % 10];
        CInstance* a = Instance_CreateAtDepth(kind, 20 + float(i % 50) * 30, 40 + float(i / 50) * 60, 0, nullptr,
                                              nullptr);
        Builtin(a, b_sprite_index) = spr::spr_attack_shot;
        Builtin(a, b_speed) = 0.0001;
        Builtin(a, b_gravity) = 0;
        if (kind == obj::objAttackSpitfire || kind == obj::objAttackFire || kind == obj::objAttackBolt)
            Builtin(a, b_image_speed) = 0;
        ids.push_back(a->m_id);
    }
    return ids;
}


void BM_EnemyAttacksFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    SetUpStage();
    const std::vector<int32_t> ids = CreateAttacks();
    if (BenchGame_Run(state, [&] { BenchGame_StepAndDraw(ids); })) {
        BenchOpTimer timer(state);  // before the meter: its buffer is not the frames'
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            if (!timer.Time([&] { return BenchGame_Run(state, [&] { BenchGame_StepAndDraw(ids); }); })) break;
            ++frames;
            // The mines' trails are effects of their own: clear them between
            // frames, untimed.
            heap.Exclude(Run_FrameTick);
        }
        timer.Report();
        heap.Report(state, frames);
        // The attacks still live after the timed frames: shots leave the
        // view the controller sets in the frames between, mines run out of
        // bounces and bolts end their animation, so fewer than 500 remain.
        int32_t live = 0;
        for (int32_t id : ids) live += BenchGame_LiveInstance(id) != nullptr;
        state.counters["attacks_live_end"] = live;
    }
    state.counters["goal_us"] = 1000;
    BenchGame_Stop();
}
BENCHMARK(BM_EnemyAttacksFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
