// The clock layer: installing clocks, validation of durations, the fake
// clock's sleeps (also on another thread) and pauses, the real clock's fine
// wait and timer slack, and the thread processor clock.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"

namespace {

// Spins until the process has used `ms` more milliseconds of processor time.
void SpinProcessTime(int ms) {
    const std::clock_t end = std::clock() + static_cast<std::clock_t>(ms) * CLOCKS_PER_SEC / 1000;
    volatile uint64_t spins = 0;
    while (std::clock() < end) spins = spins + 1;
}

// The installed clock does not drive it. The thread's own work moves it, and
// by no more than the time that passed and the process's processor time;
// another thread's work and the caller's own waits do not.
TEST(ClockTest, ThreadProcessorTimeIsTheCallingThreadsOwnWork) {
    CFakeClock fake(0);
    ClockScope scope(fake);
    constexpr int64_t kMs = 1000000;
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t processStart = std::clock();
    const int64_t start = Clock_ThreadCpuNs();
    volatile uint64_t spins = 0;
    int64_t own = 0;
    while ((own = Clock_ThreadCpuNs() - start) < 30 * kMs &&
           std::chrono::steady_clock::now() - wallStart < std::chrono::seconds(10))
        spins = spins + 1;
    const int64_t processNs =
        static_cast<int64_t>(std::clock() - processStart) * (1000000000 / CLOCKS_PER_SEC);
    const int64_t wallNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - wallStart).count();
    ASSERT_GE(own, 30 * kMs) << "the thread's clock did not move with its work";
    EXPECT_LE(own, wallNs);
    EXPECT_LE(own, processNs + kMs);
    const int64_t afterOwn = Clock_ThreadCpuNs();
    std::thread other([] { SpinProcessTime(30); });
    other.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LT(Clock_ThreadCpuNs() - afterOwn, 10 * kMs);
    EXPECT_EQ(Clock_NowUs(), 0);
}

TEST(ClockTest, InstalledClockIsCurrentUntilTheScopeEnds) {
    CFakeClock fake(5000);
    {
        ClockScope scope(fake);
        EXPECT_EQ(&Clock_Get(), &fake);
        EXPECT_EQ(Clock_NowUs(), 5000);
        fake.Advance(250);
        EXPECT_EQ(Clock_NowUs(), 5250);
    }
    EXPECT_NE(&Clock_Get(), &fake);
}

TEST(ClockTest, NestedScopesRestoreTheirPredecessor) {
    CFakeClock outer(1), inner(2);
    ClockScope a(outer);
    {
        ClockScope b(inner);
        EXPECT_EQ(Clock_NowUs(), 2);
    }
    EXPECT_EQ(Clock_NowUs(), 1);
}

TEST(ClockTest, RealClockNeverGoesBackwards) {
    int64_t previous = Clock_NowUs();
    for (int i = 0; i < 10000; ++i) {
        const int64_t now = Clock_NowUs();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(ClockTest, DurationsOfZeroOrLessNeverReachTheBackEnd) {
    CFakeClock fake(100);
    ClockScope scope(fake);
    for (int64_t us : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
        EXPECT_EQ(Clock_SleepUs(us), 0);
        Clock_Pause(us);
    }
    EXPECT_EQ(fake.SleepCount(), 0);
    EXPECT_EQ(fake.PauseCount(), 0);
    EXPECT_EQ(Clock_NowUs(), 100);
}

TEST(ClockTest, SleepingOnTheFakeClockAdvancesItInsteadOfBlocking) {
    CFakeClock fake(0);
    ClockScope scope(fake);
    EXPECT_EQ(Clock_SleepUs(3000000), 0);
    EXPECT_EQ(Clock_SleepUs(1500), 0);
    EXPECT_EQ(Clock_NowUs(), 3001500);
    EXPECT_EQ(fake.SleepCount(), 2);
    EXPECT_EQ(fake.SleptUs(), 3001500);
}

// Another thread's sleep moves the clock on as the test's own does, and also
// waits for real: the time asked for, up to a millisecond.
TEST(ClockTest, ASleepOnAnotherThreadAlsoWaitsUpToAMillisecond) {
    CFakeClock fake(0);
    ClockScope scope(fake);
    struct Case {
        int64_t us;
        int64_t realUs;  // the least real wait
    };
    int64_t total = 0;
    for (const Case& c : {Case{200, 200}, Case{3000000, 1000}}) {
        std::chrono::steady_clock::duration waited{};
        std::thread sleeper([&] {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(Clock_SleepUs(c.us), 0);
            waited = std::chrono::steady_clock::now() - start;
        });
        sleeper.join();
        total += c.us;
        EXPECT_EQ(Clock_NowUs(), total) << c.us;
        EXPECT_GE(std::chrono::duration_cast<std::chrono::microseconds>(waited).count(), c.realUs) << c.us;
    }
    EXPECT_EQ(fake.SleepCount(), 2);
    EXPECT_EQ(fake.SleptUs(), total);
}

TEST(ClockTest, PauseOnTheFakeClockJumpsToTheEndOfTheWait) {
    CFakeClock fake(10);
    ClockScope scope(fake);
    Clock_Pause(990);
    EXPECT_EQ(Clock_NowUs(), 1000);
    EXPECT_EQ(fake.PauseCount(), 1);
    EXPECT_EQ(fake.SleepCount(), 0);
}

TEST(ClockTest, WaitHookSeesEachWaitAfterTheClockMoved) {
    struct Seen {
        CFakeClock* clock;
        int64_t nowAtHook = 0;
        int64_t us = 0;
        bool pause = false;
    } seen;
    CFakeClock fake(0);
    seen.clock = &fake;
    fake.SetWaitHook(
        [](void* user, int64_t us, bool pause) {
            auto* s = static_cast<Seen*>(user);
            s->nowAtHook = s->clock->NowUs();
            s->us = us;
            s->pause = pause;
        },
        &seen);
    ClockScope scope(fake);
    Clock_SleepUs(700);
    EXPECT_EQ(seen.nowAtHook, 700);
    EXPECT_FALSE(seen.pause);
    Clock_Pause(300);
    EXPECT_EQ(seen.nowAtHook, 1000);
    EXPECT_EQ(seen.us, 300);
    EXPECT_TRUE(seen.pause);
}

// The real clock's fine wait blocks: a wait of 20 ms made of pause steps ends
// on time and costs the thread next to no processor time, where a yielding
// loop would use the processor for all of it whenever nothing else runs.
TEST(ClockTest, RealClockPausesSleepRatherThanSpin) {
    ASSERT_EQ(Clock_Install(nullptr), nullptr);
    constexpr int64_t kWaitUs = 20000;
    const int64_t cpuStart = Clock_ThreadCpuNs();
    const int64_t start = Clock_NowUs();
    const int64_t end = start + kWaitUs;
    int32_t steps = 0;
    for (int64_t now = start; now < end; now = Clock_NowUs()) {
        Clock_Pause(end - now);
        ++steps;
    }
    const int64_t cpuUs = (Clock_ThreadCpuNs() - cpuStart) / 1000;
    EXPECT_GE(Clock_NowUs() - start, kWaitUs);
    EXPECT_LT(cpuUs, kWaitUs / 4) << steps << " steps";
    EXPECT_LE(steps, 200) << "each step blocks for a slice of the wait";
}

// A thread's sleeps on the real clock ask the kernel for a timer slack of a
// microsecond: under the default 50 us every frame wait ended that late.
TEST(ClockTest, RealClockSleepsAskForASmallTimerSlack) {
    ASSERT_EQ(Clock_Install(nullptr), nullptr);
    int before = -1;
    int after = -1;
    std::thread sleeper([&] {
        prctl(PR_SET_TIMERSLACK, 50000UL, 0UL, 0UL, 0UL);
        before = prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
        Clock_SleepUs(1);
        after = prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
    });
    sleeper.join();
    EXPECT_EQ(before, 50000);
    EXPECT_EQ(after, 1000);
}

}  // namespace
