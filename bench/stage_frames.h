// Runs one frame's work of a benchmark in a stage of the generated game on the
// recording device: a setup, twenty frames to settle, a frame checked to draw
// (a frame whose events ran nothing would be fast and wrong), then one frame
// per iteration, with the heap's growth and the goal (in µs) reported.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_game.h"
#include "bench/recording_draw_scope.h"

template <class Setup, class Frame>
void BenchStage_RunFrames(benchmark::State& state, int32_t room, double goalUs, Setup setup, Frame perFrame) {
    if (!BenchGame_EnterStage(room)) {
        state.SkipWithError("cannot start the game");
        return;
    }
    RecordingDrawScope device;
    ZMObjectBase* p = nullptr;
    bool ok = BenchGame_Run(state, [&] {
        p = setup();
        for (int i = 0; i < 20; ++i) perFrame(p);
    });
    const uint64_t drawsBefore = device.Draws();
    ok = ok && BenchGame_Run(state, [&] { perFrame(p); });
    if (ok && device.Draws() == drawsBefore) {
        state.SkipWithError("a settled frame drew nothing");
        ok = false;
    }
    const BenchHeapMeter heap;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!ok) break;
        ok = BenchGame_Run(state, [&] { perFrame(p); });
        ++frames;
    }
    heap.Report(state, frames);
    state.counters["goal_us"] = goalUs;
    BenchGame_Stop();
}
