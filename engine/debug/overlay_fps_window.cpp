// The FPS window's history rings fed from each frame's timing bars.
#include "engine/debug/overlay_fps_window.h"

#include <cmath>

#include "engine/debug/debug_state.h"
#include "engine/debug/overlay.h"

// Turns the finished frame's timing bars into points on the history rings, one ring per bar, on a
// clock that sums the frame times. It must run once per shown frame, since each call counts down
// the skip or adds points.
bool DebugOverlay_FpsRecordFrame(float deltaSeconds) {
    FpsWindowHistory& h = Debug_State().fpsHistory;
    if (h.skip > 0) {
        --h.skip;
        return false;
    }
    const int32_t bars = DebugOverlay_BarCount();
    // A changed bar count drops the whole history, as ring i must match bar i.
    if (h.rings.empty() || h.builtForBars != static_cast<uint32_t>(bars)) {
        h.rings.assign(static_cast<size_t>(bars > 0 ? bars : 0), HistoryRing(2000));
        h.builtForBars = static_cast<uint32_t>(bars);
    }
    h.t += deltaSeconds;
    auto seconds = [](const TimingBar* bar) {
        return bar != nullptr && bar->end >= bar->start ? static_cast<float>(bar->end - bar->start) / 1000000.0f
                                                        : 0.0f;
    };
    if (bars > 0) h.rings[0].AddPoint(h.t, seconds(DebugOverlay_Bar(0)));
    float sum = 0.0f;
    // Bars of 2, 3 and 1 ms store 2, 5 and 6 ms.
    for (int32_t i = 1; i < bars; ++i) {
        sum += seconds(DebugOverlay_Bar(i));
        h.rings[static_cast<size_t>(i)].AddPoint(h.t, sum);
    }
    // The scale grows by powers of ten and never shrinks: 0.004 s gives 0.01. Slow frames are left
    // out.
    if (bars <= 1 || sum < 1.0f / 30.0f) {
        const float candidate = sum > 0.0f ? std::pow(10.0f, std::ceil(std::log10(sum))) : 0.0f;
        if (candidate > h.yMax) h.yMax = candidate;
    }
    return true;
}
