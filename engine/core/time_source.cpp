// Game-speed time source.
#include "engine/core/time_source.h"
#include "engine/core/core_state.h"
#include "engine/core/timing.h"

namespace {

// The fixed step of a rate above 0, truncated toward zero. A rate so small
// that the step leaves the 64-bit range gets the largest step instead.
int64_t FixedStepUs(double rate) {
    const double step = 1000000.0 / rate;
    constexpr double kMaxStep = 9.0e18;
    return step >= kMaxStep ? static_cast<int64_t>(kMaxStep) : static_cast<int64_t>(step);
}
}  // namespace

GameSpeedSource& TimeSource_State() { return Core_State().gameSpeed; }

void TimeSource_Tick() {
    GameSpeedSource& s = Core_State().gameSpeed;
    const int64_t now = s.rate > 0 ? s.last + FixedStepUs(s.rate) : Timing_GetTimeUs();
    s.lastDelta = now - s.last;
    s.last = now;
    if (!s.paused) s.gameTime += s.lastDelta;
}

double TimeSource_GetFPS() {
    const GameSpeedSource& s = Core_State().gameSpeed;
    if (s.rate > 0) return s.rate;
    if (s.lastDelta > 0) return 1000000.0 / static_cast<double>(s.lastDelta);
    return 30.0;
}

void TimeSource_SetFPS(double rate) {
    GameSpeedSource& s = Core_State().gameSpeed;
    s.rate = rate;
    s.gameTime = 0;
    s.last = rate > 0 ? Timing_GetTimeUs() : 0;
    s.lastDelta = 0;
    s.paused = false;
}

void TimeSource_Reset() { TimeSource_SetFPS(Core_State().gameSpeed.rate); }
