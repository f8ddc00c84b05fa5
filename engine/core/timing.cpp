// Clock base, sleeps and the frame wait.
#include "engine/core/timing.h"
#include "engine/core/core_state.h"

#include <atomic>

#include "engine/core/process.h"
#include "engine/core/pump_provider.h"
#include "platform/time/clock.h"

namespace {
CoreClock& Clock() { return Core_State().clock; }

void PumpMessages() { Pump_Provider().PumpMessages(); }
}  // namespace

void Timing_Init() { Clock().baseUs.store(Clock_NowUs(), std::memory_order_release); }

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
    for (;;) {
        PumpMessages();
        const int64_t now = Timing_GetTimeUs();
        if (now < start || now >= end) break;
        Clock_Pause(end - now);
    }
}

void Timing_Wait(int64_t us, bool precise) { Timing_Sleep(us, precise); }
