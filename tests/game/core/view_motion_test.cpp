// Out-of-room and out-of-view tests, the older view interface on cameras, and
// the motion helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/utility_fixture.h"

namespace {

// Places an instance, runs one helper script on it and reads back the result or the instance's
// variables. The view tests depend on two separate sources: most read the four view globals that
// the fixture fills in, while one script asks the camera bound to view 0. The legacy view tests
// read and write camera properties by number through a get and set pair. The motion tests set
// speeds or script variables first, then check positions and speeds after one call, or after a
// counted run of calls where the easing needs it.
class OutOfViewTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        SetView(0, 0, 384, 216);
    }
    // The last two values are edges, not sizes: a view of 384 by 216 placed at 1000, 1000 ends at
    // 1384, 1216.
    static void SetView(double x, double y, double right, double bottom) {
        SetGlobal("view_x", x);
        SetGlobal("view_y", y);
        SetGlobal("view_xw", right);
        SetGlobal("view_yh", bottom);
    }
};

TEST_F(OutOfViewTest, TheRoomTestHasAnEightyPixelMarginOnEverySide) {
    struct Case {
        double x, y;
        bool out;
    };
    // The room is 384 by 216; a limit exactly on the margin counts as inside.
    const Case cases[] = {{192, 296, false}, {192, 297, true},  {192, -80, false}, {192, -81, true},
                          {464, 100, false}, {465, 100, true},  {-80, 100, false}, {-81, 100, true}};
    ZMObjectBase* mover = Make(obj::obj_192, 0, 0);
    for (const Case& c : cases) {
        Set(mover, "x", c.x);
        Set(mover, "y", c.y);
        const CValue out = Call(mover, "scr_outofroom");
        // The kind is checked apart from the truth, because a number 0 or 1 could give the same
        // truth. The view tests below compare numbers instead.
        EXPECT_EQ(out.kind(), VALUE_BOOL) << c.x << "," << c.y;
        EXPECT_EQ(out.truth(), c.out) << c.x << "," << c.y;
    }
}

TEST_F(OutOfViewTest, TheViewMarginIsTheSpriteSizePlus32TurnedAtAQuarterTurn) {
    struct Case {
        const char* what;
        double xscale, angle;
        double x, y;
        double out;
    };
    // 16 by 16 sprite; with x scale 4 it is 64 by 16.
    const Case cases[] = {
        {"right edge", 1, 0, 432, 100, 0},
        {"past the right edge", 1, 0, 433, 100, 1},
        {"mirrored keeps the margin", -1, 0, 432, 100, 0},
        {"mirrored past it", -1, 0, 433, 100, 1},
        {"left", 1, 0, -48, 100, 0},
        {"past the left", 1, 0, -48.1, 100, 1},
        {"below", 1, 0, 100, 264, 0},
        {"past below", 1, 0, 100, 265, 1},
        {"above", 1, 0, 100, -48, 0},
        {"past above", 1, 0, 100, -49, 1},
        {"turned 90: width margin from the height", 4, 90, 432, 100, 0},
        {"turned 90: past it", 4, 90, 433, 100, 1},
        {"turned 90: height margin from the width", 4, 90, 100, 312, 0},
        {"turned 270", 4, 270, 433, 100, 1},
        {"at 89 the sprite lies unturned", 4, 89, 480, 100, 0},
        {"at -90 too", 4, -90, 480, 100, 0},
    };
    for (const Case& c : cases) {
        ZMObjectBase* mover = Make(obj::obj_192, c.x, c.y);
        Set(mover, "image_xscale", c.xscale);
        Set(mover, "image_angle", c.angle);
        const CValue out = Call(mover, "scr_outofview");
        EXPECT_EQ(out.real(), c.out) << c.what;
    }
}

TEST_F(OutOfViewTest, ThePointTestTakesTheSpriteSizeAsItIs) {
    ZMObjectBase* mover = Make(obj::obj_192, 0, 0);
    struct Case {
        double xscale, px, out;
    };
    // Margin 16 + 64 = 80, mirrored -16 + 64 = 48.
    for (const Case& c : {Case{1, 464, 0}, Case{1, 465, 1}, Case{-1, 432, 0}, Case{-1, 433, 1}}) {
        // The width keeps its sign here, unlike in scr_outofview, so mirroring the sprite narrows
        // the margin by 32.
        Set(mover, "image_xscale", c.xscale);
        EXPECT_EQ(Call(mover, "scr_outofview_ext", {c.px, 100}).real(), c.out) << c.xscale << " " << c.px;
    }
    // With the view moved away from the room, the two scripts part: the passed point 1100, 1100 is
    // inside it, while scr_outofview judges the mover's own place at 0, 0 and finds it outside.
    SetView(1000, 1000, 1384, 1216);
    EXPECT_EQ(Call(mover, "scr_outofview_ext", {1100, 1100}).real(), 0) << "the view rectangle, not the room";
    EXPECT_EQ(Call(mover, "scr_outofview", {}).real(), 1);
}

TEST_F(OutOfViewTest, TheViewZeroTestUsesTheCameraViewZeroShowsNow) {
    const CValue camera = CallBuiltin("camera_create_view", {100, 50, 200, 100});
    // The view globals still describe 0 to 384, where x 331 would be inside. The script has to
    // follow this binding to call it outside.
    CallBuiltin("view_set_camera", {0, camera});
    struct Case {
        double xscale;
        double x;
        double out;
    };
    // View 0 spans x 100 to 300; width 25 gives a margin of 30, width 5 of 6.
    for (const Case& c : {Case{1.5625, 330, 0}, Case{1.5625, 331, 1}, Case{1.5625, 70, 0}, Case{1.5625, 69, 1},
                          Case{0.3125, 306, 0}, Case{0.3125, 307, 1}, Case{-1.5625, 331, 1}}) {
        ZMObjectBase* mover = Make(obj::obj_192, c.x, 100);
        Set(mover, "image_xscale", c.xscale);
        EXPECT_EQ(Call(mover, "scr_outofview_knapp").real(), c.out) << c.xscale << " " << c.x;
    }
    CallBuiltin("camera_set_view_pos", {camera, 400, 50});
    ZMObjectBase* mover = Make(obj::obj_192, 331, 100);
    EXPECT_EQ(Call(mover, "scr_outofview_knapp").real(), 1) << "left of the moved camera";
}

using LegacyViewTest = UtilityTest;

TEST_F(LegacyViewTest, ReadsFollowTheCameraTheViewShowsNow) {
    const CValue first = CallBuiltin("camera_create_view", {10, 20, 300, 200});
    const CValue second = CallBuiltin("camera_create_view", {0, 0, 128, 64});
    CallBuiltin("view_set_camera", {1, first});
    // The property number comes first and the view second: property 2 of view 1 is the width of
    // the camera bound there.
    EXPECT_EQ(CallScript("__view_get", {2, 1}).real(), 300);
    EXPECT_EQ(CallScript("__view_get", {0, 1}).real(), 10);
    // Only the binding changes, so the new width shows that reads go to the camera each time and
    // no copy is kept from the first one.
    CallBuiltin("view_set_camera", {1, second});
    EXPECT_EQ(CallScript("__view_get", {2, 1}).real(), 128);
    EXPECT_EQ(CallScript("__view_get", {15, 1}).real(), second.real());
    // Numbers outside the known properties, on either side, give -1 and raise nothing that stops
    // the script.
    EXPECT_EQ(CallScript("__view_get", {17, 1}).real(), -1);
    EXPECT_EQ(CallScript("__view_get", {-1, 1}).real(), -1);
}

TEST_F(LegacyViewTest, EachWriteKeepsTheOtherCoordinateAndReturnsTheReadBack) {
    struct Case {
        int32_t property;
        double value;
        int32_t kept;  // the paired property that keeps its value
    };
    // The values all differ, so a read or write that lands on the wrong property can't pass by
    // chance.
    const CValue camera = CallBuiltin("camera_create_view", {10, 20, 300, 200, 0, -4, 5, 6, 7, 8});
    CallBuiltin("view_set_camera", {2, camera});
    // Properties 0 and 1, 2 and 3, 5 and 6, and 7 and 8 are pairs. A camera call such as
    // camera_set_view_pos takes both halves at once, so writing one half has to pass the other
    // along unchanged. Property 4 has no partner and is checked against property 0.
    for (const Case& c : {Case{0, 40, 1}, Case{1, 44, 0}, Case{2, 320, 3}, Case{3, 180, 2}, Case{5, 11, 6},
                          Case{6, 12, 5}, Case{7, 13, 8}, Case{8, 14, 7}, Case{4, 30, 0}}) {
        // Read before the write, since rows build on each other: by the row for property 1,
        // property 0 is already 40.
        const double kept = CallScript("__view_get", {c.kept, 2}).real();
        EXPECT_EQ(CallScript("__view_set", {c.property, 2, c.value}).real(), c.value) << c.property;
        EXPECT_EQ(CallScript("__view_get", {c.property, 2}).real(), c.value) << c.property;
        EXPECT_EQ(CallScript("__view_get", {c.kept, 2}).real(), kept) << c.property << " keeps " << c.kept;
    }
    struct ViewCase {
        int32_t property;
        double value;
    };
    for (const ViewCase& c : {ViewCase{11, 16}, ViewCase{12, 24}, ViewCase{13, 320}, ViewCase{14, 240}}) {
        EXPECT_EQ(CallScript("__view_set", {c.property, 2, c.value}).real(), c.value) << c.property;
    }
    EXPECT_EQ(CallScript("__view_set", {99, 2, 5}).real(), -1);
    EXPECT_EQ(CallScript("__view_get", {0, 2}).real(), 40) << "an unknown id changes nothing";
}

using MotionHelperTest = UtilityTest;

TEST_F(MotionHelperTest, ALaserEasesOutTurnsExactlyAtEachEndAndComesBack) {
    ZMObjectBase* laser = Make(obj::obj_192, 0, 50);
    // The script keeps its state on the instance: the home place in xx and yy, the travel in xMove
    // and yMove, and in xMoveSet and yMoveSet which way each axis is heading, 0 for out and 1 for
    // back.
    for (const char* name : {"xx", "xMoveSet", "yMoveSet", "yMove"}) SetInstanceValue(laser, name, 0);
    SetInstanceValue(laser, "yy", 50);
    SetInstanceValue(laser, "xMove", 128);
    // Each call covers 2% of what is left: 128 × 0.02 = 2.56, then 125.44 × 0.02 = 2.5088 more,
    // which makes 5.0688.
    const double first[] = {2.56, 5.0688, 7.527424};
    for (double expected : first) {
        Call(laser, "scrMovePong");
        EXPECT_NEAR(Get(laser, "x"), expected, 1e-4);
    }
    int call = 3;
    // Easing alone would never arrive. The gap is about 1.003 px after 240 calls and would be
    // 0.983 after 241, and the call that brings it under a pixel lands on 128 exactly.
    for (; call < 241; ++call) Call(laser, "scrMovePong");
    EXPECT_EQ(Get(laser, "x"), 128) << "exactly on the end after 241 calls";
    EXPECT_EQ(Number(laser, "xMoveSet"), 0);
    Call(laser, "scrMovePong");
    EXPECT_EQ(Number(laser, "xMoveSet"), 1) << "turns on call 242";
    // Call 242 only turned, so the way back takes calls 243 to 483, again 241 of them. This loop
    // stops one short to show that the laser is not home yet.
    for (call = 242; call < 482; ++call) Call(laser, "scrMovePong");
    EXPECT_NE(Get(laser, "x"), 0);
    Call(laser, "scrMovePong");
    EXPECT_EQ(Get(laser, "x"), 0) << "home after call 483";
    EXPECT_EQ(Number(laser, "xMoveSet"), 1);
    Call(laser, "scrMovePong");
    EXPECT_EQ(Number(laser, "xMoveSet"), 0) << "turns again on call 484";
    EXPECT_EQ(Get(laser, "y"), 50) << "no travel on y";
}

TEST_F(MotionHelperTest, ALaserWithoutTravelNeverMoves) {
    ZMObjectBase* laser = Make(obj::obj_192, 7, 9);
    // Home is set to 0, 0 while the laser stands at 7, 9, and the direction flags hold odd values.
    // If an axis with no travel were eased or turned at all, one of these would change.
    for (const char* name : {"xx", "yy", "xMove", "yMove"}) SetInstanceValue(laser, name, 0);
    SetInstanceValue(laser, "xMoveSet", 5);
    SetInstanceValue(laser, "yMoveSet", 6);
    for (int i = 0; i < 10; ++i) Call(laser, "scrMovePong");
    EXPECT_EQ(Get(laser, "x"), 7);
    EXPECT_EQ(Get(laser, "y"), 9);
    EXPECT_EQ(Number(laser, "xMoveSet"), 5);
    EXPECT_EQ(Number(laser, "yMoveSet"), 6);
}

TEST_F(MotionHelperTest, OrbitingKeepsTheRadiusAndStandsStillOnTheCentre) {
    ZMObjectBase* mover = Make(obj::obj_192, 100, 0);
    Call(mover, "scrOrbit", {0, 0, 4});
    const double hspeed = Get(mover, "hspeed");
    const double vspeed = Get(mover, "vspeed");
    // An arc of 4 px at radius 100 is a turn of 0.04 radians: x goes to 100 × cos 0.04 = 99.92 and
    // y to -100 × sin 0.04 = -3.99893. Since y grows downward, a positive speed runs
    // counterclockwise.
    EXPECT_NEAR(hspeed, -0.08, 0.001);
    EXPECT_NEAR(vspeed, -3.99893, 1e-4);  // the chord of 4 px of arc
    EXPECT_NEAR(std::hypot(100 + hspeed, vspeed), 100, 1e-3);
    Call(mover, "scrOrbit", {0, 0, -4});
    EXPECT_NEAR(Get(mover, "vspeed"), 3.99893, 1e-4) << "a negative speed turns clockwise";
    Set(mover, "x", 30);
    Set(mover, "y", 40);
    // On the centre the radius is 0 and the arc has no angle. Both speeds must become 0, not keep
    // the values from the call before, and no error may be reported.
    Call(mover, "scrOrbit", {30, 40, 4});
    EXPECT_EQ(Get(mover, "hspeed"), 0);
    EXPECT_EQ(Get(mover, "vspeed"), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(MotionHelperTest, SpeedReduceTakesATenthOffEachComponent) {
    struct Case {
        double h, v, endH, endV;
    };
    ZMObjectBase* mover = Make(obj::obj_192, 100, 100);
    // The second row shows that a speed very close to 0 is left as it is. It sits in the vertical
    // component because a tenth of it, 0.0000005, would slip through the wider tolerance used for
    // the horizontal one.
    for (const Case& c : {Case{10, -5, 9, -4.5}, Case{0, 0.000005, 0, 0.000005}, Case{-2, 0, -1.8, 0}}) {
        Set(mover, "hspeed", c.h);
        Set(mover, "vspeed", c.v);
        Call(mover, "scr_speed_reduce");
        EXPECT_NEAR(Get(mover, "hspeed"), c.endH, 1e-6) << c.h << "," << c.v;
        EXPECT_NEAR(Get(mover, "vspeed"), c.endV, 1e-9) << c.h << "," << c.v;
    }
}

TEST_F(MotionHelperTest, PositionsRoundHalvesToEvenOrFloor) {
    struct Case {
        const char* script;
        double x, y, endX, endY;
    };
    ZMObjectBase* mover = Make(obj::obj_192, 0, 0);
    // Rounding halves away from zero would turn 2.5 into 3, so that row tells the two rules apart;
    // 3.5 gives 4 under both. In the floor rows -1.2 does the same job, as cutting the fraction
    // would give -1.
    for (const Case& c : {Case{"scr_roundpos", 2.5, -1.5, 2, -2}, Case{"scr_roundpos", 3.5, 0.4, 4, 0},
                          Case{"scr_floorpos", 2.7, -1.2, 2, -2}, Case{"scr_floorpos", 3, 0.999, 3, 0}}) {
        Set(mover, "x", c.x);
        Set(mover, "y", c.y);
        Call(mover, c.script);
        EXPECT_EQ(Get(mover, "x"), c.endX) << c.script << " " << c.x;
        EXPECT_EQ(Get(mover, "y"), c.endY) << c.script << " " << c.y;
    }
}

TEST_F(MotionHelperTest, MovingTowardAPointStopsNearIt) {
    struct Case {
        const char* what;
        double tx, ty, spd, stop;
        double distance;
        bool moving;
    };
    // The mover's box spans x 100 to 115 and y 100 to 115.
    const Case cases[] = {
        {"far away", 300, 108, 3, 0, 184, true},
        {"inside the box", 105, 105, 3, 0, 0, false},
        {"half a pixel past the edge", 116.5, 108, 3, 0, 0.5, false},
        {"within the stop distance", 130, 108, 3, 20, 14, false},
    };
    for (const Case& c : cases) {
        ZMObjectBase* mover = Make(obj::obj_192, 100, 100);
        // Starting in motion makes a stop visible: the script has to clear these speeds, not
        // merely refrain from setting new ones.
        Set(mover, "hspeed", 1);
        Set(mover, "vspeed", 1);
        const double d = Call(mover, "scrMove", {c.tx, c.ty, c.spd, c.stop}).real();
        EXPECT_NEAR(d, c.distance, 1e-4) << c.what;
        EXPECT_NEAR(Get(mover, "speed"), c.moving ? c.spd : 0, 1e-4) << c.what;
        // Given an object instead of an instance, this removes each mover of that kind, so the
        // next row starts with its own alone.
        CallBuiltin("instance_destroy", {obj::obj_192});
    }
}

}  // namespace
