// The shared per-step helpers of the game on a crowd: the freeze handling
// (when the game has it), the out-of-view test and the falling decision on
// 2,000 instances, called as compiled script-to-script calls. Goal: under
// 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/exception.h"
#include "engine/code/script_api.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"

namespace {

// Starts the game, enters a stage and puts the crowd into it, each set up
// for the freeze as the game's movers are (scr_stop_init in their Create);
// false when the game cannot load.
bool StartWithCrowd(std::vector<ZMObjectBase*>* crowd) {
    if (!BenchGame_Start()) return false;
    const CompiledScriptFunction stopInit = BenchGame_Script("scr_stop_init");
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();

    // Over the stage's floor: some inside the view, some falling.
    const BuiltinName spriteIndex("sprite_index");
    const BuiltinName vspeed("vspeed");
    int32_t createIndex = -1;
    Function_FindByName("instance_create_depth", &createIndex);
    for (int i = 0; i < 2000; ++i) {
        RValue args[4];
        RValue_InitReal(&args[0], (i * 37) % 1000);
        RValue_InitReal(&args[1], 100 + (i * 53) % 430);
        RValue_InitReal(&args[2], 0);
        RValue_InitReal(&args[3], obj::obj_192);
        CValue id;
        Code_CallBuiltinValues(nullptr, nullptr, id.raw(), 4, createIndex, args);
        ZMObjectBase* instance = Instance_Find(id.toInt());
        Builtin(instance, spriteIndex) = spr::spr_block;
        Builtin(instance, vspeed) = (i % 5) * 0.5;
        if (stopInit != nullptr) {
            CValue result = CValue::Adopt(stopInit(instance, instance, 0, nullptr));
        }
        crowd->push_back(instance);
    }
    return true;
}

void BM_StepHelpersOn2000Instances(benchmark::State& state) {
    std::vector<ZMObjectBase*> crowd;
    bool loaded = false;
    if (!BenchGame_Run(state, [&] { loaded = StartWithCrowd(&crowd); })) {
        BenchGame_Stop();
        return;
    }
    if (!loaded) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        BenchGame_Stop();
        return;
    }
    std::vector<CompiledScriptFunction> helpers;
    for (const char* name : {"scr_stop_handling", "scr_outofview", "scr_move_gravity"})
        if (CompiledScriptFunction f = BenchGame_Script(name)) helpers.push_back(f);
    state.SetLabel(std::to_string(helpers.size()) + " helpers");
    const auto frame = [&] {
        for (ZMObjectBase* instance : crowd) {
            for (CompiledScriptFunction helper : helpers) {
                CValue result;
                ZMObjectBase* self = instance;
                ZMObjectBase* other = instance;
                result = CValue::Adopt(helper(self, other, 0, nullptr));
                benchmark::DoNotOptimize(result.raw());
            }
        }
    };
    // One frame first: the freeze snapshot and any first-use storage.
    if (BenchGame_Run(state, frame)) {
        const BenchHeapMeter meter;
        BenchGame_Run(state, [&] {
            for (auto _ : state) frame();
        });
        meter.Report(state, state.iterations());
    }
    state.counters["goal_ms"] = 0.5;
    BenchGame_Stop();
}
// A fixed count of frames: the game starts once per run of the program.
BENCHMARK(BM_StepHelpersOn2000Instances)->Iterations(Bench_Size(200, 3))->Unit(benchmark::kMillisecond);

}  // namespace
