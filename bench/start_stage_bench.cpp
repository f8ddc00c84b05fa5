// The start stage of a new game per frame on the generated game started
// without a window: the steered tribble walking on the floor with right held,
// the other dropping slowly, and the clone machine's alarms once a
// second (goal: under 0.05 ms of game code per frame; live memory unchanged
// over 10,000 frames).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/code/script_value.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"

namespace {

std::vector<ZMObjectBase*> Instances(int32_t object) {
    std::vector<ZMObjectBase*> out;
    const CObject* record = Object_GetByIndex(object);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
        out.push_back(node->instance);
    return out;
}

// The start stage of a new game, its tribbles past their start delay.
bool EnterStart() {
    if (!BenchGame_Start()) return false;
    BenchGame_SetGlobal("playIntro", 1);
    Run_SetNewRoom(rm::rm_stage_ionStart);
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    if (Run_CurrentRoomIndex() != rm::rm_stage_ionStart) return false;
    for (const char* name : {"stop", "pause", "loading", "inventory"}) BenchGame_SetGlobal(name, 0);
    BenchGame_SetGlobal("dialog", "");
    BenchGame_SetGlobal("move_right", 1);
    for (ZMObjectBase* t : Instances(obj::objPlayerTribble)) BenchGame_SetVar(t, "iStart", 0);
    return Instances(obj::objPlayerTribble).size() == 2 && !Instances(obj::objStoryClone).empty();
}

const BuiltinName b_x("x");
const BuiltinName b_y("y");

// One frame of the scene: each tribble's Begin Step, kept where it is
// (walking at x 800 on the floor, dropping above the crash zone), and the
// clone machine's alarms once a second.
struct SceneFrame {
    std::vector<ZMObjectBase*> tribbles = Instances(obj::objPlayerTribble);
    ZMObjectBase* clone = Instances(obj::objStoryClone).front();
    int64_t frame = 0;
    void operator()() {
        for (size_t i = 0; i < tribbles.size(); ++i) {
            ZMObjectBase* t = tribbles[i];
            Builtin(t, b_x) = i == 0 ? 800 : 480 + 80 * double(i);
            Builtin(t, b_y) = i == 0 ? 856 : 300;
            Event_Perform(t, t, EVENT_STEP, EVENT_STEP_BEGIN);
        }
        if (frame % 60 == 0) {
            Event_Perform(clone, clone, EVENT_ALARM, 0);
            Event_Perform(clone, clone, EVENT_ALARM, 1);
        }
        ++frame;
    }
};

void BM_StartStageSceneFrame(benchmark::State& state) {
    if (!EnterStart()) {
        state.SkipWithError("cannot enter the start stage with its tribbles");
        BenchGame_Stop();
        return;
    }
    SceneFrame scene;
    for (int i = 0; i < 3; ++i) BenchGame_Run(state, scene);
    const BenchHeapMeter heap;
    int64_t frames = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            scene();
            ++frames;
        }
    });
    heap.Report(state, frames);
    state.counters["goal_us"] = 50;
    BenchGame_Stop();
}
BENCHMARK(BM_StartStageSceneFrame)->Iterations(Bench_Size(10000, 20))->Unit(benchmark::kMicrosecond);

}  // namespace
