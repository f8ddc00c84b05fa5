// The Draw events of the player, its upper body and its front layer with every overlay on:
// shield with its hum and bubble, anchor ring and tether, hoverboard and its light, poison and
// burn, jetpack flame and pointer, beginner pointer, helmet. Goal: script work under 30 µs per
// frame, no heap allocation per frame.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// Times the Draw events of three instances inside a game started for the purpose. The setup enters
// a stage, ticks it, finds the instances and then writes globals and instance variables that the
// Draw scripts are to read. From there on no engine tick runs: a lambda resets a few values and
// performs the three events directly, so step code does not undo the setup. The lambda serves both
// the warm-up and the timed loop, with the heap meter built between them.
GameVariable v_hoverboard("hoverboard");
GameVariable v_ground("ground");
GameVariable v_invdata("invdata");
GameVariable v_skill("skill");
GameVariable v_shield("shield");

// Takes the head of the object's instance list. The result is null when the index has no record or
// the object has no instance, so callers test it before use.
ZMObjectBase* First(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    return record && record->m_instances.first ? record->m_instances.first->instance : nullptr;
}

void BM_PlayerDrawFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    Run_SetNewRoom(rm::rm_stage_start);
    Run_FrameTick();
    BenchGame_SetGlobal("mouselock", 0);
    BenchGame_SetGlobal("loading", 0);
    // These ticks come before the instance pointers are taken, and none follows, so the raw
    // pointers are not held across a frame.
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    ZMObjectBase* player = First(obj::o_player);
    ZMObjectBase* top = First(obj::o_player_top);
    ZMObjectBase* front = First(obj::o_player_front);
    if (player == nullptr || top == nullptr || front == nullptr) {
        state.SkipWithError("no player");
        return;
    }
    const BuiltinName b_x("x");
    const BuiltinName b_y("y");
    // Read once, as the spot to which each frame returns the player; the three extra instances are
    // placed relative to it.
    const float x = float(Builtin(player, b_x).get().real());
    const float y = float(Builtin(player, b_y).get().real());
    Instance_CreateAtDepth(obj::obj_47, x + 30, y + 10, 0, nullptr, nullptr);
    Instance_CreateAtDepth(obj::o_stage_exit, x + 300, y, 0, nullptr, nullptr);
    Instance_CreateAtDepth(obj::obj_294, x - 200, y, 0, nullptr, nullptr);
    for (const char* name : {"pause", "stop", "inventory", "scorecap", "player_usable", "terminal", "stage_camx",
                             "stage_camy", "hardmode", "zdebug", "iOnline"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("player_shield", 1);
    BenchGame_SetGlobal("player_psi", 100);
    BenchGame_SetGlobal("move_block", 1);
    BenchGame_SetGlobal("player_poison", 5);
    BenchGame_SetGlobal("player_burn", 5);
    BenchGame_SetGlobal("jetpack", 1);
    BenchGame_SetGlobal("jetpack_time", 10);
    BenchGame_SetGlobal("noob", 2);
    BenchGame_SetGlobal("player_karma", 4);
    Var(player, v_hoverboard) = 1;
    Global(v_skill)[33] = 1;
    {
        // The row is taken out, changed and stored back, so the global gets the new value whether
        // or not `head` shares its array.
        CValue head = Global(v_invdata)[1].get();
        head[2] = 20;
        Global(v_invdata)[1] = head;
    }
    // Position, ground and shield are put back before each draw, so a change the scripts make to
    // them in one frame does not add up over the run.
    auto frame = [&] {
        Builtin(player, b_x) = x;
        Builtin(player, b_y) = y;
        Var(player, v_ground) = 0;
        Var(front, v_shield) = 0;
        PerformEvent(player, player, obj::o_player, EVENT_DRAW, EVENT_DRAW_NORMAL);
        PerformEvent(top, top, obj::o_player_top, EVENT_DRAW, EVENT_DRAW_NORMAL);
        PerformEvent(front, front, obj::o_player_front, EVENT_DRAW, EVENT_DRAW_NORMAL);
    };
    int64_t frames = 0;
    const bool ran = BenchGame_Run(state, [&] {
        // A hundred untimed frames take the first-use costs, such as buffers growing, before the
        // meter exists; its report then covers the timed frames.
        for (int i = 0; i < 100; ++i) frame();
        const BenchHeapMeter meter;
        for (auto _ : state) {
            frame();
            ++frames;
        }
        meter.Report(state, frames);
    });
    // A fixed figure to read beside the measured time; nothing here compares the two.
    if (ran) state.counters["goal_us"] = 30;
    BenchGame_Stop();
}
BENCHMARK(BM_PlayerDrawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
