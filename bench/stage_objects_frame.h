// Runs a benchmark's placed stage objects frame by frame on the recording
// device: each object's Alarm 0 every tenth frame, then its Step and Draw,
// then the end of the frame's drawing; twenty frames to settle, a frame
// checked (it draws, and every placed object is still there: a frame whose
// events ran nothing, or that lost its objects, would be fast and wrong),
// then one frame per iteration, with the heap's growth and the goal reported.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_game.h"
#include "bench/recording_draw_scope.h"
#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "engine/value/instance.h"

inline void BenchStageObjects_Frame(const std::vector<ZMObjectBase*>& objects, int64_t frame) {
    for (ZMObjectBase* p : objects) {
        if (frame % 10 == 0) Event_Perform(p, p, EVENT_ALARM, 0);
        Event_Perform(p, p, EVENT_STEP, EVENT_STEP_NORMAL);
        Event_Perform(p, p, EVENT_DRAW, 0);
    }
    RecordingDrawScope::EndFrame();
}

// Whether the checked frame drew and left every placed object live; if not,
// the row is skipped with the reason.
inline bool BenchStageObjects_Check(benchmark::State& state, const std::vector<ZMObjectBase*>& objects, bool drew) {
    if (!drew) {
        state.SkipWithError("a settled frame drew nothing");
        return false;
    }
    for (ZMObjectBase* p : objects) {
        if (BenchGame_LiveInstance(static_cast<CInstance*>(p)->m_id) != p) {
            state.SkipWithError("a placed object is gone after the settling frames");
            return false;
        }
    }
    return true;
}

// `started`: whether the game came up in their room; `build` places
// the objects and returns them.
template <class Build>
void BenchStageObjects_Run(benchmark::State& state, bool started, Build build, double goalMs) {
    if (!started) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    const std::vector<ZMObjectBase*> objects = build();
    int64_t frame = 1;
    bool ok = BenchGame_Run(state, [&] {
        for (int i = 0; i < 20; ++i) BenchStageObjects_Frame(objects, frame++);
    });
    const uint64_t drawsBefore = device.Draws();
    ok = ok && BenchGame_Run(state, [&] { BenchStageObjects_Frame(objects, frame++); });
    if (ok && !BenchStageObjects_Check(state, objects, device.Draws() > drawsBefore)) ok = false;
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, [&] { BenchStageObjects_Frame(objects, frame++); });
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["goal_ms"] = goalMs;
    BenchGame_Stop();
}
