// The main loop's tick and its frame pacing.
#include "engine/audio/audio.h"
#include "engine/host/frame_tick.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "engine/code/exception.h"
#include "engine/core/debug_provider.h"
#include "engine/host/frame_stand_in_provider.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/display_change.h"
#include "engine/host/frame_step.h"
#include "engine/host/os_builtins_display.h"
#include "engine/host/window_geometry.h"
#include "engine/input/virtual_keys.h"
#include "engine/memory/frame_lock.h"
#include "engine/room/view_mapping.h"
#include "engine/memory/job_manager.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/mutex.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/object_base.h"
#include "engine/value/text.h"
#include "platform/process/process.h"

namespace {

// The visible virtual keys, over the frame just drawn.
void DrawVirtualKeys() {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    View_GetAppSurfaceRect(&left, &top, &right, &bottom);
    const GuiSizeState& gui = GUI_State();
    VirtualKeys_Draw(gui.width, gui.height, Window_GetClientWidth(), Window_GetClientHeight(), left, top);
}

constexpr int32_t kDefaultRate = 60;
// Steps without drawing one tick may add; a game further behind than this
// many periods forgets the rest (it slows rather than stalls).
constexpr int64_t kMaxCatchUpSteps = 4;
constexpr int64_t kMaxWaitUs = 1000000;
constexpr const char* kTimingWaitBar = "TimingWait";
constexpr uint32_t kTimingWaitColour = 0xFF804040;
// Profiler markers: kind 6 (engine sections), by name index.
constexpr int32_t kMarkerKindEngine = 6;
constexpr int32_t kMarkerTimingWait = 20;
constexpr int32_t kMarkerFrameStep = 21;
// Wallpaper visibility is tested every 60 ticks while shown, every 10 while hidden.
constexpr int64_t kWallpaperShownPeriod = 60;
constexpr int64_t kWallpaperHiddenPeriod = 10;

struct TargetRate {
    int32_t rate;
    bool paced;
};

// A frame rate as the whole frames per second the tick paces by: at least 1,
// so the frame period and the refresh ratio stay finite.
int32_t WholeRate(double fps) {
    if (!(fps >= 1.0)) return 1;
    if (fps >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(fps);
}

TargetRate ChooseTargetRate() {
    const FrameSettings& frame = Run_FrameSettings();
    if (frame.version2) {
        TimeSource_Tick();
        if (TimeSource_State().rate > 0) return {WholeRate(TimeSource_GetFPS()), true};
        return {kDefaultRate, false};
    }
    if (frame.roomSpeed) {
        if (*frame.roomSpeed <= 0) *frame.roomSpeed = 1;
        return {*frame.roomSpeed, true};
    }
    return {kDefaultRate, true};
}

// The rest of the frame period after the frame's work, in float as the
// pacing has always been computed: clamped at 0 and at one second.
int64_t FramePeriodLeft(int32_t target, int64_t elapsed) {
    float wait = 1000000.0f / static_cast<float>(target) - static_cast<float>(elapsed);
    if (wait < 0.0f) wait = 0.0f;
    int64_t whole = static_cast<int64_t>(wait);
    if (whole > kMaxWaitUs) whole = kMaxWaitUs;
    return whole;
}

// With vsync pacing, a target that is (nearly) a whole fraction of the
// display's refresh rate is paced by presenting every n-th refresh instead of
// by the timer. Returns the wait that is left for the timer.
int64_t ApplyVsyncPacing(FrameTickState& s, int32_t target, bool paced, int64_t wait) {
    if (s.timingMethod != 1 || s.vblankWaitUnavailable) return wait;
    s.vsyncInterval = s.vsyncBase ? 1 : 0;
    if (!paced) return wait;
    const float ratio = s.displayRefreshRate / static_cast<float>(target);
    float nearest = std::floor(ratio);
    if (ratio - nearest > 0.5f) nearest = std::ceil(ratio);
    const float distance = std::fabs(ratio - nearest);
    if (distance < 0.1f && nearest < 5.0f) {
        const int32_t interval = static_cast<int32_t>(nearest);
        if (interval > s.vsyncInterval) s.vsyncInterval = interval;
        return 0;
    }
    return wait;
}

// Spends up to `budgetUs` deleting pooled objects, looking at the clock every
// eight objects.
void DeletePooledObjects(int64_t budgetUs) {
    const int64_t start = Timing_GetTimeUs();
    while (ZMObjectBase_TrimPools(8) == 8) {
        if (Timing_GetTimeUs() - start > budgetUs) break;
    }
}

// Spends the wait on main-thread jobs, then on deleting pooled objects, and
// returns what is left of it.
int64_t SpendWaitOnWork(int64_t wait) {
    if (g_pJobManager) wait = g_pJobManager->RunMainThreadJobs(wait);
    if (wait > 0) {
        const int64_t start = Timing_GetTimeUs();
        DeletePooledObjects(wait);
        wait -= Timing_GetTimeUs() - start;
        if (wait < 0) wait = 0;
    }
    return wait;
}

// An unpaced frame has no wait to spend: it still runs the main-thread jobs
// that can run and deletes the pooled objects, so that neither piles up.
void DoUnpacedFrameWork() {
    if (g_pJobManager) g_pJobManager->RunReadyMainThreadJobs();
    while (ZMObjectBase_TrimPools(64) == 64) {
    }
}

void WaitForFrame(int64_t wait) {
    IDebugProvider& debug = Debug_Provider();
    debug.OverlayBarBegin(kTimingWaitColour, kTimingWaitBar);
    Profiler_Begin(kMarkerKindEngine, kMarkerTimingWait);
    wait = SpendWaitOnWork(wait);
    Timing_Wait(wait, true);
    Profiler_End();
    debug.OverlayBarEnd();
}

void CountFrame(FrameTickState& s, int64_t now) {
    if (now < s.secondStart) s.secondStart = now;
    if (now / 1000000 > s.secondStart / 1000000) {
        s.fps = s.frameCount;
        s.secondStart = now;
        s.frameCount = 0;
    }
    if (s.frameCount < INT32_MAX) ++s.frameCount;  // a clock that stands still never ends a second
}

// Wallpaper mode: true while the game window is covered, tested every 60
// ticks while it shows and every 10 while it is covered.
bool WallpaperOccluded(FrameTickState& s, IHostProvider& host) {
    ++s.wallpaperCounter;
    const int64_t period = s.occluded ? kWallpaperHiddenPeriod : kWallpaperShownPeriod;
    if (s.wallpaperCounter % period == 0) {
        s.occluded = !host.WallpaperVisible();
    }
    return s.occluded;
}

void AdvanceResize(FrameTickState& s, IHostProvider& host) {
    Display_FollowFullscreenWindow();
    if (s.resizeCountdown > 1) {
        host.ApplyPendingWindowSize();
        --s.resizeCountdown;
    } else if (s.resizeCountdown == 1) {
        host.FinishResize();
        s.resizeCountdown = 0;
    }
}

// Whether the tick keeps the steps at the target rate by dropping draws.
bool CatchUpApplies(const FrameTickState& s, const TargetRate& target) {
    return s.stepCatchUp && s.frameTimingEnabled && target.paced && !FrameStandIn_Provider().Active() &&
           !Run_FrameSettings().waitForDebugger;
}

int64_t FramePeriod(int32_t rate) { return 1000000 / (rate > 0 ? rate : 1); }

// After the wait: the frame that just ended took `frameTime`; what it took
// beyond the period is owed, what it left is paid back.
void AccountStepDebt(FrameTickState& s, int64_t frameTime, int64_t period) {
    s.stepDebt += frameTime - period;
    if (s.stepDebt < 0) s.stepDebt = 0;
    if (s.stepDebt > kMaxCatchUpSteps * period) s.stepDebt = kMaxCatchUpSteps * period;
}

// The steps owed, each without drawing. True when a room change ended the game.
bool RunOwedSteps(FrameTickState& s) {
    const int64_t period = FramePeriod(s.targetRate);
    while (s.stepDebt >= period) {
        s.stepDebt -= period;
        Run_FrameStepWithoutDraw();
        if (Run_GetNewRoom() != ROOM_CHANGE_NONE) {
            s.stepDebt = 0;
            if (Run_HandleRoomChange()) return true;
        }
    }
    return false;
}

// The part of the tick that runs under the frame lock. True when the room
// change ended the game.
bool RunLockedFrame(FrameTickState& s, IHostProvider& host) {
    Audio_Tick();
    if (!Run_FrameSettings().waitForDebugger) {
        AdvanceResize(s, host);
        if (RunOwedSteps(s)) return true;
        host.StartFrame();
        Profiler_Begin(kMarkerKindEngine, kMarkerFrameStep);
        Run_FrameStep();
        Profiler_End();
        DrawVirtualKeys();
        const bool vsyncTiming = Run_GetNewRoom() < 0 && Run_FrameSettings().automaticDrawing;
        host.Present(vsyncTiming, s.vsyncInterval);
        // A new room starts on time: its loading is not made up for.
        if (Run_GetNewRoom() != ROOM_CHANGE_NONE) s.roomChanged = true;
        if (Run_HandleRoomChange()) return true;
    }
    Profiler_EndFrame();
    Debug_Provider().FramePoll();
    return false;
}

void RunTick(FrameTickState& s, IHostProvider& host) {
    ScratchAlloc_Reset();
    Profiler_BeginFrame();
    MemoryManager::FrameTick();

    int64_t now = Timing_GetTimeUs();
    const int64_t dt = now - s.lastTickTime;
    s.lastTickTime = now;
    if (now < s.frameStart) s.frameStart = now;
    TimeSource_AdvanceRealTime(dt);

    const TargetRate target = ChooseTargetRate();
    s.targetRate = target.rate;

    int64_t elapsed = s.lastTickTime - s.frameStart;
    if (Profiler_Active()) elapsed -= s.profilerOverhead;
    int64_t wait = Run_FrameSettings().version2 && !target.paced ? 0 : FramePeriodLeft(target.rate, elapsed);

    const bool catchUp = CatchUpApplies(s, target);
    if (!catchUp) s.stepDebt = 0;
    if (s.frameTimingEnabled) {
        wait = ApplyVsyncPacing(s, target.rate, target.paced, wait);
        // A frame late against the pace is made up by a shorter wait first.
        if (catchUp) wait -= std::min(wait, s.stepDebt);
        WaitForFrame(wait);
    } else {
        DoUnpacedFrameWork();
    }

    if (!Process_State().running) {
        Profiler_EndFrame();
        return;
    }

    now = Timing_GetTimeUs();
    if (catchUp && !s.roomChanged) AccountStepDebt(s, now - s.frameStart, FramePeriod(target.rate));
    s.roomChanged = false;
    s.frameStart = now;
    CountFrame(s, now);

    // A covered wallpaper draws nothing; the profiler frame still closes.
    if (Process_Settings().wallpaperMode && WallpaperOccluded(s, host)) {
        s.stepDebt = 0;
        Profiler_EndFrame();
        return;
    }

    MutexLock frameLock(FrameLock_Get());
    RunLockedFrame(s, host);
}
}  // namespace


void Run_ResetFrameTiming() {
    const int64_t now = Timing_GetTimeUs();
    FrameTickState& s = Run_TickState();
    s.lastTickTime = now;
    s.frameStart = now;
    s.secondStart = now;
    s.fps = 0;
    s.frameCount = 0;
    s.stepDebt = 0;
    s.roomChanged = false;
}

int32_t Run_FrameTick() {
    IHostProvider& host = Host_Provider();
    try {
        RunTick(Run_TickState(), host);
    } catch (...) {
        // The frame lock is already released by the unwinding. A script
        // exception ends the game through the unhandled-exception path;
        // anything else goes on to the caller.
        Exception_HandleUnhandledPtr(std::current_exception());
    }
    // Standard output's lines gathered for a file are out by the frame's end.
    Process_FlushStandardOutput();
    return Run_TickState().targetRate;
}
