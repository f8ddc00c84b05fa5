// The game core per frame, on the generated game started without a window:
// the controller's Step event in a stage (goal under 0.1 ms, allocations a
// step counted), the terrain block pass drawing 5,000 blocks (goal under
// 1 ms, no heap growth per frame), and the freeze step of 2,000 instances.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {


// Starts the game headless, enters one of its rooms and runs a few frames
// in it. Each run of a benchmark starts the game and shuts it down at its
// end (outside the timing), so no benchmark finds another's game.
bool StartIn(int32_t room) {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(room);
    for (int i = 0; i < 5; ++i) Run_FrameTick();
    return Run_CurrentRoomIndex() == room;
}

ZMObjectBase* FirstInstance(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    return record && record->m_instances.first ? record->m_instances.first->instance : nullptr;
}

void BM_ControllerStep(benchmark::State& state) {
    if (!StartIn(rm::rm_stage_cave)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* control = FirstInstance(obj::o_control);
    const auto step = [&] { PerformEvent(control, control, obj::o_control, EVENT_STEP, EVENT_STEP_NORMAL); };
    // A few steps first: storage the first steps size.
    if (BenchGame_Run(state, [&] {
            for (int i = 0; i < 8; ++i) step();
        })) {
        const BenchHeapMeter meter;
        BenchGame_Run(state, [&] {
            for (auto _ : state) step();
        });
        meter.Report(state, state.iterations());
    }
    state.counters["goal_ms"] = 0.1;
    BenchGame_Stop();
}
BENCHMARK(BM_ControllerStep)->Unit(benchmark::kMicrosecond);

void BM_TerrainBlockPass(benchmark::State& state) {
    if (!StartIn(rm::rm_menu)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    ZMObjectBase* pass = nullptr;
    // The room's drawing flushes the vertex batch after each layer; without
    // it the batch would gather every pass's blocks and grow its storage.
    const auto draw = [&] {
        PerformEvent(pass, pass, obj::o_control_blocks, EVENT_DRAW, EVENT_DRAW_NORMAL);
        VertexBuilder_Flush();
    };
    const bool ready = BenchGame_Run(state, [&] {
        pass = Instance_CreateAtDepth(obj::o_control_blocks, 0, 0, 0, nullptr, nullptr);
        constexpr int kBlocks = 5000;
        for (int i = 0; i < kBlocks; ++i) {
            ZMObjectBase* block = Instance_CreateAtDepth(obj::obj_184, float(i % 100) * 16, float(i / 100) * 16,
                                                         i % 7, nullptr, nullptr);
            BenchGame_SetVar(block, "oov", i % 3 == 0 ? 1 : 0);
            BenchGame_SetVar(block, "move", 0);
            BenchGame_SetVar(block, "sprite", spr::spr_block);
            BenchGame_SetVar(block, "imm", 0);
        }
        // The first pass sizes the grid and the engine's reusable storage.
        draw();
        draw();
    });
    if (ready) {
        const BenchHeapMeter meter;
        BenchGame_Run(state, [&] {
            for (auto _ : state) draw();
        });
        meter.Report(state, state.iterations());
    }
    state.counters["goal_ms"] = 1;
    BenchGame_Stop();
}
BENCHMARK(BM_TerrainBlockPass)->Unit(benchmark::kMillisecond);

// The freeze step of 2,000 moving instances in one frame, the world running
// (the per-step cost of every enemy, bullet and effect that calls it).
void BM_StopHandling2000(benchmark::State& state) {
    if (!StartIn(rm::rm_menu)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    int32_t index = -1;
    CScript* init = Function_FindByName("scr_stop_init", &index) ? Script_GetByIndex(index - 100000) : nullptr;
    CScript* step = Function_FindByName("scr_stop_handling", &index) ? Script_GetByIndex(index - 100000) : nullptr;
    if (!init || !step) {
        state.SkipWithError("no freeze scripts");
        BenchGame_Stop();
        return;
    }
    std::vector<ZMObjectBase*> movers;
    const auto frame = [&] {
        for (ZMObjectBase* mover : movers) {
            CValue result = CValue::Adopt(step->CompiledFunction()(mover, mover, 0, nullptr));
        }
    };
    const bool ready = BenchGame_Run(state, [&] {
        for (int i = 0; i < 2000; ++i) {
            ZMObjectBase* mover = Instance_CreateAtDepth(obj::o_empty, float(i), 0, 0, nullptr, nullptr);
            CValue result = CValue::Adopt(init->CompiledFunction()(mover, mover, 0, nullptr));
            movers.push_back(mover);
        }
        frame();
    });
    if (ready) {
        const BenchHeapMeter meter;
        BenchGame_Run(state, [&] {
            for (auto _ : state) frame();
        });
        meter.Report(state, state.iterations());
    }
    BenchGame_Stop();
}
BENCHMARK(BM_StopHandling2000)->Unit(benchmark::kMicrosecond);

}  // namespace
