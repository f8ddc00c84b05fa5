// The boss scripts: one frame of the Enigma fight (the head hunting, the body
// patrolling, their four saw blades, the head's two beams) (goal: under
// 0.1 ms per frame, no allocation per frame), and one beam traced over 290 px
// of open room, 37 samples (goal: under 10 us).
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_phase("phase");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_hpCatch("hpCatch");
GameVariable v_mySwingL("mySwingL");
GameVariable v_mySwingR("mySwingR");
GameVariable v_iPhase("iPhase");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_id("id");
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_mask_index("mask_index");

// The first argument alone decides the count: undefined means zero arguments, anything else means
// four. So Call(head, boss) passes none, and the laser call passes length, direction, x and y. The
// instance serves as both self and other.
CValue Call(CompiledScriptFunction script, ZMObjectBase* self, const CValue& a = CValue(), const CValue& b = CValue(),
            const CValue& c = CValue(), const CValue& d = CValue()) {
    ZMObjectBase* s = self;
    ZMObjectBase* o = self;
    const RValue args[4] = {*a.raw(), *b.raw(), *c.raw(), *d.raw()};
    return CValue::Adopt(script(s, o, a.isUndefined() ? 0 : 4, args));
}

// Gives the new instance the same block sprite and mask whichever object it is made from,
// overriding what its creation set.
ZMObjectBase* Blocked(int32_t object, double x, double y) {
    ZMObjectBase* i = BenchGame_Make(object, x, y);
    Builtin(i, b_sprite_index) = spr::spr_block;
    Builtin(i, b_mask_index) = spr::spr_block;
    return i;
}

// The owner keeps the blades' ids, not pointers to them. Both blades start at the same point.
void GiveBlades(ZMObjectBase* owner, double x, double y) {
    Var(owner, v_mySwingL) = Builtin(BenchGame_Make(obj::o_stage_spikes, x, y), b_id).get();
    Var(owner, v_mySwingR) = Builtin(BenchGame_Make(obj::o_stage_spikes, x, y), b_id).get();
}

// On failure the game is already stopped here, so the caller just returns. After true, the caller
// must call BenchGame_Stop on every path out.
bool Enter(benchmark::State& state) {
    if (!BenchGame_EnterStage(rm::rm_stage_ionFinale)) {
        state.SkipWithError(("cannot enter the temple in " + BenchGame_DataFilePath()).c_str());
        BenchGame_Stop();
        return false;
    }
    BenchGame_SetGlobal("playery", 500);
    BenchGame_SetGlobal("blink", 0.5);
    return true;
}

void BM_BossEnigmaFightFrame(benchmark::State& state) {
    if (!Enter(state)) return;
    CompiledScriptFunction head = BenchGame_Script("scrEnemyMoveEnigma");
    CompiledScriptFunction body = BenchGame_Script("scrEnemyMoveEnigmaBody");
    CompiledScriptFunction laser = BenchGame_Script("scrLaser");
    // Call invokes the pointer unchecked, so a missing script has to end the run here.
    if (!head || !body || !laser) {
        state.SkipWithError("missing boss scripts");
        BenchGame_Stop();
        return;
    }
    // A floor of 64 blocks, x from 0 to 1008, below both the head at y 399 and the body at y 520.
    for (double x = 0; x < 1024; x += 16) Blocked(obj::obj_184, x, 560);
    ZMObjectBase* boss = Blocked(obj::objBossEnigma, 504, 399);
    ZMObjectBase* part = Blocked(obj::objBossEnigmaBody, 504, 520);
    GiveBlades(boss, 504, 399);
    GiveBlades(part, 504, 520);
    // Hunting: hit once, above its first catch.
    Var(boss, v_phase) = 2;
    // With an hpmax of 1000 this gives hp 900 and hpCatch 800.
    Var(boss, v_hp) = Var(boss, v_hpmax).get() * CValue(0.9);
    Var(boss, v_hpCatch) = Var(boss, v_hpmax).get() * CValue(0.8);
    const CValue length(280);
    auto frame = [&] {
        Call(head, boss);
        Call(body, part);
        // Position and iPhase are read after the head's script has run, so the beams follow any
        // change it made this frame. With the head at 504, 399 they start at 480 and 528, y 411;
        // iPhase 0 gives direction 270, straight down.
        const CValue x = Builtin(boss, b_x).get();
        const CValue y = Builtin(boss, b_y).get() + CValue(12);
        const CValue direction = Var(boss, v_iPhase).get() + CValue(270);
        Call(laser, boss, length, direction, x - CValue(24), y);
        Call(laser, boss, length, direction, x + CValue(24), y);
    };
    // Five untimed frames come first; if they fail, nothing is timed.
    if (BenchGame_Run(state, [&] {
            for (int i = 0; i < 5; ++i) frame();
        })) {
        // Created after the warm-up, so that first-frame allocations stay out of the figures.
        BenchHeapMeter heap;
        int64_t frames = 0;
        for (auto _ : state) {
            // A failed frame leaves the loop before it is counted.
            if (!BenchGame_Run(state, frame)) break;
            ++frames;
        }
        heap.Report(state, frames);
    }
    // In microseconds, equal to 0.1 ms. It is only reported; nothing here compares the time with
    // it.
    state.counters["goal_us"] = 100;
    BenchGame_Stop();
}
BENCHMARK(BM_BossEnigmaFightFrame)->Unit(benchmark::kMicrosecond);

void BM_BossLaserTrace(benchmark::State& state) {
    if (!Enter(state)) return;
    CompiledScriptFunction laser = BenchGame_Script("scrLaser");
    if (!laser) {
        state.SkipWithError("no scrLaser");
        BenchGame_Stop();
        return;
    }
    // The beam starts at the emitter's own position and runs along direction 0, to the right, so
    // its full length would end at x 390. Unlike the fight, this run adds no floor blocks.
    ZMObjectBase* emitter = Blocked(obj::objEnemyDummy, 100, 100);
    const CValue length(290), direction(0), x0(100), y0(100);
    // Each call traces the same beam from the same constants, built once outside the timing.
    auto beam = [&] { Call(laser, emitter, length, direction, x0, y0); };
    if (BenchGame_Run(state, beam)) {
        BenchHeapMeter heap;
        int64_t calls = 0;
        for (auto _ : state) {
            if (!BenchGame_Run(state, beam)) break;
            ++calls;
        }
        heap.Report(state, calls);
    }
    state.counters["goal_us"] = 10;
    BenchGame_Stop();
}
BENCHMARK(BM_BossLaserTrace)->Unit(benchmark::kMicrosecond);

}  // namespace
