// The player's rules as the game calls them: an unshielded hit through
// scr_hpup (goal: under 1 µs per call beside its stand-ins) and a run of
// scr_balance with full gear and every skill (goal: under 20 µs per run).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_game.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "game/asset_ids.h"

namespace {

CompiledScriptFunction ScriptNamed(const char* name) {
    int32_t index = -1;
    if (!Function_FindByName(name, &index) || index < 100000) return nullptr;
    CScript* script = Script_GetByIndex(index - 100000);
    return script ? script->CompiledFunction() : nullptr;
}

CValue CallBuiltin(const char* name, std::initializer_list<CValue> args) {
    int32_t index = -1;
    CValue result;
    if (!Function_FindByName(name, &index)) return result;
    RValue block[8];
    int n = 0;
    for (const CValue& a : args) block[n++] = *a.raw();
    Code_CallBuiltinValues(nullptr, nullptr, result.raw(), n, index, block);
    return result;
}

void SetGlobal(const char* name, const CValue& value) { CallBuiltin("variable_global_set", {name, value}); }
CValue GetGlobal(const char* name) { return CallBuiltin("variable_global_get", {name}); }

bool StartInStage() {
    if (!BenchGame_Start()) return false;
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    return true;
}

void StopGame() {
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
}

void Call(CompiledScriptFunction script, const CValue& arg) {
    CValue result;
    ZMObjectBase* self = nullptr;
    ZMObjectBase* other = nullptr;
    RValue* args[1] = {const_cast<RValue*>(arg.raw())};
    script(self, other, result.raw(), arg.isUndefined() ? 0 : 1, args);
    benchmark::DoNotOptimize(result.raw());
}

void BM_UnshieldedHit(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction hpup = ScriptNamed("scr_hpup");
    for (const char* name : {"player_shield", "iframes", "highlight", "stage_camx", "stage_camy", "stage_end"})
        SetGlobal(name, 0);
    SetGlobal("armor", 20);
    SetGlobal("fx_numbers", 1);
    SetGlobal("player_oxygen", 100);
    SetGlobal("player_hpmax", 1e15);
    SetGlobal("player_hp", 1e15);
    const CValue hit = -1;
    for (auto _ : state) Call(hpup, hit);
    StopGame();
}
BENCHMARK(BM_UnshieldedHit)->Iterations(200000)->Unit(benchmark::kNanosecond);

// Every skill learned, gear of quality 3 in every row and fire mode 1.
void WearEverything() {
    CValue skill = GetGlobal("skill");
    for (int32_t i = 1; i <= 88; ++i) skill[i] = 1;
    SetGlobal("skill", skill);
    CValue inv = GetGlobal("invdata");
    const int32_t worn[][2] = {{1, 38}, {4, 39}, {2, 40}, {3, 41}, {6, 42}, {7, 43}, {8, 50}, {9, 51}, {10, 52}};
    for (const auto& w : worn) {
        CValue row = inv[w[0]];
        row[2] = w[1];
        row[4] = 3;
        inv[w[0]] = row;
    }
    SetGlobal("invdata", inv);
    SetGlobal("firemode", 1);
}

void BM_BalanceFullGearEverySkill(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    CompiledScriptFunction balance = ScriptNamed("scr_balance");
    WearEverything();
    const CValue none;
    for (auto _ : state) Call(balance, none);
    StopGame();
}
BENCHMARK(BM_BalanceFullGearEverySkill)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
