// One frame of the player's companions in a stage of 4,000 terrain blocks: a
// drone and a sentinel in Begin Step, three defenders in Step and all five
// drawn, the sentinel healing a hurt, idle player (goal: under 20 µs per
// frame, no heap growth per frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "game/asset_ids.h"

namespace {

// Measures a whole frame of scripted objects by sending their events straight to PerformEvent
// instead of ticking the engine. Setup fills a room with blocks, sets the globals and builds a
// list pairing each instance with its object and step subtype. A lambda walks that list once for
// steps and once for draws; it serves both the untimed warm-up and the timed loop.
struct Companion {
    ZMObjectBase* instance;
    int32_t object;
    int32_t stepSubtype;
};

void BM_CompanionsFrame(benchmark::State& state) {
    if (!BenchGame_Start()) {
        state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
        return;
    }
    Run_SetNewRoom(rm::rm_stage_cave);
    Run_FrameTick();
    // A grid of 100 columns by 40 rows, 16 apart; the integer division picks the row, so block 250
    // lands at x 800, y 32.
    for (int i = 0; i < 4000; ++i)
        Instance_CreateAtDepth(obj::obj_184, float(i % 100) * 16, float(i / 100) * 16, 100, nullptr, nullptr);
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "inDanger", "player_hspeed",
                             "player_vspeed", "hardmode", "firemode", "move_switch_hold"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("player_exists", 1);
    BenchGame_SetGlobal("blink", 1);
    BenchGame_SetGlobal("look_dir", 0);
    BenchGame_SetGlobal("playerx", 500);
    BenchGame_SetGlobal("playery", 300);
    // With health at 1, a maximum this large keeps the player hurt however long the run heals.
    BenchGame_SetGlobal("player_hpmax", 1e15);
    BenchGame_SetGlobal("player_hp", 1);
    std::vector<Companion> companions = {
        {Instance_CreateAtDepth(obj::o_player_drone, 480, 270, 538, nullptr, nullptr), obj::o_player_drone,
         EVENT_STEP_BEGIN},
        {Instance_CreateAtDepth(obj::o_player_sentinel, 500, 288, 538, nullptr, nullptr), obj::o_player_sentinel,
         EVENT_STEP_BEGIN},
    };
    for (int i = 0; i < 3; ++i)
        companions.push_back({Instance_CreateAtDepth(obj::o_player_defender, 500, 286, 730, nullptr, nullptr),
                              obj::o_player_defender, EVENT_STEP_NORMAL});
    // Every step runs before the first draw, so each draw sees the state all five steps left.
    auto frame = [&] {
        for (const Companion& c : companions) PerformEvent(c.instance, c.instance, c.object, EVENT_STEP, c.stepSubtype);
        for (const Companion& c : companions) PerformEvent(c.instance, c.instance, c.object, EVENT_DRAW, 0);
    };
    for (int i = 0; i < 400; ++i) frame();  // past the sentinel's first cool-down
    // Taken after the warm-up, so memory claimed by setup and the first frames is not counted.
    const int64_t heapBefore = MemoryManager::HeapBytes();
    for (auto _ : state) frame();
    // Total growth over all timed frames, not per frame.
    state.counters["heap_growth_bytes"] = double(MemoryManager::HeapBytes() - heapBefore);
    state.counters["goal_us"] = 20;
    BenchGame_Stop();
}
BENCHMARK(BM_CompanionsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
