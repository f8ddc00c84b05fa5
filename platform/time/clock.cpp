// Picks the current clock and validates durations before they reach it; reads
// the thread processor clock.
#include "platform/time/clock.h"

#include <atomic>
#include <ctime>

#include "platform/time/monotonic/monotonic_clock.h"

namespace {
// Forwards time and sleep calls to the installed clock, or to the built-in monotonic one while the
// pointer is null. Installing swaps the pointer atomically and takes no ownership, so a clock must
// outlive its time as the current one.
CMonotonicClock g_monotonicClock;
std::atomic<IClock*> g_installed{nullptr};
}  // namespace

IClock& Clock_Get() {
    IClock* clock = g_installed.load(std::memory_order_acquire);
    return clock ? *clock : g_monotonicClock;
}

IClock* Clock_Install(IClock* clock) {
    // Storing the real clock as null keeps the previous clock returned for it null as well.
    if (clock == &g_monotonicClock) clock = nullptr;
    return g_installed.exchange(clock, std::memory_order_acq_rel);
}

int64_t Clock_NowUs() { return Clock_Get().NowUs(); }

int Clock_SleepUs(int64_t us) {
    if (us <= 0) return 0;
    return Clock_Get().SleepUs(us);
}

void Clock_Pause(int64_t remainingUs) {
    if (remainingUs <= 0) return;
    Clock_Get().Pause(remainingUs);
}

int64_t Clock_ThreadCpuNs() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
