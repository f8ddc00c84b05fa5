// Fake clock: sleeping advances time.
#include "platform/time/fake/fake_clock.h"

#include <chrono>
#include <thread>

namespace {
// The longest real wait of a sleep on another thread than the clock's own.
constexpr int64_t kLongestRealWaitUs = 1000;
}  // namespace

int CFakeClock::SleepUs(int64_t us) {
    Advance(us);
    m_sleeps.fetch_add(1);
    m_sleptUs.fetch_add(us);
    if (m_hook) m_hook(m_hookUser, us, false);
    if (std::this_thread::get_id() == m_owner) {
        // Let other threads run, so a thread idling on this clock does not
        // starve the rest of the program.
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(us < kLongestRealWaitUs ? us : kLongestRealWaitUs));
    }
    return 0;
}

void CFakeClock::Pause(int64_t remainingUs) {
    // A busy wait on a clock that only moves when asked would never end; the
    // pause jumps straight to the end of the wait.
    Advance(remainingUs);
    m_pauses.fetch_add(1);
    if (m_hook) m_hook(m_hookUser, remainingUs, true);
}

void CFakeClock::ResetCounters() {
    m_sleeps = 0;
    m_sleptUs = 0;
    m_pauses = 0;
}
