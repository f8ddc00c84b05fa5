// Screen shake requests and fade, the stage and white flashes, and the
// freeze count.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Exercises the shake, flash and freeze scripts through the globals they share. SetUp zeroes the
// shake and flash and places a known view; the tests then set a start value, call a script or step
// the game, and read the global back. The view from SetUp holds as long as a test does not step
// the game.
class ScreenFxTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        View(1000, 500, 640, 360);
        SetGlobal("stage_flash", 0);
        SetGlobal("screenshake", 0);
        SetGlobal("xboxone", 0);
    }
    // view_xw and view_yh are the right and bottom edges, not sizes: the view set in SetUp ends at
    // 1640 and 860.
    static void View(double x, double y, double w, double h) {
        SetGlobal("view_x", x);
        SetGlobal("view_y", y);
        SetGlobal("view_xw", x + w);
        SetGlobal("view_yh", y + h);
    }
    static double Shake() { return GlobalValue("screenshake").real(); }
};

// Above 2 a call takes off 0.12, otherwise 0.02. From 3, eight calls leave 2.04, which is still
// above 2, so the ninth takes the large step to 1.92 and the tenth the small one to 1.90.
TEST_F(ScreenFxTest, TheShakeFadesFastAboveTwoThenSlowly) {
    ZMObjectBase* runner = Make(obj::o_empty, 0, 0);
    SetGlobal("screenshake", 3);
    for (int i = 0; i < 9; ++i) Call(runner, "scr_control_screenshake");
    EXPECT_NEAR(Shake(), 1.92, 1e-9);
    Call(runner, "scr_control_screenshake");
    EXPECT_NEAR(Shake(), 1.90, 1e-9);

    SetGlobal("screenshake", 1);
    for (int i = 0; i < 50; ++i) Call(runner, "scr_control_screenshake");
    // Fifty subtractions of 0.02 can leave a rounding remainder, hence the tolerance here and the
    // exact comparison one call later.
    EXPECT_NEAR(Shake(), 0, 1e-9);
    Call(runner, "scr_control_screenshake");
    EXPECT_EQ(Shake(), 0) << "exactly 0 on the 51st";

    // A positive shake smaller than one step goes below zero first, and the following call sets it
    // to exactly 0.
    SetGlobal("screenshake", 0.01);
    Call(runner, "scr_control_screenshake");
    EXPECT_NEAR(Shake(), -0.01, 1e-9);
    Call(runner, "scr_control_screenshake");
    EXPECT_EQ(Shake(), 0);
}

// In this room a shake of 0.05 drops to 0 in a single call, where elsewhere it would fade by 0.02.
// A shake of 0.5 still fades in the ordinary way.
TEST_F(ScreenFxTest, Room79CutsSmallShakesAtOnce) {
    Enter(rm::rm_stage_ionIntro);
    // Made after the room change, which would drop an instance that is not persistent.
    ZMObjectBase* runner = Make(obj::o_empty, 0, 0);
    SetGlobal("screenshake", 0.05);
    Call(runner, "scr_control_screenshake");
    EXPECT_EQ(Shake(), 0);
    SetGlobal("screenshake", 0.5);
    Call(runner, "scr_control_screenshake");
    EXPECT_NEAR(Shake(), 0.48, 1e-9);
}

// The caller must be strictly inside the view: x 1000 and 1640 are its edges and fail, 1001
// passes. The distance variant must be strictly nearer than its range, so 99 passes and 100 fails.
// The caller's box spans y 692 to 708 and so contains the point's 700, which leaves only the
// horizontal distance to count.
TEST_F(ScreenFxTest, ShakeRequestsNeedTheCallerInView) {
    struct Case {
        const char* script;
        double x;
        double range;
        double shake;
    };
    SetGlobal("playerx", 1300);
    SetGlobal("playery", 712);  // the point 12 px above it is (1300, 700)
    const Case cases[] = {
        {"scr_fx_screenshake", 1000, 0, 0},
        {"scr_fx_screenshake", 1001, 0, 1},
        {"scr_fx_screenshake", 1640, 0, 0},
        {"scrScreenshakeDistance", 1300 - 99 - 16, 100, 1},  // its 16 px box ends 99 px from the point
        {"scrScreenshakeDistance", 1300 - 100 - 16, 100, 0},
    };
    for (const Case& c : cases) {
        // Starting from 0.5 tells a refused request, which leaves the value alone, from a granted
        // one, which raises it to 1.
        SetGlobal("screenshake", 0.5);
        ZMObjectBase* caller = Make(obj::o_empty, c.x, 692);
        Call(caller, c.script, {c.range});
        EXPECT_EQ(Shake(), c.shake == 1 ? 1 : 0.5) << c.script << " " << c.x;
        CallBuiltin("instance_destroy", {obj::o_empty});
    }
}

// With xboxone set the flash is not drawn, yet it lives equally long: still there after 1 + 13 =
// 14 steps and gone after the 15th.
TEST_F(ScreenFxTest, TheWhiteFlashCoversTheViewAndFadesInFifteenSteps) {
    for (double xboxone : {0.0, 1.0}) {
        SetGlobal("xboxone", xboxone);
        CallSpy spy({"draw_sprite_stretched_ext"});
        Make(obj::o_fx_white, 0, 0);
        Run(1);
        if (xboxone == 0) {
            ASSERT_EQ(spy.Count("draw_sprite_stretched_ext"), 1u);
            const CallSpy::Args& draw = spy.Calls("draw_sprite_stretched_ext")[0];
            // The camera places the view each step: 100 px to spare around wherever it is.
            const double x = GlobalValue("view_x").real(), y = GlobalValue("view_y").real();
            EXPECT_EQ(draw[2].real(), x - 100);
            EXPECT_EQ(draw[3].real(), y - 100);
            // Position plus size is the far edge, which must lie 100 px past the view's own.
            EXPECT_EQ(draw[2].real() + draw[4].real(), GlobalValue("view_xw").real() + 100);
            EXPECT_EQ(draw[3].real() + draw[5].real(), GlobalValue("view_yh").real() + 100);
            EXPECT_NEAR(draw[7].real(), 0.185, 1e-9);
        } else {
            EXPECT_EQ(spy.Count("draw_sprite_stretched_ext"), 0u);
        }
        Run(13);
        EXPECT_EQ(Live(obj::o_fx_white), 1) << xboxone;
        Run(1);
        EXPECT_EQ(Live(obj::o_fx_white), 0) << xboxone;
    }
}

// A count already running is neither restarted nor extended. From 0, an argument of 1 sets the
// count to 60.
TEST_F(ScreenFxTest, TheFreezeCountStartsOnlyWhenIdle) {
    SetGlobal("freeze", 30);
    CallScript("scr_freeze", {1});
    EXPECT_EQ(GlobalValue("freeze").real(), 30);
    SetGlobal("freeze", 0);
    CallScript("scr_freeze", {1});
    EXPECT_EQ(GlobalValue("freeze").real(), 60);
}

}  // namespace
