// The browser build's window fitting: the window keeps the view's
// proportions inside the page, the port grows by whole factors of the view.
#include <gtest/gtest.h>

#include "engine/core/display_state.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Runs scr_html_scale in a started game against made-up page sizes and checks the window size it
// asks for and the view port it leaves behind. The page is faked through the shared display state,
// while a CallSpy stands in for the window calls, so what the script reads back is chosen by the
// test. Set-up keeps a copy of the display state and tear-down puts it back before the base
// fixture ends or keeps the game.
class WindowScaleTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        m_savedDisplay = Display_State();
    }
    void TearDown() override {
        Display_State() = m_savedDisplay;
        SetGlobal("html", 0);
        RunningGameTest::TearDown();
    }

    // The page size the browser build reads back (browser_width, browser_height).
    static void SetPage(int32_t width, int32_t height) {
        Display_State().backBufferWidth = width;
        Display_State().backBufferHeight = height;
    }

    // Copied after the base set-up, so it holds the values of the started game.
    DisplayState m_savedDisplay;
};

TEST_F(WindowScaleTest, TheWindowFitsThePageAndThePortGrowsByWholeFactors) {
    struct Case {
        int32_t pageW, pageH;
        double windowW, windowH;
        double scale;
    };
    // The view is 384 by 216. A 2000x1080 page is limited by its height: 1080 * 384 / 216 = 1920.
    // A 1200 pixel wide window holds the view 3.125 times, so the port grows by 3.
    const Case cases[] = {
        {1920, 1080, 1920, 1080, 5}, {2000, 1080, 1920, 1080, 5}, {1200, 1000, 1200, 675, 3},
        {1000, 1000, 1000, 562, 2},  // 562.5 rounds to the even neighbour
        {300, 200, 300, 169, 1},     // smaller than the view: still shown once
    };
    SetGlobal("html", 1);
    for (const Case& c : cases) {
        SetPage(c.pageW, c.pageH);
        CallSpy spy({"window_set_size", "window_get_width", "window_get_height", "window_center",
                     "display_set_gui_size", "view_set_wport", "view_set_hport"});
        // The size asked for is handed back by the two getters, as if the window had taken it
        // exactly; the lambdas hold these by reference, so they see the later values.
        CValue askedW = 0, askedH = 0;
        spy.Answer("window_set_size", [&](const CallSpy::Args& args) {
            askedW = args[0];
            askedH = args[1];
            return CValue();
        });
        spy.Answer("window_get_width", [&](const CallSpy::Args&) { return askedW; });
        spy.Answer("window_get_height", [&](const CallSpy::Args&) { return askedH; });
        CallScript("scr_html_scale");
        ASSERT_EQ(spy.Count("window_set_size"), 1u) << c.pageW;
        EXPECT_EQ(askedW.real(), c.windowW) << c.pageW << "x" << c.pageH;
        EXPECT_EQ(askedH.real(), c.windowH) << c.pageW << "x" << c.pageH;
        EXPECT_EQ(GlobalValue("wgw").real(), c.windowW);
        EXPECT_EQ(CallBuiltin("view_get_wport", {0}).real(), 384 * c.scale) << c.pageW << "x" << c.pageH;
        EXPECT_EQ(CallBuiltin("view_get_hport", {0}).real(), 216 * c.scale) << c.pageW << "x" << c.pageH;
        EXPECT_EQ(spy.Count("window_center"), 1u);
        // Must stop the test on failure, because the next line indexes the first call.
        ASSERT_EQ(spy.Count("display_set_gui_size"), 1u);
        EXPECT_EQ(spy.Calls("display_set_gui_size")[0][0].real(), 384);
    }
}

TEST_F(WindowScaleTest, TheReadBackSizeDecidesTheScale) {
    SetGlobal("html", 1);
    SetPage(1920, 1080);
    CallSpy spy({"window_set_size", "window_get_width", "window_get_height"});
    spy.Answer("window_set_size", [](const CallSpy::Args&) { return CValue(); });
    spy.Answer("window_get_width", [](const CallSpy::Args&) { return CValue(800); });
    spy.Answer("window_get_height", [](const CallSpy::Args&) { return CValue(1080); });
    CallScript("scr_html_scale");
    // The width that was read back decides: 800 / 384 gives 2, so 2 * 384 = 768, although the
    // height of 1080 would allow 5 and so would the page.
    EXPECT_EQ(CallBuiltin("view_get_wport", {0}).real(), 768);
}

TEST_F(WindowScaleTest, OutsideTheBrowserBuildNothingChanges) {
    SetGlobal("html", 0);
    // A page that gives factor 5 with html set, so the zero counts below come from html being 0.
    SetPage(1920, 1080);
    CallSpy spy({"window_set_size", "view_set_wport"});
    CallScript("scr_html_scale");
    EXPECT_EQ(spy.Count("window_set_size"), 0u);
    EXPECT_EQ(spy.Count("view_set_wport"), 0u);
}

}  // namespace
