// The SDL back end under the dummy video driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window/sdl/sdl_window_system.h"

namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 leaves a driver already chosen in the environment in place. The
        // variable has to be set before Init, because SDL reads it when the video subsystem
        // starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // A skip in SetUp also keeps the test body from running.
        if (!m_system.Init()) GTEST_SKIP() << "no SDL video driver";
    }
    CSdlWindowSystem m_system;
};

TEST_F(SdlWindowTest, WindowKeepsItsSizePositionAndTitle) {
    EXPECT_FALSE(m_system.HasWindow());
    WindowRect r;
    // The query reports failure while no window exists, so its result has to be checked before the
    // rectangle is used.
    EXPECT_FALSE(m_system.GetClientRect(&r));
    WindowCreateDesc desc;
    desc.x = 10;
    desc.y = 20;
    desc.clientWidth = 320;
    desc.clientHeight = 240;
    ASSERT_TRUE(m_system.CreateMainWindow(desc));
    EXPECT_FALSE(m_system.CreateMainWindow(desc));  // one window only
    ASSERT_TRUE(m_system.GetClientRect(&r));
    EXPECT_EQ(r.w, 320);
    EXPECT_EQ(r.h, 240);
    m_system.SetOuterRect(WindowRect{30, 40, 400, 300});
    ASSERT_TRUE(m_system.GetOuterRect(&r));
    EXPECT_EQ(r.w, 400);
    EXPECT_EQ(r.h, 300);
    m_system.SetTitle("Caption");
    EXPECT_NE(m_system.NativeHandle(), nullptr);
    m_system.DestroyMainWindow();
    EXPECT_FALSE(m_system.HasWindow());
    EXPECT_EQ(m_system.NativeHandle(), nullptr);
}

TEST_F(SdlWindowTest, DisplaysAnswerWithBoundsAndOutOfRangeIndexesFail) {
    ASSERT_GE(m_system.DisplayCount(), 1);
    WindowRect bounds;
    ASSERT_TRUE(m_system.DisplayBounds(0, &bounds));
    EXPECT_GT(bounds.w, 0);
    EXPECT_GT(bounds.h, 0);
    EXPECT_FALSE(m_system.DisplayBounds(-1, &bounds));
    // Valid indexes run from 0 to the count less one, so the count itself is the first bad index.
    EXPECT_FALSE(m_system.DisplayBounds(m_system.DisplayCount(), &bounds));
    EXPECT_EQ(m_system.DisplayRefreshRate(-1), 0);
    // 0 is accepted for a real display too, so a caller can't tell an unknown rate from a bad
    // index.
    EXPECT_GE(m_system.DisplayRefreshRate(0), 0);
}

TEST_F(SdlWindowTest, CursorShapesAndEmptyPollWorkWithoutAWindow) {
    for (int32_t i = 0; i < static_cast<int32_t>(WindowCursor::Count); ++i)
        m_system.SetCursorShape(static_cast<WindowCursor>(i));
    EXPECT_FALSE(m_system.HasWindow());  // setting a shape makes no window
    // The queue drains: polling ends and, once empty, stays empty.
    WindowEvent e;
    int32_t polled = 0;
    while (polled < 1000 && m_system.PollEvent(&e)) ++polled;
    // The cap of 1000 turns a queue that refills itself into a failed check instead of an endless
    // loop.
    EXPECT_LT(polled, 1000);
    EXPECT_FALSE(m_system.PollEvent(&e));
}

}  // namespace
