// The talking characters of a stage per frame on the generated game started
// without a window: thirteen framework characters (all twelve kinds and a
// second TR1P, locked, unlocked with rewards waiting, repairable) around the
// player, with the talk input pressed in every frame, so that every step of
// scrNpcDraw runs: their Draw and Draw End events, and their quest alarms
// once a second (goal: the characters' share of 0.15 ms per frame; live
// memory unchanged over 10,000 frames).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_value.h"
#include "engine/code/script_events.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/event_dispatch.h"
#include "engine/value/gc.h"
#include "game/asset_ids.h"

namespace {

bool StartInStage() {
    if (!BenchGame_EnterStage(rm::rm_stage_cave)) return false;
    BenchGame_SetGlobal("playery", 300);
    BenchGame_SetGlobal("time_room", 5);
    BenchGame_SetGlobal("blink", 0.5);
    BenchGame_SetGlobal("firemode", 0);
    BenchGame_SetGlobal("move_sprint_press", 1);
    return true;
}

std::vector<ZMObjectBase*> BuildCharacters() {
    const int32_t kinds[] = {obj::objNpcNeuro, obj::objNpcTron,  obj::objNpcMax,   obj::objNpcDev,
                             obj::objNpcDude,  obj::objNpcTrip,  obj::objNpcSpeck, obj::objNpcTaro,
                             obj::objNpcDrone, obj::objNpcWicca, obj::objNpcShiz,  obj::objNpcCrafter,
                             obj::objNpcTrip};
    std::vector<ZMObjectBase*> placed;
    int i = 0;
    for (int32_t kind : kinds) {
        ZMObjectBase* npc = BenchGame_Make(kind, 230 + i * 15.0, 300);
        BenchGame_SetVar(npc, "lid", 2 + i % 3);
        BenchGame_SetVar(npc, "iKilledUnlock", 9);
        if (i % 2) BenchGame_SetVar(npc, "unlockid", 5);
        if (kind == obj::objNpcTrip) BenchGame_SetVar(npc, "canRepair", 1);
        BenchGame_SetVar(npc, "lookAt", 2);
        placed.push_back(npc);
        ++i;
    }
    return placed;
}

// One frame of the characters: the alarm once a second, then Draw and Draw
// End; no line stays up and no screen stays open, so the talk input acts in
// every frame.
struct CharacterFrame {
    std::vector<ZMObjectBase*> characters;
    int64_t frame = 0;
    void operator()() {
        BenchGame_SetVar(GC_GetGlobalObject(), "dialog", noLine);
        BenchGame_SetGlobal("inventory", 0);
        for (ZMObjectBase* npc : characters) {
            if (frame % 60 == 0) Event_Perform(npc, npc, EVENT_ALARM, 0);
            Event_Perform(npc, npc, EVENT_DRAW, EVENT_DRAW_NORMAL);
        }
        for (ZMObjectBase* npc : characters) Event_Perform(npc, npc, EVENT_DRAW, EVENT_DRAW_END);
        // The frame ends as the game's does: its vertex buffers are filled again from the next one.
        RecordingDrawScope::EndFrame();
        ++frame;
    }
    CValue noLine = "";
};

void BM_NpcCharactersFrame(benchmark::State& state) {
    if (!StartInStage()) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    CharacterFrame frame{BuildCharacters()};
    bool ok = BenchGame_Run(state, [&] {
        for (int i = 0; i < 120; ++i) frame();  // past the rewards and the first alarms
    });
    // Live memory over 10,000 frames.
    const int64_t live = MemoryManager::HeapBytes();
    const int64_t longRun = Bench_Size(10000, 200);
    ok = ok && BenchGame_Run(state, [&] {
        for (int64_t i = 0; i < longRun; ++i) frame();
    });
    state.counters["heap_growth_10k_frames_bytes"] = double(MemoryManager::HeapBytes() - live);
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, frame);
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["goal_ms"] = 0.15;
    BenchGame_Stop();
}
BENCHMARK(BM_NpcCharactersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
