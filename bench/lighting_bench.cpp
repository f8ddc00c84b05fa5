// Lighting per frame on the generated game started without a window: the
// draws of 12 shadow-casting lights over 60 square casters (corner walk,
// facing tests and shadow quads; goal under 1 ms, no heap growth per frame)
// and 150 sprite lights pulsing and drawing (goal under 0.15 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/code/script_value.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

bool StartInStage() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_stage_cave);
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    return Run_CurrentRoomIndex() == rm::rm_stage_cave;
}

// The view as the camera keeps it, over the room's top-left corner.
void SetView() {
    BenchGame_SetGlobal("view_x", 0);
    BenchGame_SetGlobal("view_y", 0);
    BenchGame_SetGlobal("view_xw", 384);
    BenchGame_SetGlobal("view_yh", 216);
}

void BM_ShadowLightDraws(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    // Drawing into the light surfaces needs a device: the recording one.
    RecordingDrawScope device;
    BenchGame_SetGlobal("fx_shadows", 1);
    SetView();
    Instance_CreateAtDepth(obj::obj_uls_controller, 0, 0, 0, nullptr, nullptr);
    const int64_t casters = Bench_Size(60, 6);
    for (int64_t i = 0; i < casters; ++i)
        Instance_CreateAtDepth(obj::objLightCol, float(16 + (i % 10) * 36), float(20 + (i / 10) * 30), 0, nullptr,
                               nullptr);
    std::vector<ZMObjectBase*> lights;
    for (int i = 0; i < 12; ++i)
        lights.push_back(
            Instance_CreateAtDepth(obj::obj_uls_light, float(30 + (i % 6) * 60), float(40 + (i / 6) * 120), 0,
                                   nullptr, nullptr));
    for (ZMObjectBase* light : lights) PerformEvent(light, light, obj::obj_uls_light, EVENT_DRAW, EVENT_DRAW_NORMAL);
    const int64_t heapBefore = MemoryManager::HeapBytes();
    for (auto _ : state) {
        for (ZMObjectBase* light : lights) PerformEvent(light, light, obj::obj_uls_light, EVENT_DRAW, EVENT_DRAW_NORMAL);
        // The frame ends as the game's does: its vertex buffers are filled again from the next one.
        RecordingDrawScope::EndFrame();
    }
    state.counters["heap_growth_bytes"] = double(MemoryManager::HeapBytes() - heapBefore);
    state.counters["goal_ms"] = 1;
    BenchGame_Stop();
}
BENCHMARK(BM_ShadowLightDraws)->Unit(benchmark::kMillisecond);

void BM_SpriteLightPulse150(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    SetView();
    BenchGame_SetGlobal("stop", 0);
    BenchGame_SetGlobal("pause", 0);
    BenchGame_SetGlobal("loading", 0);
    const BuiltinName spriteIndex("sprite_index");
    std::vector<ZMObjectBase*> lights;
    for (int i = 0; i < 150; ++i) {
        ZMObjectBase* light =
            Instance_CreateAtDepth(obj::o_fx_light, float((i * 37) % 384), float((i * 53) % 216), -38500, nullptr, nullptr);
        BenchGame_SetVar(light, "oiv", 0);
        Builtin(light, spriteIndex) = spr::spr_1442;
        lights.push_back(light);
    }
    for (auto _ : state) {
        for (ZMObjectBase* light : lights) PerformEvent(light, light, obj::o_fx_light, EVENT_DRAW, EVENT_DRAW_NORMAL);
        RecordingDrawScope::EndFrame();
    }
    state.counters["goal_ms"] = 0.15;
    BenchGame_Stop();
}
BENCHMARK(BM_SpriteLightPulse150)->Unit(benchmark::kMicrosecond);

}  // namespace
