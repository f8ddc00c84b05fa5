// A stage frame with its scenery: 8 parallax layers, 3 effect layers, 96
// rain drops and 150 decoration pieces (50 lit in view, 100 out of view),
// with the camera following a walking player. Goal: the frame's script work
// under 0.5 ms; the frame as measured here also holds the engine's own step
// and draw of the room.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/function_table.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"

namespace {

// Takes at most eight arguments; the longest call here passes four.
CValue Builtin_(const char* name, std::initializer_list<CValue> args) {
    int32_t index = -1;
    Function_FindByName(name, &index);
    RValue block[8];
    int argc = 0;
    for (const CValue& a : args) block[argc++] = *a.raw();
    CValue result;
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), argc, index, block);
    return result;
}

// The builtin takes x, y, depth and object in that order and returns an id, which Instance_Find
// turns into the pointer.
ZMObjectBase* Create(double x, double y, int32_t object) {
    return Instance_Find(Builtin_("instance_create_depth", {x, y, 0, object}).toInt());
}

// Makes the layer at depth 1000; the id it returns ties the background, offset and speed to it.
void AddLayer(const std::string& name, double x, double hspeed) {
    const CValue layer = Builtin_("layer_create", {1000, CValue(name.c_str())});
    Builtin_("layer_background_create", {layer, spr::spr_block});
    Builtin_("layer_x", {layer, x});
    Builtin_("layer_hspeed", {layer, hspeed});
}

void Run(ZMObjectBase* self, const char* script) {
    CompiledScriptFunction function = BenchGame_Script(script);
    if (function == nullptr) return;
    CValue result;
    ZMObjectBase* other = self;
    result = CValue::Adopt(function(self, other, 0, nullptr));
}

void BM_SceneryStageFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    BenchGame_SetGlobal("rain", 96);
    Run_SetNewRoom(rm::rm_stage_start);
    Run_FrameTick();
    BenchGame_SetGlobal("loading", 0);
    BenchGame_SetGlobal("pause", 0);
    // Offsets run from 0 to 91 in steps of 13 and these layers stand still, while the three effect
    // layers move by 1 a step. All exist before the two init scripts run.
    for (int i = 0; i < 8; ++i) AddLayer("bg_layer" + std::to_string(i), 13.0 * i, 0);
    for (int i = 0; i < 3; ++i) AddLayer("bg_fx" + std::to_string(i), 0, 1);
    ZMObjectBase* backgrounds = Instance_Find(Builtin_("instance_find", {obj::o_control_backgrounds, 0}).toInt());
    ZMObjectBase* control = Instance_Find(Builtin_("instance_find", {obj::o_control, 0}).toInt());
    if (backgrounds == nullptr || control == nullptr) {
        state.SkipWithError("no controllers");
        BenchGame_Stop();
        return;
    }
    Run(backgrounds, "scr_parallax_init");
    Run(control, "scr_bgfxspd_init");
    ZMObjectBase* player = Create(500, 400, obj::o_player);
    BenchGame_SetGlobal("view_follow", obj::o_player);
    BenchGame_SetGlobal("playery", 400);
    // Ten columns and five rows, 24 apart: i = 37 lands at x 320 + 7 * 24 = 488, y 300 + 3 * 24 =
    // 372.
    for (int i = 0; i < 50; ++i) Create(320 + (i % 10) * 24, 300 + (i / 10) * 24, obj::o_deko_lights_red);
    // These run left from x -2000 to -2792, far from the player's path.
    for (int i = 0; i < 100; ++i) Create(-2000 - i * 8, 100, obj::o_deko_screen);
    for (int i = 0; i < 61; ++i) Run_FrameTick();  // the rain fill comes on the 61st step
    const BuiltinName bx("x");
    int64_t frames = 0;
    for (auto _ : state) {
        // Walks one pixel a frame from 300 to 699, then jumps back: frame 399 gives 699, frame 400
        // gives 300.
        const double x = 300 + double(frames % 400);
        Builtin(player, bx) = x;
        // The global is kept equal to the instance's x, and both are set before the tick so that
        // the frame works with the new position.
        BenchGame_SetGlobal("playerx", x);
        Run_FrameTick();
        ++frames;
    }
    // The inverted rate is seconds per frame: 2000 frames in one second show as 0.0005.
    state.counters["per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    BenchGame_SetGlobal("rain", 0);
    BenchGame_Stop();
}
// The count is fixed, so the walk is the same each run: 2000 frames cover the 400-pixel path five
// times, 20 frames only x 300 to 319.
BENCHMARK(BM_SceneryStageFrame)->Iterations(Bench_Size(2000, 20))->Unit(benchmark::kMicrosecond);

}  // namespace
