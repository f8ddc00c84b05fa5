// Frame pacing by vertical blanks and its fall-back to sleeping.
#include <gtest/gtest.h>

#include "engine/core/timing.h"
#include "engine/graphics/frame_pacing.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/graphics_fixture.h"

namespace {

// Drives GR_Gpu_WaitForFrame on a fake clock and checks its result, the microseconds slept and the
// recorded vertical blank waits. SetUp asks for 60 frames a second on a 120 Hz display, so a frame
// lasts 16666 us and a refresh 8333 us. Most tests call MarkFrame first, then advance the clock to
// choose the age of the frame that the next call judges.
class FramePacingTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        Timing_Init();
        InitDevice();
        FrameTickState& tick = Run_TickState();
        tick.targetRate = 60;
        tick.vsyncInterval = 1;
        tick.timingMethod = 1;
        GR_Pacing().refreshRate = GR_Pacing().dwmRate = 120.0f;
    }
    // The first call only marks the frame.
    void MarkFrame() {
        // Interval 0 applies to this one call; restoring 1 puts the next call back on the vertical
        // blank path.
        Run_TickState().vsyncInterval = 0;
        EXPECT_TRUE(GR_Gpu_WaitForFrame());
        Run_TickState().vsyncInterval = 1;
    }
    // The clock is declared before the scope that refers to it, so it outlives that scope.
    CFakeClock m_clock{5000000};
    ClockScope m_scope{m_clock};
};

TEST_F(FramePacingTest, AnEarlyFrameSleepsToShortlyBeforeItsDeadlineThenWaitsForOneBlank) {
    MarkFrame();
    m_clock.Advance(5000);
    // Zero drift leaves the deadline unshifted, so the sleep can be compared exactly: 10166 us.
    GR_Pacing().drift = 0;
    const int64_t before = m_clock.NowUs();
    EXPECT_FALSE(GR_Gpu_WaitForFrame());
    // P = 16666: sleep P - 1500 - 5000 (the frame's age).
    EXPECT_EQ(m_clock.NowUs() - before, 16666 - 1500 - 5000);
    EXPECT_EQ(Rec().CallCount(GpuCall::WaitForVerticalBlank), 1u);
}

TEST_F(FramePacingTest, ALateFrameNeitherSleepsNorWaits) {
    MarkFrame();
    // 20000 us is 3334 us past the 16666 us deadline.
    m_clock.Advance(20000);
    m_clock.ResetCounters();
    EXPECT_TRUE(GR_Gpu_WaitForFrame());
    EXPECT_EQ(m_clock.SleepCount(), 0);
    EXPECT_EQ(Rec().CallCount(GpuCall::WaitForVerticalBlank), 0u);
    // Drift is kept within one refresh period.
    EXPECT_LE(GR_Pacing().drift, 8333);
    EXPECT_GE(GR_Pacing().drift, -8333);
}

TEST_F(FramePacingTest, WithoutVerticalBlanksPacingFallsBackToSleepingWithOneLine) {
    Rec().SetVerticalBlankResult(GPU_ERROR_UNSUPPORTED);
    MarkFrame();
    m_clock.Advance(1000);
    EXPECT_FALSE(GR_Gpu_WaitForFrame());
    EXPECT_EQ(DebugText(), "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n");
    EXPECT_TRUE(GR_Pacing().vsyncTimingFailed);
    EXPECT_TRUE(Run_TickState().vblankWaitUnavailable);
    // The present now uses the vsync setting and waits for nothing.
    Rec().ResetCounts();
    GR_Gpu_StartFrame();
    GR_Gpu_Present(true);
    EXPECT_EQ(Rec().CallCount(GpuCall::WaitForVerticalBlank), 0u);
    EXPECT_EQ(Rec().CallCount(GpuCall::Present), 1u);
}

TEST_F(FramePacingTest, TheTickThatRebuildsTheSwapChainWaitsForNothing) {
    Run_TickState().resizeCountdown = 1;
    GR_Gpu_WaitForFrame();
    m_clock.Advance(100);
    m_clock.ResetCounters();
    // At an age of 100 us an ordinary frame without drift would sleep 16666 - 1500 - 100 = 15066
    // us.
    EXPECT_FALSE(GR_Gpu_WaitForFrame());
    EXPECT_EQ(m_clock.SleepCount(), 0);
    EXPECT_EQ(Rec().CallCount(GpuCall::WaitForVerticalBlank), 0u);
}

}  // namespace
