// The platform services on the generated game: one evaluation of the
// achievement rules with the store off and on (the shipped library answering;
// goal: under 20 µs, as it runs every six seconds), and one frame of the
// achievement pop-up's Draw GUI with the 23-entry list screen's Draw (goal:
// under 30 µs together), with the engine heap's allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"

namespace {

bool StartInRoom(benchmark::State& state, int32_t room) {
    if (BenchGame_Start()) {
        Run_SetNewRoom(room);
        Run_FrameTick();
        Run_FrameTick();
        if (Run_CurrentRoomIndex() == room) return true;
    }
    state.SkipWithError(("cannot load " + BenchGame_DataFilePath()).c_str());
    return false;
}

void Rules(benchmark::State& state, double steam) {
    if (!StartInRoom(state, rm::rm_stats)) return;
    CompiledScriptFunction rules = BenchGame_Script("scrUpdateAchievements");
    ZMObjectBase* control = BenchGame_Controller();
    BenchGame_SetGlobal("steam", steam);
    BenchGame_Run(state, [&] {
        for (auto _ : state) benchmark::DoNotOptimize(BenchGame_Call(rules, control).raw());
    });
    state.counters["goal_us"] = 20;
    BenchGame_SetGlobal("steam", 0);
    BenchGame_Stop();
}

void BM_AchievementRulesStoreOff(benchmark::State& state) { Rules(state, 0); }
BENCHMARK(BM_AchievementRulesStoreOff)->Iterations(Bench_Size(20000, 20))->Unit(benchmark::kMicrosecond);

void BM_AchievementRulesStoreOn(benchmark::State& state) { Rules(state, 1); }
BENCHMARK(BM_AchievementRulesStoreOn)->Iterations(Bench_Size(20000, 20))->Unit(benchmark::kMicrosecond);

void BM_PopupAndListFrame(benchmark::State& state) {
    if (!StartInRoom(state, rm::rm_achievements)) return;
    RecordingDrawScope device;
    Run_FrameTick();  // the room's pages are prepared on the recording device
    std::vector<ZMObjectBase*> entries;
    const CObject* record = Object_GetByIndex(obj::objAchievements);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
        entries.push_back(node->instance);
    ZMObjectBase* popup = BenchGame_Make(obj::objAchievementPopup, 0, 0);
    BenchGame_SetVar(popup, "myAch", 9);
    BenchGame_SetVar(popup, "showTime", 1e9);  // holds for the whole run
    BenchGame_SetGlobal("rido", 9);
    auto frame = [&] {
        Event_Perform(popup, popup, EVENT_DRAW, EVENT_DRAW_GUI);
        for (ZMObjectBase* entry : entries) Event_Perform(entry, entry, EVENT_DRAW, EVENT_DRAW_NORMAL);
        // The frame ends as the game's does: its vertex buffers are filled again from the next one.
        RecordingDrawScope::EndFrame();
    };
    for (int i = 0; i < 5; ++i) BenchGame_Run(state, frame);
    const BenchHeapMeter heap;
    int64_t frames = 0;
    BenchGame_Run(state, [&] {
        for (auto _ : state) {
            frame();
            ++frames;
        }
    });
    heap.Report(state, frames);
    state.counters["entries"] = double(entries.size());
    state.counters["goal_us"] = 30;
    BenchGame_Stop();
}
BENCHMARK(BM_PopupAndListFrame)->Iterations(Bench_Size(5000, 20))->Unit(benchmark::kMicrosecond);

}  // namespace
