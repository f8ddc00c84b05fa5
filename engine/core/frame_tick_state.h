// The frame tick's timing record: frame and second counters, the target rate
// and the display pacing values the graphics layer and the display builtins
// set and the tick reads.
#pragma once

#include <cstdint>

struct FrameTickState {
    int64_t lastTickTime = 0;      // µs, clock at the start of the previous tick
    int64_t frameStart = 0;        // µs, clock right after the previous tick's wait
    int64_t profilerOverhead = 0;  // µs the profiler spent in the last frame
    int64_t secondStart = 0;       // µs, start of the second being counted
    int32_t frameCount = 0;        // frames so far in that second
    int32_t fps = 0;               // frames in the last full second
    int32_t targetRate = 60;       // frames per second of the current tick
    int32_t vsyncInterval = 0;     // display refreshes per frame, for the present

    // Display pacing (the graphics subsystem and the display builtins set these).
    float displayRefreshRate = 60.0f;
    bool vsyncBase = true;
    bool frameTimingEnabled = true;
    int32_t timingMethod = 1;             // 0: timer pacing, 1: vsync pacing when it fits
    bool vblankWaitUnavailable = false;   // no display output to wait on

    // Wallpaper mode.
    int64_t wallpaperCounter = 0;
    bool occluded = false;

    int32_t resizeCountdown = 0;   // frames until a pending window resize completes

    // Keeping the game's clock at the target rate when frames take longer
    // than their period: the main loop turns it on. stepDebt is how far the
    // steps are behind (µs); a tick that owes a whole period runs steps
    // without drawing first.
    bool stepCatchUp = false;
    int64_t stepDebt = 0;
    bool roomChanged = false;  // the last frame changed rooms: its time is not owed
};

FrameTickState& Run_TickState();
