// The controller's input step with a virtual pad attached (keys, mouse and
// pad sampled, the input globals made and the menu cursor moved), goal under
// 15 µs per step with no heap allocation per step; and one draw of the
// keyboard remap page (16 rows) on the recording device, goal under 60 µs.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/input_events.h"
#include "engine/input/io_messages.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "platform/gamepad/pad_system.h"

namespace {

// Runs a script as the controller with one number argument (or none).
void CallAs(ZMObjectBase* self, CompiledScriptFunction script, const double* argument) {
    CValue result;
    CValue value(argument ? *argument : 0.0);
    result = CValue::Adopt(script(self, self, argument ? 1 : 0, value.raw()));
}

void BM_ControlsStep(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    const int32_t pad = (PadSystem_Started() || PadSystem_Start()) ? PadSystem_AttachVirtual(true, 6, 16, 0) : -1;
    Joystick_Detect();
    Gamepad_Rescan();
    Run_SetNewRoom(rm::rm_menu);
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    ZMObjectBase* control = BenchGame_Controller();
    CompiledScriptFunction step = BenchGame_Script("scr_controls");
    if (control == nullptr || step == nullptr) {
        state.SkipWithError("no controller");
        return;
    }
    BenchGame_SetGlobal("mouselock", 0);
    BenchGame_SetGlobal("rido", 1);
    if (pad >= 0) PadSystem_SetVirtualAxis(pad, 2, 20000);
    IO_OnKeyDown(40, 0, false);
    Run_FrameTick();
    int64_t steps = 0;
    BenchHeapMeter meter;
    const bool ran = BenchGame_Run(state, [&] {
        for (auto _ : state) {
            CallAs(control, step, nullptr);
            ++steps;
        }
    });
    if (ran) meter.Report(state, steps);
    state.counters["goal_us"] = 15;
    state.counters["pad"] = pad >= 0 ? 1 : 0;
    IO_OnKeyUp(40, 0);
    if (pad >= 0) PadSystem_DetachVirtual(pad);
    BenchGame_Stop();
}
BENCHMARK(BM_ControlsStep)->Unit(benchmark::kMicrosecond);

void BM_RemapPageDraw(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    Run_SetNewRoom(rm::rm_menu);
    Run_FrameTick();
    ZMObjectBase* control = BenchGame_Controller();
    CompiledScriptFunction page = BenchGame_Script("scr_control_remap");
    if (control == nullptr || page == nullptr) {
        state.SkipWithError("no controller");
        return;
    }
    RecordingDrawScope device;
    if (!device.ok) {
        state.SkipWithError("no recording device");
        return;
    }
    BenchGame_SetGlobal("rido", 5);
    BenchGame_SetGlobal("view_xw2", 192);
    BenchGame_SetGlobal("view_yh2", 108);
    const double keyboard = 0;
    int64_t draws = 0;
    BenchHeapMeter meter;
    const bool ran = BenchGame_Run(state, [&] {
        for (auto _ : state) {
            CallAs(control, page, &keyboard);
            // The frame ends as the game's does: the vertex buffers this draw
            // filled are filled again from the next one.
            RecordingDrawScope::EndFrame();
            ++draws;
        }
    });
    if (ran) meter.Report(state, draws);
    state.counters["goal_us"] = 60;
    BenchGame_Stop();
}
BENCHMARK(BM_RemapPageDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
