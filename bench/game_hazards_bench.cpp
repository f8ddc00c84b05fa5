// Stage hazards per frame on the generated game started without a window: a
// stage with 20 pools (4 changing their level), 40 spikes, 30 laser barriers
// of the plain, 48, cycling and timed kinds, 20 scenery fires and 10
// spreading ground fires, 10 fire pillars, 20 saw blades and traps, 5
// hammers, 4 energy rails, 10 stone spawners, 6 laser mines with about 600
// trail segments alive and 200 player shots. A whole frame tick runs every
// event of them (steps, alarms, animation ends, draws on the recording
// device; goal under 0.4 ms of script work, no heap growth per frame); a
// spike strip out of view alone (goal under 0.1 us for its Draw event).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/code/script_value.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "game/asset_ids.h"

namespace {

constexpr int kStage = 3;
constexpr int kTrails = 600;

ZMObjectBase* Make(int32_t object, double x, double y, double depth = 0) {
    return Instance_CreateAtDepth(object, float(x), float(y), float(depth), nullptr, nullptr);
}

int32_t Live(int32_t object) {
    int32_t count = 0;
    const CObject* record = Object_GetByIndex(object);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
        if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) ++count;
    return count;
}

// The menu room, without its interface, holds the stage: the globals are those
// of a stage in play, and flag 1 of the stage is set (the changing pools move on it).
bool StartInStage() {
    if (!BenchGame_Start()) return false;
    BenchGame_EnterBareMenu();
    for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "stoptime", "hardmode",
                             "hardcore", "stage_camx", "stage_camy", "zdebug", "player_cryo", "iMoon"})
        BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("stage_id", kStage);
    BenchGame_SetGlobal("time_room", 5);
    BenchGame_SetGlobal("playerx", 2000);
    BenchGame_SetGlobal("playery", 300);
    BenchGame_SetGlobal("view_x", 0);
    BenchGame_SetGlobal("view_y", 0);
    BenchGame_SetGlobal("view_xw", 640);
    BenchGame_SetGlobal("view_yh", 360);
    RValue* slot = GC_GetGlobalObject()->GetOrCreateVar(Variable_GetId(nullptr, "stage_unlock"));
    CValue table = CValue::Copy(*slot);
    if (!table.isArray() || table.length() <= kStage) return false;
    CValue row = table[kStage];
    if (!row.isArray() || row.length() < 2) return false;
    row[1] = 1;
    table[kStage] = row;
    RValue_CopyAssign(slot, table.raw());
    return true;
}

void BuildStage() {
    for (int i = 0; i < 20; ++i) {
        const int32_t kinds[] = {obj::o_water, obj::o_lava, obj::o_toxic};
        ZMObjectBase* pool = Make(kinds[i % 3], 16.0 * (i % 10), 300 + 16.0 * (i / 10));
        if (i < 4) {
            BenchGame_SetVar(pool, "unlockid", 1);
            BenchGame_SetVar(pool, "unlockup", -80);
        }
    }
    const int32_t spikes[] = {obj::objStageSpikes, obj::objStageTechSpikes, obj::o_stage_stachel, obj::objStageSpikes};
    for (int i = 0; i < 40; ++i) Make(spikes[i % 4], 200 + 16.0 * (i % 20), 200 + 16.0 * (i / 20));
    const int32_t barriers[] = {obj::o_laserbarrier, obj::o_laserbarrier48, obj::o_laserbarrier_m48,
                                obj::o_laserbarrier_mfast, obj::o_laserbarrier_mod, obj::objLaserMix};
    for (int i = 0; i < 30; ++i) Make(barriers[i % 6], 40 + 20.0 * i, 100, 1100);
    for (int i = 0; i < 20; ++i) Make(obj::o_fire, 20 + 30.0 * i, 260);
    for (int i = 0; i < 10; ++i) {
        ZMObjectBase* fire = Make(obj::o_stage_fire, 100 + 48.0 * i, 150, 600);
        BenchGame_SetVar(fire, "brandL", 1);
        BenchGame_SetVar(fire, "brandR", 1);
    }
    for (int i = 0; i < 10; ++i) Make(i % 2 ? obj::o_stage_firepb : obj::o_stage_firepa, 30 + 60.0 * i, 330);
    for (int i = 0; i < 20; ++i) Make(i % 2 ? obj::o_stage_trap : obj::o_stage_spikes, 25 + 30.0 * i, 60);
    for (int i = 0; i < 5; ++i) Make(obj::o_stage_hammer, 100 + 100.0 * i, 20);
    for (int i = 0; i < 4; ++i) Make(obj::o_energyrail, 500 + 16.0 * i, 340);
    for (int i = 0; i < 10; ++i) Make(obj::o_stage_stone_spawn, 50 + 60.0 * i, 10);
    for (int i = 0; i < 6; ++i) Make(obj::o_stage_lasermin, 60 + 90.0 * i, 120);
    for (int i = 0; i < 200; ++i) Make(obj::obj_183, 5000 + i, 100);
}

// The trail segments the mines' last frames left, topped up to the count a
// stage with six mines keeps alive.
void TopUpTrails() {
    static int made = 0;
    for (int32_t n = Live(obj::o_stage_lasertrail); n < kTrails; ++n, ++made)
        Make(obj::o_stage_lasertrail, 20 + (made * 37) % 600, 100 + (made * 23) % 200, 700);
}

void BM_HazardStageFrame(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    // Warm-up frames until the stage's first-time work is behind it: the
    // first instances of each kind the hazards make (their variable
    // layouts), the first texts they build and the voices of the sound pool
    // (it grows until its limit), which take the last of them some 600 frames
    // in; the counters then read steady frames.
    bool ok = BenchGame_Run(state, [&] {
        BuildStage();
        for (int64_t i = 0; i < Bench_Size(1000, 5); ++i) {
            TopUpTrails();
            Run_FrameTick();
        }
    });
    BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        state.PauseTiming();
        heap.Exclude(TopUpTrails);
        state.ResumeTiming();
        ok = BenchGame_Run(state, [&] { Run_FrameTick(); });
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["trails"] = Live(obj::o_stage_lasertrail);
    state.counters["goal_ms"] = 0.4;
    BenchGame_Stop();
}
BENCHMARK(BM_HazardStageFrame)->Iterations(Bench_Size(300, 5))->Unit(benchmark::kMillisecond);
// A longer run: the collector's and the trails' work settles over more frames.
BENCHMARK(BM_HazardStageFrame)->Iterations(Bench_Size(1000, 5))->Unit(benchmark::kMillisecond);

void BM_SpikesOutOfView(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    ZMObjectBase* spikes = Make(obj::objStageSpikes, 5000, 5000);
    for (int i = 0; i < 8; ++i) Event_Perform(spikes, spikes, EVENT_DRAW, EVENT_DRAW_NORMAL);
    for (auto _ : state) Event_Perform(spikes, spikes, EVENT_DRAW, EVENT_DRAW_NORMAL);
    state.counters["goal_us"] = 0.1;
    BenchGame_Stop();
}
BENCHMARK(BM_SpikesOutOfView)->Iterations(Bench_Size(200000, 2000))->Unit(benchmark::kMicrosecond);

}  // namespace
