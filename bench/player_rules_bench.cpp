// The player's rules as the game calls them: an unshielded hit through
// scr_hpup (goal: under 1 µs per call beside its stand-ins) and a run of
// scr_balance with full gear and every skill (goal: under 20 µs per run).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

// Times two game scripts called straight through their function pointers, with no frame tick
// inside the timed loops. Both benchmarks enter the same stage first, and the start counts as
// failed if the game does not load or another room is current after the tick. They then set the
// globals the script is to find and call it through one shared helper. Globals carry over from one
// iteration to the next, so the values set up must last for the whole run.
bool StartInStage() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    return Run_CurrentRoomIndex() == rm::rm_stage_cave;
}

// An undefined `arg` stands for a call without arguments: the count passed is then 0. Self and
// other are null, so the script runs without an instance, and DoNotOptimize keeps the result in
// use.
void Call(CompiledScriptFunction script, const CValue& arg) {
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    const CValue result = CValue::Adopt(script(self, other, arg.isUndefined() ? 0 : 1, arg.raw()));
    benchmark::DoNotOptimize(result.raw());
}

void BM_UnshieldedHit(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction hpup = BenchGame_Script("scr_hpup");
    for (const char* name : {"player_shield", "iframes", "highlight", "stage_camx", "stage_camy", "stage_end"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("armor", 20);
    BenchGame_SetGlobal("fx_numbers", 1);
    BenchGame_SetGlobal("player_oxygen", 100);
    // Health must outlast the run: 200,000 hits of even a million each take only 2e11 from 1e15. A
    // double of this size still has steps of 0.125, so small hits are not rounded away.
    BenchGame_SetGlobal("player_hpmax", 1e15);
    BenchGame_SetGlobal("player_hp", 1e15);
    const CValue hit = -1;
    for (auto _ : state) Call(hpup, hit);
    BenchGame_Stop();
}
BENCHMARK(BM_UnshieldedHit)->Iterations(Bench_Size(200000, 200))->Unit(benchmark::kNanosecond);

// Every skill learned, gear of quality 3 in every row and fire mode 1.
void WearEverything() {
    CValue skill = BenchGame_GetGlobal("skill");
    for (int32_t i = 1; i <= 88; ++i) skill[i] = 1;
    BenchGame_SetGlobal("skill", skill);
    CValue inv = BenchGame_GetGlobal("invdata");
    // Pairs of a row and the value for its column 2: {4, 39} puts 39 into row 4.
    const int32_t worn[][2] = {{1, 38}, {4, 39}, {2, 40}, {3, 41}, {6, 42}, {7, 43}, {8, 50}, {9, 51}, {10, 52}};
    for (const auto& w : worn) {
        CValue row = inv[w[0]];
        row[2] = w[1];
        row[4] = 3;
        // Each level is written back in turn, the row into `inv` here and `inv` into the global
        // after the loop, so no change stays in a local copy.
        inv[w[0]] = row;
    }
    BenchGame_SetGlobal("invdata", inv);
    BenchGame_SetGlobal("firemode", 1);
}

void BM_BalanceFullGearEverySkill(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction balance = BenchGame_Script("scr_balance");
    WearEverything();
    const CValue none;
    for (auto _ : state) Call(balance, none);
    BenchGame_Stop();
}
BENCHMARK(BM_BalanceFullGearEverySkill)->Iterations(Bench_Size(20000, 20))->Unit(benchmark::kMicrosecond);

}  // namespace
