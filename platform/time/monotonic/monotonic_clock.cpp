// CLOCK_MONOTONIC clock and sleeps.
#include "platform/time/monotonic/monotonic_clock.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

namespace {
constexpr int64_t kNsPerUs = 1000;
constexpr int64_t kUsPerSecond = 1000000;
constexpr int64_t kNsPerSecond = 1000000000;
constexpr int64_t kPauseSliceUs = 500;
// The kernel may end a sleep late by the thread's timer slack, 50 us unless
// the thread asks for less: a frame wait would end that late every frame.
constexpr unsigned long kTimerSlackNs = 1000;

// The calling thread's first sleep asks for the small slack.
void KeepTimerSlackSmall() {
    thread_local bool asked = false;
    if (asked) return;
    asked = true;
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0UL, 0UL, 0UL);
}
}  // namespace

int64_t CMonotonicClock::NowUs() {
    timespec ts{};
    // CLOCK_MONOTONIC cannot fail on Linux; keep the origin if it ever did.
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return 0;
    return static_cast<int64_t>(ts.tv_sec) * kUsPerSecond + ts.tv_nsec / kNsPerUs;
}

int CMonotonicClock::SleepUs(int64_t us) {
    KeepTimerSlackSmall();
    timespec deadline{};
    if (clock_gettime(CLOCK_MONOTONIC, &deadline) != 0) return errno;
    const int64_t ns = deadline.tv_nsec + (us % kUsPerSecond) * kNsPerUs;
    deadline.tv_sec += static_cast<time_t>(us / kUsPerSecond + ns / kNsPerSecond);
    deadline.tv_nsec = static_cast<long>(ns % kNsPerSecond);
    for (;;) {
        const int rc = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
        if (rc != EINTR) return rc;
    }
}

// A fine wait sleeps in slices of at most half a millisecond: the deadline is
// met to within the timer's slack and the processor stays free meanwhile.
void CMonotonicClock::Pause(int64_t remainingUs) { SleepUs(remainingUs < kPauseSliceUs ? remainingUs : kPauseSliceUs); }
