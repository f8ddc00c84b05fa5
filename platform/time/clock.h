// The clock layer: a monotonic microsecond clock and sleeps, standing in for
// the system's performance counter and waitable timers.
//
// Design principles
// - Callers validate. The Clock_ functions below answer a duration of zero or
//   less at once; a back end only ever sees a positive duration.
// - Errors come back as return values (0 or an errno code), never as
//   exceptions, console lines or runtime errors; the engine decides what a
//   failed sleep means.
// - A back end never calls upward: no engine headers, no message pump, no
//   consoles. Work that must happen while waiting (pumping window messages)
//   belongs to the engine's timing code around these calls.
// - A back end allocates nothing after construction and is safe to call from
//   any thread.
// - Exactly one clock is current. The real monotonic clock is current unless a
//   test installs another (see CFakeClock); installing returns the previous
//   clock so it can be put back.
#pragma once

#include <cstdint>

class IClock {
public:
    virtual ~IClock() = default;
    // Microseconds since an arbitrary fixed origin; never goes backwards.
    virtual int64_t NowUs() = 0;
    // Blocks the calling thread for `us` (> 0) microseconds. 0 or an errno code.
    virtual int SleepUs(int64_t us) = 0;
    // One step of a fine wait that still has `remainingUs` (> 0) to go: blocks
    // for a short slice of it (never longer than what remains), so that the
    // waiter can do its work between slices without keeping the processor.
    virtual void Pause(int64_t remainingUs) = 0;
};

// The current clock, never null.
IClock& Clock_Get();
// Makes `clock` current (null: the real monotonic clock) and returns the
// previously installed clock (null when that was the real one).
IClock* Clock_Install(IClock* clock);

int64_t Clock_NowUs();
// Sleeps `us` microseconds; 0 or less returns 0 at once.
int Clock_SleepUs(int64_t us);
// One fine-wait step; 0 or less returns at once.
void Clock_Pause(int64_t remainingUs);

// Nanoseconds of processor time the calling thread has used, from the system
// whatever clock is installed. What the kernel charges the thread: time it
// waited for the processor (other threads, and the host's time the kernel
// knows of as stolen) is left out; interrupts taken while it ran are in.
int64_t Clock_ThreadCpuNs();

// Installs a clock for the lifetime of the object and restores the previous one.
class ClockScope {
public:
    explicit ClockScope(IClock& clock) : m_previous(Clock_Install(&clock)) {}
    ~ClockScope() { Clock_Install(m_previous); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    IClock* m_previous;
};
