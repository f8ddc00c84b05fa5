// Frame pacing: sleep to shortly before the frame is due, wait for one
// vertical blank, and fall back to sleeping when those waits cannot be made
// or take too long.
#include "engine/graphics/frame_pacing.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/timing.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "platform/window/window_system.h"

namespace {

// Empties the ring of measured waits through its indices alone: old times stay in log, but a slot
// is read only after it has been written again. longWaits counts the long waits held in the ring,
// so it has to go to 0 with them.
void ResetLog(FramePacing& p) {
    p.writeIndex = 0;
    p.readIndex = 0;
    p.longWaits = 0;
}

// Vertical-blank counting is off from now on: the frame tick paces by sleeping.
void FailVsyncTiming(FramePacing& p, const char* message) {
    DebugConsole->Output("%s", message);
    p.vsyncTimingFailed = true;
    ResetLog(p);
    Run_TickState().vblankWaitUnavailable = true;
}

}  // namespace

FramePacing& GR_Pacing() { return Graphics_State().pacing; }

bool GR_Gpu_WaitForFrame() {
    FramePacing& p = Graphics_State().pacing;
    FrameTickState& tick = Run_TickState();
    p.previousFrameMark = p.frameMark;
    int64_t now = Timing_GetTimeUs();
    if (p.frameMark == -1) p.frameMark = now;
    const int32_t fps = tick.targetRate > 0 ? tick.targetRate : 60;
    const int64_t P = 1000000 / fps;
    // P is the period of the target rate, R that of the display: at 30 frames a second on a 60 Hz
    // display P is 33333 us and R about 16667.
    const float R = p.refreshRate > 0.0f ? 1000000.0f / p.refreshRate : 1000000.0f / 60.0f;
    bool result;
    if (tick.resizeCountdown == 1) {
        result = false;
    } else if (tick.vsyncInterval <= 0) {
        result = true;
    } else {
        const int64_t elapsed = now - p.frameMark;
        if (elapsed - p.drift >= P) {
            result = true;
        } else {
            // Wakes 1500 us before the frame is due and leaves the rest to the vertical blank.
            // With P 16666, 5000 us elapsed and a drift of -334 the sleep is 9832 us; with 16000
            // us elapsed it clamps to 0.
            int64_t sleep = P - 1500 - elapsed + p.drift;
            sleep = std::clamp<int64_t>(sleep, 0, 1000000);
            Timing_Wait(sleep, true);
            IGpuSwapChain* swapChain = GR_Gpu_SwapChain();
            const int64_t before = Timing_GetTimeUs();
            const GpuResult hr = swapChain != nullptr ? swapChain->WaitForVerticalBlank() : GPU_ERROR_UNSUPPORTED;
            if (Gpu_Failed(hr)) {
                FailVsyncTiming(p, "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n");
            } else {
                const int64_t d = Timing_GetTimeUs() - before;
                const int32_t n = (p.writeIndex + 1) % 60;
                // A full ring (59 waits, one slot kept free) drops its oldest wait first, and
                // takes it out of longWaits if it was a long one.
                if (n == p.readIndex) {
                    if (static_cast<float>(p.log[p.readIndex]) > 1.1f * R) --p.longWaits;
                    p.readIndex = (p.readIndex + 1) % 60;
                }
                p.log[p.writeIndex] = d;
                if (static_cast<float>(d) > 1.1f * R) ++p.longWaits;
                p.writeIndex = n;
                if (p.longWaits >= 10) {
                    FailVsyncTiming(p, "Vsync wait times out of bounds - reverting to sleep based timing\n");
                }
            }
            result = false;
            // Read again so that the frame mark lies after the wait.
            now = Timing_GetTimeUs();
        }
    }
    p.frameMark = now;
    if (p.previousFrameMark != -1) {
        // A late frame makes the drift negative, which shortens the next sleep. The limit of one
        // refresh keeps a long stall from being caught up over many frames: at 60 Hz, 100000 us
        // between marks gives -83334 from a drift of 0, held to -16666.
        const int64_t r = static_cast<int64_t>(R);
        p.drift = std::clamp<int64_t>(p.previousFrameMark + p.drift + P - p.frameMark, -r, r);
    }
    return result;
}

void GR_Gpu_UpdateRefreshRate() {
    FramePacing& p = Graphics_State().pacing;
    // No compositor timing here: the display's own rate stands for it.
    int32_t monitor = -1;
    int32_t frequency = 0;
    if (WindowSystem_IsInstalled()) {
        IWindowSystem& windows = WindowSystem_Get();
        monitor = windows.WindowDisplay();
        if (monitor >= 0) frequency = windows.DisplayRefreshRate(monitor);
    }
    // Another display may support the waits the last one failed, so vertical-blank timing gets a
    // new try with an empty log.
    if (monitor != p.lastMonitor) {
        p.lastMonitor = monitor;
        p.vsyncTimingFailed = false;
        ResetLog(p);
        Run_TickState().vblankWaitUnavailable = false;
    }
    if (frequency > 0) {
        const float f = static_cast<float>(frequency);
        p.dwmRate = f;
        // A rise of up to 1% is ignored, so 119 to 120 keeps 119, while a fall from 120 to 119 is
        // still taken by the min below.
        if (std::max(f, p.refreshRate) / std::min(f, p.refreshRate) > 1.01f) p.refreshRate = f;
    }
    p.refreshRate = std::min(p.refreshRate, p.dwmRate);
    Run_TickState().displayRefreshRate = p.refreshRate;
}
