// The clock layer: installing clocks, validation of durations, and the fake
// clock's sleeps (also on another thread) and pauses.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"

namespace {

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

}  // namespace
