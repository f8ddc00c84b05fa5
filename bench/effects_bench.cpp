// The visual effects at run time. A stage frame with about 200 live effect
// instances (96 rain drops, 40 debris chips, 20 explosions with lights, 30
// damage numbers, 14 splashes) topped up to those counts each frame: goal
// under 0.4 ms of script work per frame on the recording device. And the
// glitch pass's script work per frame (bind, inputs, fifteen parameters):
// goal under 20 us.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/function_table.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room_frame.h"
#include "game/asset_ids.h"

namespace {

CValue Builtin(const char* name, std::initializer_list<CValue> values) {
    int32_t index = -1;
    Function_FindByName(name, &index);
    RValue args[8];
    int count = 0;
    for (const CValue& v : values) args[count++] = *v.raw();
    CValue result;
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), count, index, args);
    return result;
}

int32_t Count(int32_t object) { return Builtin("instance_number", {object}).toInt(); }

// Creates instances of the object until it has `wanted`, spread over the view.
void TopUp(int32_t object, int32_t wanted, int32_t* made) {
    const double left = Builtin("variable_global_get", {"view_x"}).real();
    const double top = Builtin("variable_global_get", {"view_y"}).real();
    for (int32_t have = Count(object); have < wanted; ++have, ++*made) {
        const double x = left + 16 + double((*made * 37) % 350);
        const double y = top + 16 + double((*made * 23) % 180);
        Builtin("instance_create_depth", {x, y, -400, object});
    }
}

// The start stage with only what every stage room holds (the controller, the
// glitch, the fader and the darkness): its layout's instances are removed, so
// the frame's work is the effects' and not the stage's.
void StartStage() {
    Run_SetNewRoom(rm::rm_stage_start);
    Run_FrameTick();
    for (int32_t id = 1; id <= Instance_GetLastId(); ++id) {
        CInstance* placed = Instance_Find(id);
        if (placed == nullptr) continue;
        const int32_t object = placed->m_objectIndex;
        if (object == obj::o_control || object == obj::objJexGlitch || object == obj::o_ui_black ||
            object == obj::o_fx_darkness)
            continue;
        Instance_Destroy(placed, placed, id, false, true);
    }
    Room_FreeDestroyedInstances();
    Run_FrameTick();
    for (const char* name : {"loading", "pause", "stop"}) BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("details", 5);
    BenchGame_SetGlobal("rain", 96);
}

void BM_EffectsFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    StartStage();
    CompiledScriptFunction rain = BenchGame_Script("scr_fx_rain");
    if (rain == nullptr) {
        state.SkipWithError("no scr_fx_rain");
        return;
    }
    for (int i = 0; i < 96; ++i) {
        CValue result = CValue::Adopt(rain(nullptr, nullptr, 0, nullptr));
    }
    int32_t made = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Run_FrameTick();
        state.PauseTiming();
        TopUp(obj::o_fx_parts, 40, &made);
        TopUp(obj::o_fx_explosion, 20, &made);
        TopUp(obj::o_dmgnum, 30, &made);
        TopUp(obj::o_fx_rainend, 14, &made);
        state.ResumeTiming();
        ++frames;
    }
    state.counters["instances"] = double(Count(obj::o_fx_rain) + Count(obj::o_fx_parts) + Count(obj::o_fx_explosion) +
                                         Count(obj::o_dmgnum) + Count(obj::o_fx_rainend));
    state.counters["per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_us"] = 400;
    BenchGame_Stop();
}
BENCHMARK(BM_EffectsFrame)->Iterations(Bench_Size(2000, 20))->Unit(benchmark::kMicrosecond);

void BM_GlitchPass(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    StartStage();
    CompiledScriptFunction activate = BenchGame_Script("JexGlitch_activate");
    CompiledScriptFunction config = BenchGame_Script("JexGlitch_config");
    if (activate == nullptr || config == nullptr) {
        state.SkipWithError("no glitch library");
        return;
    }
    CValue width = 384, height = 216;
    CValue values[15] = {0.002, 0.02, 0.1, 0.02, 0.02, 0, 0, 0, 0, 0.04, 0.002, 0.001, 0, 0.5, 512};
    const RValue sizeArgs[2] = {*width.raw(), *height.raw()};
    RValue configArgs[15];
    for (int i = 0; i < 15; ++i) configArgs[i] = *values[i].raw();
    int64_t passes = 0;
    for (auto _ : state) {
        CValue result = CValue::Adopt(activate(nullptr, nullptr, 2, sizeArgs));
        result = CValue::Adopt(config(nullptr, nullptr, 15, configArgs));
        Builtin("shader_reset", {});
        ++passes;
    }
    state.counters["per_pass"] =
        benchmark::Counter(double(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_us"] = 20;
    BenchGame_Stop();
}
BENCHMARK(BM_GlitchPass)->Iterations(Bench_Size(20000, 100))->Unit(benchmark::kMicrosecond);

}  // namespace
