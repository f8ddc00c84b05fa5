// The pointer kept inside the window (or the display in full screen): a band
// of 1/24 of the width and 1/16 of the height, pulled back just inside it.
#include <gtest/gtest.h>

#include "tests/game/controls/controls_fixture.h"

namespace {

class ControlsMouseLockTest : public ControlsTest {
protected:
    struct Pointer {
        bool fullscreen;
        double x, y;
    };
    // Runs the lock for a pointer in a 1280 by 720 window or display; the
    // position it was moved to, or none.
    std::vector<double> Lock(const Pointer& p) {
        CallSpy spy({"window_get_fullscreen", "window_get_width", "window_get_height", "window_mouse_get_x",
                     "window_mouse_get_y", "window_mouse_set", "display_get_width", "display_get_height",
                     "display_mouse_get_x", "display_mouse_get_y", "display_mouse_set"});
        auto value = [](double v) { return [v](const CallSpy::Args&) { return CValue(v); }; };
        spy.Answer("window_get_fullscreen", value(p.fullscreen ? 1 : 0));
        for (const char* width : {"window_get_width", "display_get_width"}) spy.Answer(width, value(1280));
        for (const char* height : {"window_get_height", "display_get_height"}) spy.Answer(height, value(720));
        for (const char* x : {"window_mouse_get_x", "display_mouse_get_x"}) spy.Answer(x, value(p.x));
        for (const char* y : {"window_mouse_get_y", "display_mouse_get_y"}) spy.Answer(y, value(p.y));
        for (const char* set : {"window_mouse_set", "display_mouse_set"}) spy.Answer(set, value(0));
        CallScript("scr_mouselock");
        const char* set = p.fullscreen ? "display_mouse_set" : "window_mouse_set";
        EXPECT_EQ(spy.Count(p.fullscreen ? "window_mouse_set" : "display_mouse_set"), 0u);
        if (spy.Count(set) == 0) return {};
        return {spy.Calls(set)[0].at(0).real(), spy.Calls(set)[0].at(1).real()};
    }
};

TEST_F(ControlsMouseLockTest, ThePointerIsPulledBackInsideTheBand) {
    struct Case {
        Pointer pointer;
        std::vector<double> moved;
    };
    const double right = 1280 - (1280.0 / 24 + 1);
    const Case cases[] = {
        {{false, 1270, 300}, {right, 300}},
        {{false, 1226, 675}, {}},
        {{false, 1280.0 / 24, 300}, {}},            // exactly on the band's edge
        {{false, 0, 0}, {1280.0 / 24 + 1, 46}},
        {{false, 600, 700}, {600, 720 - 46}},
        {{true, 0, 0}, {}},                         // full screen: the left-most column stays
        {{true, 0, 700}, {}},
        {{true, 1270, 10}, {right, 46}},
    };
    for (const Case& c : cases) {
        SetGlobal("mouseactive", 0);
        const std::vector<double> moved = Lock(c.pointer);
        ASSERT_EQ(moved.size(), c.moved.size()) << c.pointer.x << "," << c.pointer.y;
        for (size_t i = 0; i < moved.size(); ++i) EXPECT_NEAR(moved[i], c.moved[i], 1e-9) << c.pointer.x;
        EXPECT_EQ(G("mouseactive"), moved.empty() ? 0 : 1) << c.pointer.x << "," << c.pointer.y;
    }
    EXPECT_NEAR(right, 1225.6666666666667, 1e-9);
    SetGlobal("html", 1);
    EXPECT_TRUE(Lock({false, 1270, 300}).empty()) << "never on the browser";
    SetGlobal("html", 0);
}

}  // namespace
