// CLOCK_MONOTONIC clock and sleeps.
#include "platform/time/monotonic/monotonic_clock.h"

#include <cerrno>
#include <ctime>

namespace {
constexpr int64_t kNsPerUs = 1000;
constexpr int64_t kUsPerSecond = 1000000;
constexpr int64_t kNsPerSecond = 1000000000;
constexpr int64_t kPauseSliceUs = 500;
}  // namespace

int64_t CMonotonicClock::NowUs() {
    timespec ts{};
    // CLOCK_MONOTONIC cannot fail on Linux; keep the origin if it ever did.
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return 0;
    return static_cast<int64_t>(ts.tv_sec) * kUsPerSecond + ts.tv_nsec / kNsPerUs;
}

int CMonotonicClock::SleepUs(int64_t us) {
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
