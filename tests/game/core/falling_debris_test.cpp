// Falling objects with the gravity look-ahead, and flying debris.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tests/game/utility_fixture.h"

namespace {

// Calls the movement scripts directly on instances placed by hand and checks the speeds, gravity
// and effects they leave. The falling tests run scr_move_gravity, which looks ahead by the current
// vspeed and either sets a gravity or stops the instance. The debris tests launch a piece with
// scr_move_random_init and then call scr_move_random_step for impact, water and spin. Where no Run
// follows a call, no frame passes, so positions change only where a test sets them.
class FallingTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        // Either global holds an instance in the air when set, so both are cleared before a test
        // that expects a fall.
        SetGlobal("stop", 0);
        SetGlobal("dialog", "");
    }
};

TEST_F(FallingTest, AFallStopsWithinOneStepAboveTheFloor) {
    Row(0, 384, 200);
    ZMObjectBase* faller = Make(obj::obj_192, 100, 174);  // its bottom 10 px above the floor
    Set(faller, "vspeed", 4);
    double lastSpeed = 4;
    // The limit of 20 ends the loop even if the instance never stops. Traced: the bottom goes 190,
    // 194.28, 198.84 while vspeed goes 4, 4.28, 4.56; the next look-ahead reaches 203.4, past the
    // floor at 200, so it stops with a gap of 1.16.
    for (int step = 0; step < 20 && (Get(faller, "vspeed") != 0 || step == 0); ++step) {
        // Read before the call, because the call sets vspeed to 0 when it finds the floor; this
        // keeps the speed that bounds the gap.
        lastSpeed = Get(faller, "vspeed");
        Call(faller, "scr_move_gravity");
        if (step == 0) {
            EXPECT_NEAR(Get(faller, "gravity"), 0.28, 1e-6) << "still falling";
        }
        Run(1);
    }
    const double gap = 200 - (Get(faller, "y") + 16);
    EXPECT_EQ(Get(faller, "vspeed"), 0);
    EXPECT_EQ(Get(faller, "gravity"), 0);
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, lastSpeed);
}

TEST_F(FallingTest, WhatHoldsAnInstanceUpAndHowFastItFalls) {
    struct Case {
        const char* what;
        int32_t object;
        int32_t sprite;
        double blockX;  // a block of this object under the instance at (100, 100), none when 0
        int32_t ground;
        // The expected result: 0 when held up, which also means vspeed is cleared, 0.28 in a free
        // fall, and 0.056, a fifth of that, for water and the falling stone.
        double gravity;
    };
    // The look-ahead line runs from x - 7 to x + 7 at the bottom + vspeed (116).
    const Case cases[] = {
        {"nothing below", obj::obj_192, spr::spr_block, 0, 0, 0.28},
        {"ground under the line", obj::obj_192, spr::spr_block, 100, obj::obj_184, 0},
        {"the second kind of ground", obj::obj_192, spr::spr_block, 100, obj::obj_286, 0},
        {"ground at the line's right end", obj::obj_192, spr::spr_block, 107, obj::obj_184, 0},
        {"ground just past the line", obj::obj_192, spr::spr_block, 108, obj::obj_184, 0.28},
        {"ground just before the line", obj::obj_192, spr::spr_block, 77, obj::obj_184, 0.28},
        {"sprite 764 falls through", obj::obj_192, spr::spr_764, 100, obj::obj_184, 0.28},
        {"sprite 767 falls through", obj::obj_192, spr::spr_767, 100, obj::obj_286, 0.28},
        {"sprite 770 falls through", obj::obj_192, spr::spr_770, 100, obj::obj_184, 0.28},
        {"water below", obj::obj_192, spr::spr_block, 100, obj::o_water, 0.056},
        {"the falling stone", obj::o_stage_stone, spr::spr_block, 0, 0, 0.056},
        {"object 598 outside its rooms", obj::obj_192, spr::spr_block, 100, obj::obj_598, 0.28},
    };
    for (const Case& c : cases) {
        if (c.blockX != 0) Make(c.ground, c.blockX, 116);
        ZMObjectBase* faller = Make(c.object, 100, 100, c.sprite);
        // Small enough to keep the look-ahead at 116.5, just inside a block placed at y 116. The
        // line then spans x 93 to 107, so a block at 107 touches it and one at 108 does not.
        Set(faller, "vspeed", 0.5);
        if (c.ground == obj::obj_598) Set(faller, "y", 110);  // overlapping it
        Call(faller, "scr_move_gravity");
        EXPECT_NEAR(Get(faller, "gravity"), c.gravity, 1e-6) << c.what;
        EXPECT_EQ(Get(faller, "vspeed"), c.gravity == 0 ? 0 : 0.5) << c.what;
        // Destroying by object index removes all instances of that object, so no block or faller
        // is left for the next case. An index of 0 marks a case without a ground.
        for (int32_t object : {c.object, c.ground})
            if (object != 0) CallBuiltin("instance_destroy", {object});
    }
}

TEST_F(FallingTest, AFrozenWorldOrAnOpenDialogueHoldsTheInstanceInTheAir) {
    struct Case {
        double stop;
        const char* dialog;
        double gravity;
    };
    // Being held clears vspeed as well as gravity: the 3 set below survives only in the last case,
    // where neither global is set.
    for (const Case& c : {Case{1, "", 0}, Case{0, "Hello", 0}, Case{0, "", 0.28}}) {
        SetGlobal("stop", c.stop);
        SetGlobal("dialog", c.dialog);
        ZMObjectBase* faller = Make(obj::obj_192, 100, 100);
        Set(faller, "vspeed", 3);
        Call(faller, "scr_move_gravity");
        EXPECT_NEAR(Get(faller, "gravity"), c.gravity, 1e-6) << c.stop << " " << c.dialog;
        EXPECT_EQ(Get(faller, "vspeed"), c.gravity == 0 ? 0 : 3) << c.stop << " " << c.dialog;
    }
}

TEST_F(FallingTest, Object598IsGroundInItsRooms) {
    Enter(rm::rm_stage_road);
    // Set again once the room has started, since a held instance would also end with gravity and
    // vspeed 0 and hide whether the ground was found.
    SetGlobal("stop", 0);
    SetGlobal("dialog", "");
    Make(obj::obj_598, 100, 110);
    ZMObjectBase* faller = Make(obj::obj_192, 100, 100);
    Set(faller, "vspeed", 2);
    Call(faller, "scr_move_gravity");
    EXPECT_EQ(Get(faller, "gravity"), 0);
    EXPECT_EQ(Get(faller, "vspeed"), 0);
}

// Gives the debris a view of 384 by 216 at the origin, so pieces placed near (100, 100) count as
// inside it unless a test shrinks the view.
class DebrisTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
    }
    // The launch is random, so a test that needs a fixed staub, rnda or direction overwrites it
    // after this returns.
    static ZMObjectBase* Debris(int32_t object, double x, double y) {
        ZMObjectBase* piece = Make(object, x, y);
        Call(piece, "scr_move_random_init");
        return piece;
    }
};

TEST_F(DebrisTest, SetUpLaunchesUpwardWithARandomSpin) {
    struct Case {
        int32_t object;
        double explosion;
        double staubMax;
    };
    for (const Case& c : {Case{obj::o_fx_robohead, 1, 10}, Case{obj::o_fx_bullethull, 0, 10}, Case{obj::obj_192, 1, 0}}) {
        // Repeated because the values are random; one launch would say little about the limits.
        for (int i = 0; i < 40; ++i) {
            ZMObjectBase* piece = Debris(c.object, 100, 100);
            const double direction = Get(piece, "direction");
            const double speed = Get(piece, "speed");
            EXPECT_EQ(Number(piece, "explosion"), c.explosion) << c.object;
            EXPECT_EQ(Number(piece, "waset"), 0);
            // Directions count counterclockwise from the right with 90 straight up, so 10 to 190
            // is mostly upward, with the far end dipping 10 degrees below level on the left.
            for (auto [value, low, high] : {std::tuple{Number(piece, "staub"), 0.0, c.staubMax},
                                            std::tuple{Number(piece, "rnda"), -8.0, 8.0},
                                            std::tuple{direction, 10.0, 190.0}, std::tuple{speed, 1.0, 2.0}}) {
                EXPECT_GE(value, low) << c.object;
                EXPECT_LE(value, high) << c.object;
                EXPECT_NEAR(value, std::round(value), 1e-4) << c.object << " whole numbers";
            }
            EXPECT_NEAR(Get(piece, "gravity"), 0.28, 1e-6);
            // Leaves no earlier piece behind when the next one is launched.
            CallBuiltin("instance_destroy", {c.object});
        }
    }
}

TEST_F(DebrisTest, HittingTheGroundLeavesExplosionAndDust) {
    struct Case {
        int32_t object;
        double staub;
        int explosions;
        int dust;
    };
    Make(obj::obj_184, 100, 100);
    for (const Case& c : {Case{obj::o_fx_robohead, 1, 1, 1}, Case{obj::o_fx_robohead, 4, 1, 0},
                          Case{obj::o_fx_bullethull, 1, 0, 1}, Case{obj::o_fx_bullethull, 0, 0, 0}}) {
        ZMObjectBase* piece = Debris(c.object, 104, 104);
        // Replaces the random value between launch and step, because it decides the dust: 1 leaves
        // dust, while 0 and 4 leave none. The explosion depends on the object instead.
        SetInstanceValue(piece, "staub", c.staub);
        Call(piece, "scr_move_random_step");
        EXPECT_EQ(Live(c.object), 0) << c.object << " destroyed";
        EXPECT_EQ(Live(obj::o_fx_explosion), c.explosions) << c.object << " staub " << c.staub;
        EXPECT_EQ(Live(obj::o_fx_staub), c.dust) << c.object << " staub " << c.staub;
        if (ZMObjectBase* explosion = FirstInstance(obj::o_fx_explosion)) {
            EXPECT_EQ(Get(explosion, "depth"), -400);
        }
        if (ZMObjectBase* dust = FirstInstance(obj::o_fx_staub)) {
            EXPECT_EQ(Get(dust, "depth"), 100);
        }
        // The counts above are totals for the room, so effects left here would be counted again in
        // the next case.
        CallBuiltin("instance_destroy", {obj::o_fx_explosion});
        CallBuiltin("instance_destroy", {obj::o_fx_staub});
    }
}

TEST_F(DebrisTest, APieceOutOfViewInsideTheGroundIsDestroyedOnceAndStillExplodes) {
    // The view now ends at 100 in both directions, so the piece at (300, 150) is out of view and
    // inside the ground at once.
    SetGlobal("view_xw", 100);
    SetGlobal("view_yh", 100);
    Make(obj::obj_184, 300, 150);
    ZMObjectBase* piece = Debris(obj::o_fx_robohead, 300, 150);
    SetInstanceValue(piece, "staub", 1);
    EXPECT_EQ(Call(piece, "scr_outofview").real(), 1);
    Call(piece, "scr_move_random_step");
    EXPECT_EQ(Live(obj::o_fx_robohead), 0);
    EXPECT_EQ(Live(obj::o_fx_explosion), 1);
    EXPECT_EQ(Live(obj::o_fx_staub), 1);
    // Lets a frame pass after the destroys, so that an error raised while the instance is cleaned
    // up would show as well.
    Run(1);
    EXPECT_EQ(Errors(), "") << "the second destroy of the same instance does nothing";
}

TEST_F(DebrisTest, WaterHalvesTheSpeedOncePerEntryAndTheSpinStaysFixed) {
    ZMObjectBase* water = Make(obj::o_water, 96, 96);
    ZMObjectBase* piece = Debris(obj::o_fx_bullethull, 40, 100);
    SetInstanceValue(piece, "rnda", 5);
    Set(piece, "image_angle", 0);
    Set(piece, "gravity", 0);
    Call(piece, "scr_move_random_step");
    EXPECT_EQ(Get(piece, "image_angle"), 5);
    Set(piece, "x", 100);
    // Halves are rounded to the even neighbour: 3 becomes 1.5 and then 2, and -1 becomes -0.5 and
    // then 0.
    Set(piece, "vspeed", 3);
    Set(piece, "hspeed", -1);
    Call(piece, "scr_move_random_step");
    EXPECT_EQ(Get(piece, "vspeed"), 2) << "1.5 rounds to 2";
    EXPECT_EQ(Get(piece, "hspeed"), 0) << "-0.5 rounds to 0";
    EXPECT_EQ(Number(piece, "waset"), 1);
    Set(piece, "vspeed", 3);
    Call(piece, "scr_move_random_step");
    EXPECT_EQ(Get(piece, "vspeed"), 3) << "not halved again while in the water";
    // Leaving the water clears waset, which is what allows the next entry to halve the speed
    // again.
    Set(piece, "x", 40);
    Call(piece, "scr_move_random_step");
    EXPECT_EQ(Number(piece, "waset"), 0);
    Set(piece, "x", 100);
    Call(piece, "scr_move_random_step");
    EXPECT_EQ(Get(piece, "vspeed"), 2) << "halved again on a new entry";
    // Five calls of the step script at 5 degrees each, in and out of the water alike.
    EXPECT_EQ(Get(piece, "image_angle"), 25);
    (void)water;
}

TEST_F(DebrisTest, AThrownRobotHeadFliesFallsAndExplodesOnTheFloor) {
    Enter(rm::rm_stage_cave);  // its floor lies at y 544
    CallBuiltin("instance_create_depth", {200, 500, 0, obj::o_fx_robohead});
    ZMObjectBase* head = FirstInstance(obj::o_fx_robohead);
    Set(head, "direction", 100);  // a steep throw, whatever the random launch was
    const double startY = Get(head, "y");
    double highest = startY;
    int frames = 0;
    for (; frames < 200 && Live(obj::o_fx_robohead) > 0; ++frames) {
        // Written before every frame so that the view spans y 300 to 816 whatever the running room
        // does to these globals. It keeps both the start at 500 and the floor at 544 in view.
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 300);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 516);
        Run(1);
        // The pointer is read only while the piece is live, as the frame just run may have
        // destroyed it. Smaller y is higher up, hence the minimum.
        if (Live(obj::o_fx_robohead) > 0) highest = std::min(highest, Get(head, "y"));
    }
    EXPECT_LT(highest, startY) << "thrown upward first";
    EXPECT_EQ(Live(obj::o_fx_robohead), 0) << "ended within " << frames << " frames";
    EXPECT_EQ(Live(obj::o_fx_explosion), 1);
}

}  // namespace
