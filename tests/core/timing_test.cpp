// Timing: the clock base, the plain and precise sleeps on a fake clock, and
// the game-speed time source.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/process.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/provider_functions.h"

namespace {

int g_pumps = 0;
void CountPump() { ++g_pumps; }

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedMargin = Process_Settings().sleepMargin;
        Timing_Init();
        g_pumps = 0;
    }
    void TearDown() override {
        Process_Settings().sleepMargin = m_savedMargin;
    }

    // Every pause on the fake clock from now on wakes `us` late (0: on time).
    void PausesWakeLate(int64_t us) {
        m_pauseLateUs = us;
        m_clock.SetWaitHook(
            [](void* test, int64_t, bool pause) {
                TimingTest* t = static_cast<TimingTest*>(test);
                if (pause) t->m_clock.Advance(t->m_pauseLateUs);
            },
            this);
    }

    CFakeClock m_clock{7000000};
    ClockScope m_scope{m_clock};
    int64_t m_pauseLateUs = 0;
    PumpFunctionProvider m_pumps{nullptr, CountPump};
    ProviderScope<IPumpProvider> m_installedPumps{Pump_SetProvider, &m_pumps};

private:
    int32_t m_savedMargin = 10;
};

TEST_F(TimingTest, TimeCountsFromTheBase) {
    EXPECT_EQ(Timing_GetTimeUs(), 0);
    m_clock.Advance(1234);
    EXPECT_EQ(Timing_GetTimeUs(), 1234);
    Timing_Init();
    EXPECT_EQ(Timing_GetTimeUs(), 0);
}

struct SleepCase {
    const char* name;
    int64_t us;
    bool precise;
    int32_t marginMs;
    int64_t expectedElapsed;  // time that passes on the clock
    int64_t expectedTimerUs;  // part handed to the system timer
    bool spins;               // ends in the message-pumping spin
};

TEST_F(TimingTest, SleepsTakeTheirTimeFromTimerAndSpinAsTheMarginSays) {
    const SleepCase cases[] = {
        {"zero returns at once", 0, true, 10, 0, 0, false},
        {"negative returns at once", -500, true, 10, 0, 0, false},
        {"zero plain returns at once", 0, false, 10, 0, 0, false},
        {"plain sleep is all timer", 2500, false, 10, 2500, 2500, false},
        {"five seconds sleep three", 5000000, true, 10, 3000000, 2990000, true},
        {"five seconds plain sleep three", 5000000, false, 10, 3000000, 3000000, false},
        {"margin left to the spin", 25000, true, 10, 25000, 15000, true},
        {"partial millisecond truncated", 25700, true, 10, 25700, 15000, true},
        {"shorter than the margin spins only", 8000, true, 10, 8000, 0, true},
        {"no margin: timer up to the last millisecond", 2500, true, 0, 2500, 2000, true},
        {"negative margin counts as none", 2500, true, -40, 2500, 2000, true},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Process_Settings().sleepMargin = c.marginMs;
        m_clock.ResetCounters();
        g_pumps = 0;
        const int64_t before = Timing_GetTimeUs();
        Timing_Sleep(c.us, c.precise);
        EXPECT_EQ(Timing_GetTimeUs() - before, c.expectedElapsed);
        EXPECT_EQ(m_clock.SleptUs(), c.expectedTimerUs);
        EXPECT_EQ(m_clock.PauseCount() > 0, c.spins);
        EXPECT_EQ(g_pumps > 0, c.precise && c.us > 0);
    }
}

TEST_F(TimingTest, PreciseSleepPumpsMessagesEvenWhenTheTimerCoveredItAll) {
    Process_Settings().sleepMargin = 0;
    Timing_Sleep(3000, true);  // whole milliseconds: nothing left to spin for
    EXPECT_EQ(m_clock.PauseCount(), 0);
    EXPECT_EQ(g_pumps, 1);
}

TEST_F(TimingTest, PreciseSleepEndsWhenTheClockGoesBackBeforeItsStart) {
    Process_Settings().sleepMargin = 10;
    m_clock.SetWaitHook(
        [](void* clock, int64_t, bool pause) {
            if (pause) static_cast<CFakeClock*>(clock)->Set(0);
        },
        &m_clock);
    Timing_Sleep(5000, true);
    EXPECT_EQ(m_clock.PauseCount(), 1);
    m_clock.SetWaitHook(nullptr, nullptr);
}

// A fine part whose pauses wake late aims early by what the last ones
// overshot: over a run of frame waits whose every wake-up is 20 us late, the
// waits end ever nearer their ends, never before them.
TEST_F(TimingTest, PreciseSleepsLearnToEndOnTimeWhenTheirPausesWakeLate) {
    Process_Settings().sleepMargin = 10;
    PausesWakeLate(20);
    std::vector<int64_t> overshoots;
    for (int i = 0; i < 80; ++i) {
        const int64_t before = Timing_GetTimeUs();
        Timing_Wait(16666, true);
        overshoots.push_back(Timing_GetTimeUs() - before - 16666);
    }
    PausesWakeLate(0);
    EXPECT_EQ(overshoots.front(), 20) << "the first wait knows nothing yet";
    for (size_t i = 1; i < overshoots.size(); ++i) {
        EXPECT_LE(overshoots[i], overshoots[i - 1]) << i;
        EXPECT_GE(overshoots[i], 0) << i;
    }
    EXPECT_LE(overshoots.back(), 2);
    // A clock base taken anew forgets what was learnt.
    Timing_Init();
    const int64_t before = Timing_GetTimeUs();
    Timing_Wait(16666, true);
    EXPECT_EQ(Timing_GetTimeUs() - before, 16666);
}

// One wake-up far too late (the thread kept off the processor) moves the aim
// as a quarter of a millisecond would: the next wait ends 31 us early, not
// the quarter of a millisecond the aim is bounded by.
TEST_F(TimingTest, OneVeryLateWakeUpMovesThePreciseSleepsAimByABoundedStep) {
    Process_Settings().sleepMargin = 10;
    PausesWakeLate(5000);
    Timing_Wait(16666, true);  // one pause: the fake clock lands it on the end
    PausesWakeLate(0);
    const int64_t before = Timing_GetTimeUs();
    Timing_Wait(16666, true);
    EXPECT_EQ(Timing_GetTimeUs() - before, 16666 - 31);
}

TEST_F(TimingTest, FrameWaitIsAPreciseSleep) {
    Process_Settings().sleepMargin = 10;
    Timing_Wait(16666, true);
    EXPECT_EQ(Timing_GetTimeUs(), 16666);
    EXPECT_EQ(m_clock.SleptUs(), 6000);
}

class TimeSourceTest : public TimingTest {
protected:
    void SetUp() override {
        TimingTest::SetUp();
        TimeSource_SetFPS(0);
    }
};

TEST_F(TimeSourceTest, FixedRateStepsATruncatedPeriodPerTick) {
    m_clock.Advance(500);
    TimeSource_SetFPS(60);
    const GameSpeedSource& s = TimeSource_State();
    EXPECT_EQ(s.last, 500);
    for (int i = 0; i < 3; ++i) {
        m_clock.Advance(99999);  // the real clock does not matter
        TimeSource_Tick();
    }
    EXPECT_EQ(s.lastDelta, 16666);
    EXPECT_EQ(s.last, 500 + 3 * 16666);
    EXPECT_EQ(s.gameTime, 3 * 16666);
    EXPECT_DOUBLE_EQ(TimeSource_GetFPS(), 60.0);
}

TEST_F(TimeSourceTest, PausedSourceKeepsItsGameTime) {
    TimeSource_SetFPS(50);
    TimeSource_Tick();
    TimeSource_State().paused = true;
    TimeSource_Tick();
    TimeSource_Tick();
    EXPECT_EQ(TimeSource_State().gameTime, 20000);
    EXPECT_EQ(TimeSource_State().lastDelta, 20000);
}

TEST_F(TimeSourceTest, WithoutARateTheSourceFollowsTheClock) {
    EXPECT_DOUBLE_EQ(TimeSource_GetFPS(), 30.0);  // no step yet
    m_clock.Advance(1000000);
    TimeSource_Tick();  // first step: from 0 to the clock
    m_clock.Advance(25000);
    TimeSource_Tick();
    EXPECT_EQ(TimeSource_State().lastDelta, 25000);
    EXPECT_DOUBLE_EQ(TimeSource_GetFPS(), 40.0);
    EXPECT_EQ(TimeSource_State().gameTime, 1025000);
}

TEST_F(TimeSourceTest, SetAndResetRestartTheSource) {
    TimeSource_SetFPS(30);
    TimeSource_Tick();
    TimeSource_State().paused = true;
    m_clock.Advance(700);
    TimeSource_Reset();
    const GameSpeedSource& s = TimeSource_State();
    EXPECT_DOUBLE_EQ(s.rate, 30.0);
    EXPECT_EQ(s.gameTime, 0);
    EXPECT_EQ(s.lastDelta, 0);
    EXPECT_EQ(s.last, 700);
    EXPECT_FALSE(s.paused);
    TimeSource_SetFPS(-1);
    EXPECT_EQ(s.last, 0);
}

TEST_F(TimeSourceTest, ExtremeRatesGiveFiniteSteps) {
    TimeSource_SetFPS(1e-300);  // a step far beyond the 64-bit range
    TimeSource_Tick();
    EXPECT_GT(TimeSource_State().lastDelta, 0);
    TimeSource_SetFPS(INFINITY);
    TimeSource_Tick();
    EXPECT_EQ(TimeSource_State().lastDelta, 0);
    TimeSource_SetFPS(NAN);  // not above 0: follows the clock
    m_clock.Advance(10);
    TimeSource_Tick();
    EXPECT_EQ(TimeSource_State().lastDelta, Timing_GetTimeUs());
}

}  // namespace
