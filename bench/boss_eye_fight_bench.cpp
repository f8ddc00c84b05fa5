// The eye boss fight: the eye at a quarter of its hit points in hard mode
// (five-shot volleys, reinforcements up to their bound), four gun
// emplacements patrolling and firing and six shield pieces circling it; per
// frame the eye's Draw (with the core's step inside it), every tenth frame
// its attack tick, and every gun's and shield's Draw (goal: under 0.15 ms per
// frame beside the core's step, no allocation per frame beyond the shots the
// fight creates). Every 600 frames, untimed, the shots are cleared and one
// frame of the room runs to free them.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

constexpr double kEyeX = 320, kEyeY = 150;
constexpr int kClearEvery = 600;

GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_dinc("dinc");
const BuiltinName b_image_xscale("image_xscale");

struct Fight {
    ZMObjectBase* eye = nullptr;
    std::vector<ZMObjectBase*> parts;  // guns and shields
};

Fight SetUpFight() {
    Fight fight;
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("hardmode", 1);
    BenchGame_SetGlobal("playerx", kEyeX + 40);
    BenchGame_SetGlobal("playery", kEyeY + 150);
    fight.eye = BenchGame_Make(obj::o_enemy_eyeboss, kEyeX, kEyeY);
    Var(fight.eye, v_hp) = Var(fight.eye, v_hpmax).get() * CValue(0.25);
    for (int i = 0; i < 4; ++i) {
        ZMObjectBase* gun = BenchGame_Make(obj::o_enemy_eyeboss_las, 160 + 80 * i, 60);
        Builtin(gun, b_image_xscale) = i < 2 ? 1 : -1;
        fight.parts.push_back(gun);
    }
    for (int i = 0; i < 6; ++i) {
        ZMObjectBase* shield = BenchGame_Make(obj::o_enemy_eyeboss_shield, kEyeX, kEyeY);
        Var(shield, v_dinc) = 60 * i;
        Builtin(shield, b_image_xscale) = i % 2 ? -1 : 1;
        fight.parts.push_back(shield);
    }
    return fight;
}

void ClearShots(ZMObjectBase* self) {
    for (int32_t object : {obj::obj_494, obj::obj_495, obj::o_attack_circle})
        Instance_Destroy(self, self, object, true, false);
}

void BM_EyeFightObjectEvents(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_cave)) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        BenchGame_Stop();
        return;
    }
    Fight fight;
    int64_t frame = 0;
    auto one = [&] {
        ++frame;
        Event_Perform(fight.eye, fight.eye, EVENT_DRAW, EVENT_DRAW_NORMAL);
        if (frame % 10 == 0) Event_Perform(fight.eye, fight.eye, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        for (ZMObjectBase* part : fight.parts) Event_Perform(part, part, EVENT_DRAW, EVENT_DRAW_NORMAL);
    };
    if (BenchGame_Run(state, [&] {
            fight = SetUpFight();
            for (int i = 0; i < 300; ++i) one();
        })) {
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            if (!BenchGame_Run(state, one)) break;
            ++frames;
            if (frames % kClearEvery == 0) {
                state.PauseTiming();
                heap.Exclude([&] {
                    ClearShots(fight.eye);
                    Run_FrameTick();
                });
                state.ResumeTiming();
            }
        }
        heap.Report(state, frames);
        state.counters["shots"] = double(Instance_Number(obj::obj_494));
        state.counters["reinforcements"] = double(Instance_Number(obj::obj_501));
    }
    state.counters["goal_us"] = 150;
    BenchGame_Stop();
}
BENCHMARK(BM_EyeFightObjectEvents)->Unit(benchmark::kMicrosecond);

}  // namespace
