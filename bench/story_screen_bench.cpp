// The final outro room per frame on the generated game started without a
// window: the story screen with the statistics panel during its wait, or
// typing the ending text with the three ending pictures, the animated
// background and the two outro figures (goal: under 0.05 ms of game code per
// frame; live memory unchanged over 10,000 frames). Also counts the draw
// calls a frame makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_size.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_api.h"
#include "engine/code/script_value.h"
#include "engine/code/script_events.h"
#include "engine/core/room_change.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"

namespace {

// The outro asks for a save of the slot: it goes to a folder of the benchmark's own.
class SaveAreaScope {
public:
    SaveAreaScope() {
        const char* previous = std::getenv("XDG_DATA_HOME");
        m_hadPrevious = previous != nullptr;
        if (m_hadPrevious) m_previous = previous;
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor_outro_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_folder = pattern;
        if (!m_folder.empty()) setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    }
    ~SaveAreaScope() {
        if (m_hadPrevious) setenv("XDG_DATA_HOME", m_previous.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }
    SaveAreaScope(const SaveAreaScope&) = delete;
    SaveAreaScope& operator=(const SaveAreaScope&) = delete;

private:
    std::string m_folder, m_previous;
    bool m_hadPrevious = false;
};

std::vector<ZMObjectBase*> InstancesOf(int32_t object) {
    std::vector<ZMObjectBase*> out;
    const CObject* record = Object_GetByIndex(object);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
        if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) out.push_back(node->instance);
    return out;
}

bool EnterOutro() {
    if (!BenchGame_Start()) return false;
    BenchGame_SetGlobal("final", 0);
    Run_SetNewRoom(rm::rm_outro3);
    for (int i = 0; i < 3; ++i) Run_FrameTick();
    return Run_CurrentRoomIndex() == rm::rm_outro3 && !InstancesOf(obj::o_story).empty();
}

const BuiltinName kImageAlpha("image_alpha");

// One frame of the outro room's game code, in one of its two busy phases:
// the wait, with the statistics panel shown (the screen's alpha is set back
// so that the wait never ends), or the typing of the ending text with the
// three pictures drawn and the panel gone (the text starts over now and
// then). The two outro figures float in both. Each frame ends as the
// frame's close ends it.
struct OutroFrame {
    ZMObjectBase* story;
    std::vector<ZMObjectBase*> figures;
    bool typing;
    int64_t frame = 0;
    void operator()() {
        if (typing && frame % 600 == 0) {
            BenchGame_SetVar(story, "typopos", 1);
            BenchGame_SetVar(story, "typocd3", 60);
            BenchGame_SetVar(story, "anim", 1);
        }
        if (!typing && frame % 600 == 0) Builtin(story, kImageAlpha) = 1;
        BenchGame_SetVar(story, "countDown", typing ? 0 : 600);
        Event_Perform(story, story, EVENT_DRAW, EVENT_DRAW_NORMAL);
        for (ZMObjectBase* figure : figures) Event_Perform(figure, figure, EVENT_DRAW, EVENT_DRAW_NORMAL);
        // The frame's close: the batch drawn and the frame counted, so the
        // ring's vertex buffers are filled again from the next frame on.
        RecordingDrawScope::EndFrame();
        ++frame;
    }
};

void RunOutro(benchmark::State& state, bool typing) {
    SaveAreaScope saves;
    if (!EnterOutro()) {
        state.SkipWithError("cannot enter the final outro room");
        BenchGame_Stop();
        return;
    }
    RecordingDrawScope device;
    ZMObjectBase* story = InstancesOf(obj::o_story).front();
    BenchGame_SetVar(story, "statsAlpha", typing ? 0 : 0.8);
    BenchGame_SetVar(story, "statsH", typing ? 160 : 0);
    BenchGame_SetVar(story, "countUp", typing ? 5000 : -120);
    BenchGame_SetVar(story, "streamAlpha", typing ? 0.8 : 0);
    OutroFrame frame{story, InstancesOf(obj::objVantorOutro), typing};
    bool ok = BenchGame_Run(state, [&] {
        for (int i = 0; i < 1200; ++i) frame();  // two passes of the text: the heap's pools are warm
    });
    // Live memory over 10,000 frames.
    const int64_t live = MemoryManager::HeapBytes();
    const int64_t longRun = Bench_Size(10000, 200);
    ok = ok && BenchGame_Run(state, [&] {
        for (int64_t i = 0; i < longRun; ++i) frame();
    });
    state.counters["heap_growth_10k_frames_bytes"] = double(MemoryManager::HeapBytes() - live);
    const BenchHeapMeter heap;
    const uint64_t drawsBefore = VertexBuilder_DrawCount();
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, frame);
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["draws_per_frame"] = frames > 0 ? double(VertexBuilder_DrawCount() - drawsBefore) / double(frames) : 0.0;
    state.counters["goal_ms"] = 0.05;
    BenchGame_Stop();
}

void BM_OutroStatsPanelFrame(benchmark::State& state) { RunOutro(state, false); }
BENCHMARK(BM_OutroStatsPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_OutroEndingTextFrame(benchmark::State& state) { RunOutro(state, true); }
BENCHMARK(BM_OutroEndingTextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
