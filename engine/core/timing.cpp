// Clock base, sleeps and the frame wait.
#include "engine/core/timing.h"
#include "engine/core/core_state.h"

#include <algorithm>
#include <atomic>

#include "engine/core/process.h"
#include "engine/core/pump_provider.h"
#include "platform/time/clock.h"

namespace {
CoreClock& Clock() { return Core_State().clock; }

// The fine part wakes a little late (the system's wake-up, the message pump
// after it): it aims early by what the last fine parts overshot their ends,
// so that on average it ends at its end. Each overshoot, counted up to a
// quarter of a millisecond either way, moves the aim by an eighth of itself;
// the aim stays within a quarter of a millisecond.
constexpr int64_t kMostEarlyUs = 250;
constexpr int64_t kMostEarlySixteenths = kMostEarlyUs * 16;
constexpr int64_t kEarlyGain = 8;

void LearnOvershoot(int64_t overshootUs) {
    const int64_t step = std::clamp(overshootUs, -kMostEarlyUs, kMostEarlyUs) * 16 / kEarlyGain;
    std::atomic<int64_t>& early = Clock().fineEarlySixteenths;
    early.store(std::clamp<int64_t>(early.load(std::memory_order_relaxed) + step, 0, kMostEarlySixteenths),
                std::memory_order_relaxed);
}

void PumpMessages() { Pump_Provider().PumpMessages(); }
}  // namespace

void Timing_Init() {
    Clock().baseUs.store(Clock_NowUs(), std::memory_order_release);
    Clock().fineEarlySixteenths.store(0, std::memory_order_relaxed);
}

int64_t Timing_GetTimeUs() { return Clock_NowUs() - Clock().baseUs.load(std::memory_order_acquire); }

void Timing_Sleep(int64_t us, bool precise) {
    if (us <= 0) return;
    if (us > TIMING_MAX_SLEEP_US) us = TIMING_MAX_SLEEP_US;
    if (!precise) {
        Clock_SleepUs(us);
        return;
    }
    const int64_t start = Timing_GetTimeUs();
    const int64_t end = start + us;
    // A negative margin would make the timer part longer than the sleep.
    int64_t margin = Process_Settings().sleepMargin;
    if (margin < 0) margin = 0;
    int64_t ms = (us - margin * 1000) / 1000;
    if (ms > 0) Clock_SleepUs(ms * 1000);
    const int64_t early = Clock().fineEarlySixteenths.load(std::memory_order_relaxed) / 16;
    bool paused = false;
    for (;;) {
        PumpMessages();
        const int64_t now = Timing_GetTimeUs();
        if (now < start) return;
        if (end - now <= early) {
            // Only a fine part that slept tells how late its wake-up was.
            if (paused) LearnOvershoot(now - end);
            return;
        }
        Clock_Pause(end - now - early);
        paused = true;
    }
}

void Timing_Wait(int64_t us, bool precise) { Timing_Sleep(us, precise); }
