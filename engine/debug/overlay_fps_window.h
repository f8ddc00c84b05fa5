// The FPS window's history: one ring per timing bar (bar 0 the frame's
// length, bar i the running total of bars 1..i), the plot's time and y
// range, and the five frames it skips when first shown.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/debug/overlay_history.h"

struct FpsWindowHistory {
    std::vector<HistoryRing> rings;
    uint32_t builtForBars = 0;
    double yMax = 0.0;
    float t = 0.0f;
    float historySeconds = 10.0f;
    bool stacked = false;
    int32_t skip = 5;
};

// One shown frame: false while the first frames are skipped (nothing is
// drawn); else the rings take this frame's bars.
bool DebugOverlay_FpsRecordFrame(float deltaSeconds);
