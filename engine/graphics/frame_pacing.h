// Frame pacing by vertical blanks (with the fall-back to sleeping when the
// waits are unavailable or unreliable) and the refresh rate it paces against.
#pragma once

#include <cstdint>

struct FramePacing {
    float refreshRate = 60.0f;
    float dwmRate = 60.0f;
    int64_t frameMark = -1;
    int64_t previousFrameMark = -1;
    int64_t drift = 0;
    int64_t log[60] = {};
    int32_t writeIndex = 0;
    int32_t readIndex = 0;
    int32_t longWaits = 0;
    bool vsyncTimingFailed = false;
    int32_t lastMonitor = -1;
};

FramePacing& GR_Pacing();
// True when no vertical blank was waited for.
bool GR_Gpu_WaitForFrame();
void GR_Gpu_UpdateRefreshRate();
