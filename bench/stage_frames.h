// Runs one frame's work of a benchmark in a stage of the generated game on the
// recording device: a setup, twenty frames to settle, a frame checked to do
// its work (a frame whose events ran nothing would be fast and wrong), then
// one frame per iteration, with the heap's growth and the goal (in µs) reported.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_game.h"
#include "bench/recording_draw_scope.h"

// `check` runs after the checked frame with the set-up's instance and the
// draws that frame recorded; it answers null when the frame did its work, or
// what it did not do (the row is then skipped). The form without one checks
// that the frame drew.
template <class Setup, class Frame, class Check>
void BenchStage_RunFrames(benchmark::State& state, int32_t room, double goalUs, Setup setup, Frame perFrame,
                          Check check) {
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
    if (ok) {
        if (const char* failure = check(p, device.Draws() - drawsBefore)) {
            state.SkipWithError(failure);
            ok = false;
        }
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

template <class Setup, class Frame>
void BenchStage_RunFrames(benchmark::State& state, int32_t room, double goalUs, Setup setup, Frame perFrame) {
    BenchStage_RunFrames(state, room, goalUs, setup, perFrame, [](ZMObjectBase*, uint64_t draws) {
        return draws > 0 ? nullptr : "a settled frame drew nothing";
    });
}
