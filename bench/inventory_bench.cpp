// The inventory's slot operations on the generated game: one unit added to a
// nearly full bag and taken back (goal: under 2 µs per add, the add alone
// timed), counting an item over the bag and the storage (goal: under 2 µs),
// and sorting a full bag by each of the six orders (goal: under 20 µs per sort).
//
// The add writes a debug line to standard output every time. To a terminal or
// a pipe each line is a write(2) of its own, out of the process when the add
// returns (about a microsecond on a virtual machine, as much as the add's
// other work); to a file or the null device the lines are gathered. Run the
// program with standard output to a file (the report through --benchmark_out)
// to time the add as a game writing to a log pays it, to a pipe to time it as
// a game watched from a console pays it.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/op_timer.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

bool StartInStage() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    return Run_CurrentRoomIndex() == rm::rm_stage_cave;
}

// Bag rows 11-34 hold stacks of different items and qualities; row 35 is free.
void FillBag() {
    CValue grid = BenchGame_GetGlobal("invdata");
    for (int32_t row = 11; row <= 34; ++row) {
        CValue line = grid[row];
        line[2] = 1 + (row * 7) % 60;
        line[3] = 1 + (row * 13) % 50;
        line[4] = row % 5;
        grid[row] = line;
    }
    BenchGame_SetGlobal("invdata", grid);
}

void BM_AddToANearlyFullBag(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction add = BenchGame_Script("scr_inv_add");
    CompiledScriptFunction remove = BenchGame_Script("scr_inv_delete_slot");
    FillBag();
    // The add alone is timed; the take-back runs untimed.
    BenchOpTimer timer(state);
    BenchGame_Run(state, [&] {
        const CValue first = BenchGame_Call(add, nullptr, {CValue(79), CValue(3)});
        if (first != 35) {
            state.SkipWithError("the add did not take the free bag row");
            return;
        }
        BenchGame_Call(remove, nullptr, {first});
        for (auto _ : state) {
            const CValue row = timer.Time([&] { return BenchGame_Call(add, nullptr, {CValue(79), CValue(3)}); });
            BenchGame_Call(remove, nullptr, {row});
        }
    });
    timer.Report();
    BenchGame_Stop();
}
BENCHMARK(BM_AddToANearlyFullBag)->Iterations(Bench_Size(20000, 20))->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CountWithTheStorage(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction amount = BenchGame_Script("scr_inv_get_amount");
    FillBag();
    BenchGame_Run(state, [&] {
        for (auto _ : state) benchmark::DoNotOptimize(BenchGame_Call(amount, nullptr, {CValue(15), CValue(1)}).raw());
    });
    BenchGame_Stop();
}
BENCHMARK(BM_CountWithTheStorage)->Iterations(Bench_Size(50000, 50))->Unit(benchmark::kMicrosecond);

void BM_SortAFullBag(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction sort = BenchGame_Script("scrInvSort");
    ZMObjectBase* control = BenchGame_Controller();
    FillBag();
    const CValue type = static_cast<double>(state.range(0));
    BenchGame_Run(state, [&] {
        for (auto _ : state) BenchGame_Call(sort, control, {type});
    });
    BenchGame_Stop();
}
BENCHMARK(BM_SortAFullBag)->DenseRange(0, 5)->Iterations(Bench_Size(5000, 5))->Unit(benchmark::kMicrosecond);

}  // namespace
