// Fake clock: sleeping advances time.
#include "platform/time/fake/fake_clock.h"

#include <thread>

int CFakeClock::SleepUs(int64_t us) {
    Advance(us);
    m_sleeps.fetch_add(1);
    m_sleptUs.fetch_add(us);
    if (m_hook) m_hook(m_hookUser, us, false);
    // Let other threads run, so a thread idling on this clock does not starve
    // the rest of the program.
    std::this_thread::yield();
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
