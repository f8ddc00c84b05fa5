// Fake clock back end for tests: time stands still until the test steps it,
// and sleeping or pausing on it advances it by the time asked for instead of
// blocking. Safe to read and step from several threads. A sleep on any
// thread but the one that made the clock (a device's own thread idling
// between blocks) also waits for real, up to a millisecond, so that such a
// thread neither spins a core nor races the clock ahead of the test.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/time/clock.h"

class CFakeClock final : public IClock {
public:
    explicit CFakeClock(int64_t startUs = 0) : m_nowUs(startUs) {}

    int64_t NowUs() override { return m_nowUs.load(std::memory_order_acquire); }
    int SleepUs(int64_t us) override;
    void Pause(int64_t remainingUs) override;

    void Advance(int64_t us) { m_nowUs.fetch_add(us, std::memory_order_acq_rel); }
    void Set(int64_t us) { m_nowUs.store(us, std::memory_order_release); }

    // What the engine asked of this clock, for assertions.
    int64_t SleepCount() const { return m_sleeps.load(); }
    int64_t SleptUs() const { return m_sleptUs.load(); }
    int64_t PauseCount() const { return m_pauses.load(); }
    void ResetCounters();

    // Called (when set) on every sleep and pause after the clock has moved; a
    // test uses it to act "while" the engine waits.
    using WaitHook = void (*)(void* user, int64_t us, bool pause);
    void SetWaitHook(WaitHook hook, void* user) {
        m_hookUser = user;
        m_hook = hook;
    }

private:
    std::atomic<int64_t> m_nowUs;
    std::atomic<int64_t> m_sleeps{0};
    std::atomic<int64_t> m_sleptUs{0};
    std::atomic<int64_t> m_pauses{0};
    WaitHook m_hook = nullptr;
    void* m_hookUser = nullptr;
    const std::thread::id m_owner = std::this_thread::get_id();
};
