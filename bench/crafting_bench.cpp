// The crafting scripts on the generated game: the skill rule (goal: under
// 1 µs per call), a store that recycles (goal: under 3 µs), and one frame of
// the storage screen with its 81 cells and tooltip, of the artifact printer
// and of the constructor page (goal: under 100 µs each), with the engine
// heap's allocations per frame reported beside them.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/op_timer.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

bool StartInStage(benchmark::State& state) {
    if (BenchGame_Start()) {
        Run_SetNewRoom(rm::rm_stage_cave);
        Run_FrameTick();
        if (Run_CurrentRoomIndex() == rm::rm_stage_cave) return true;
    }
    state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
    return false;
}

void SetStorage(int32_t item, double count, double quality) {
    CValue storage = BenchGame_GetGlobal("player_storage");
    CValue row = storage[item];
    row[0] = count;
    row[1] = quality;
    storage[item] = row;
    BenchGame_SetGlobal("player_storage", storage);
}

void BM_SkillStatus(benchmark::State& state) {
    if (!StartInStage(state)) return;
    CompiledScriptFunction status = BenchGame_Script("scr_skill_get_status");
    ZMObjectBase* control = BenchGame_Controller();
    BenchGame_SetGlobal("player_skillpoints", 3);
    BenchGame_Run(state, [&] {
        int32_t n = 0;
        for (auto _ : state) {
            n = n % 88 + 1;
            benchmark::DoNotOptimize(BenchGame_Call(status, control, {CValue(n)}).raw());
        }
    });
    BenchGame_Stop();
}
BENCHMARK(BM_SkillStatus)->Iterations(Bench_Size(50000, 20))->Unit(benchmark::kMicrosecond);

void BM_StoreWithRecycle(benchmark::State& state) {
    if (!StartInStage(state)) return;
    CompiledScriptFunction store = BenchGame_Script("scr_inv_store");
    // Three units of quality 1 in the row: the stored unit of quality 3 is
    // kept and the three old ones are recycled into energy.
    BenchGame_Run(state, [&] {
        SetStorage(25, 3, 1);
        const CValue stored = BenchGame_Call(store, nullptr, {CValue(25), CValue(3)});
        const CValue storage = BenchGame_GetGlobal("player_storage");
        const CValue row = storage[25];
        if (stored != 1 || row[0] != 1 || row[1] != 3) {
            state.SkipWithError("the store did not recycle the old units");
            return;
        }
        // The store alone is timed; the row is set up again untimed.
        BenchOpTimer timer(state);
        for (auto _ : state) {
            SetStorage(25, 3, 1);
            const CValue result = timer.Time([&] { return BenchGame_Call(store, nullptr, {CValue(25), CValue(3)}); });
            benchmark::DoNotOptimize(result.raw());
        }
        timer.Report();
    });
    BenchGame_Stop();
}
BENCHMARK(BM_StoreWithRecycle)->Iterations(Bench_Size(20000, 20))->UseManualTime()->Unit(benchmark::kMicrosecond);

// One page frame called `frames` times on `self`, timed per frame.
template <class Setup>
void PageFrames(benchmark::State& state, const char* script, Setup&& setup) {
    if (!StartInStage(state)) return;
    RecordingDrawScope device;
    CompiledScriptFunction page = BenchGame_Script(script);
    ZMObjectBase* self = setup();
    // Each draw ends its frame, as the game's frame does: the vertex buffers
    // it filled are filled again from the next one.
    const auto draw = [&] {
        BenchGame_Call(page, self);
        RecordingDrawScope::EndFrame();
    };
    for (int i = 0; i < 3; ++i) BenchGame_Run(state, draw);
    const BenchHeapMeter heap;
    int64_t frames = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            draw();
            ++frames;
        }
    });
    heap.Report(state, frames);
    state.counters["goal_us"] = 100;
    BenchGame_Stop();
}

void BM_StorageScreenFrame(benchmark::State& state) {
    PageFrames(state, "scrStoreDraw", [] {
        ZMObjectBase* store = Instance_CreateAtDepth(obj::o_stage_store, 480, 300, 0, nullptr, nullptr);
        for (int32_t id = 1; id <= 81; id += 2) SetStorage(id, id, id % 5);
        CValue names;
        names[1] = "INVENTORY";
        names[0] = "STORAGE";
        BenchGame_SetVar(store, "storeName", names);
        for (const char* text : {"txtTake", "txtStore", "txtClose", "txtEnergy", "itex2"}) BenchGame_SetVar(store, text, text);
        for (const char* name : {"storemode", "storeset", "ac_set", "storeCd", "iminc", "confirm2", "ridoCheck"})
            BenchGame_SetVar(store, name, 0);
        BenchGame_SetVar(store, "ac_wait", 10);
        BenchGame_SetVar(store, "display_h", 64);
        BenchGame_SetVar(store, "display_hMax", 64);
        BenchGame_SetVar(store, "storeReady", 1);
        BenchGame_SetVar(store, "hScale", 1);
        BenchGame_SetVar(store, "gridAlpha", 1);
        BenchGame_SetVar(store, "camReset", 1);
        BenchGame_SetVar(store, "ridoCon", 41);
        BenchGame_SetGlobal("rido", 41);
        BenchGame_SetGlobal("store_open", 1);
        return store;
    });
}
BENCHMARK(BM_StorageScreenFrame)->Iterations(Bench_Size(2000, 20))->Unit(benchmark::kMicrosecond);

void BM_PrinterFrame(benchmark::State& state) {
    PageFrames(state, "scrInvArtifacts", [] {
        BenchGame_SetGlobal("rido", 3);
        BenchGame_SetGlobal("player_energy", 5000);
        return BenchGame_Controller();
    });
}
BENCHMARK(BM_PrinterFrame)->Iterations(Bench_Size(5000, 20))->Unit(benchmark::kMicrosecond);

void BM_ConstructorFrame(benchmark::State& state) {
    PageFrames(state, "scrConstructorDraw", [] {
        BenchGame_SetGlobal("rido", 7);
        return BenchGame_Controller();
    });
}
BENCHMARK(BM_ConstructorFrame)->Iterations(Bench_Size(5000, 20))->Unit(benchmark::kMicrosecond);

}  // namespace
