// Debris chips and their snow variants, and the dust puff.
#include <gtest/gtest.h>

#include "tests/game/utility_fixture.h"

namespace {

// Checks the debris chips, their snow variants and the dust puff by stepping real instances and
// reading their variables back. SetUp calls Prepare, which unfreezes the game, seeds the random
// generator and reads the view's corner into viewX and viewY; positions in the tests are offsets
// from that corner. Chip builds on Make and overwrites the random motion a chip gets at creation,
// so a test can set just the values it studies. Prepare has to run again after a room change,
// since the corner is read from the current view.
class ChipTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        Prepare();
    }
    void Prepare() {
        SetGlobal("stop", 0);
        CallBuiltin("random_set_seed", {7});
        viewX = CallScript("__view_get", {0, 0}).real();
        viewY = CallScript("__view_get", {1, 0}).real();
    }
    // A chip in the middle of the view, still and level unless told otherwise.
    ZMObjectBase* Chip(int32_t object, double xrnd = 0, double hspeed = 0) {
        // The -1 leaves the object's own sprite in place.
        ZMObjectBase* chip = Make(object, viewX + 150, viewY + 100, -1);
        Set(chip, "gravity", 0);
        Set(chip, "vspeed", 0);
        Set(chip, "hspeed", hspeed);
        Set(chip, "image_xscale", 1);
        // xrnd is the amount taken off image_xscale in each step; 0 keeps the chip at full size.
        SetInstanceValue(chip, "xrnd", xrnd);
        return chip;
    }
    // This four-argument Make hides the fixture's three-argument one inside this class, so calls
    // here have to pass a sprite or -1.
    ZMObjectBase* Make(int32_t object, double x, double y, int32_t sprite) {
        ZMObjectBase* instance = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        if (sprite >= 0) Set(instance, "sprite_index", sprite);
        return instance;
    }
    double viewX = 0;
    double viewY = 0;
};

TEST_F(ChipTest, AThirteenthChipRemovesItselfInItsCreate) {
    for (int i = 0; i < 12; ++i) Chip(obj::o_fx_parts);
    EXPECT_EQ(Live(obj::o_fx_parts), 12);
    ZMObjectBase* extra = Chip(obj::o_fx_parts);
    EXPECT_EQ(Live(obj::o_fx_parts), 12);
    // Read before any step runs, while the removed instance can still be reached through its
    // pointer.
    EXPECT_EQ(Number(extra, "timeout"), 180) << "the rest of its create still ran";
    for (int i = 0; i < 5; ++i) Chip(obj::o_fx_parts_snow);
    EXPECT_EQ(Live(obj::o_fx_parts_snow), 5) << "the snow chips have no limit";
}

TEST_F(ChipTest, ANewChipStartsUpwardsWithARandomFrameAndSpin) {
    // Thirty draws from the seeded generator probe the random ranges. Each chip is destroyed
    // before the next, otherwise the limit of twelve would be hit.
    for (int i = 0; i < 30; ++i) {
        ZMObjectBase* chip = Make(obj::o_fx_parts, viewX + 150, viewY + 100, -1);
        EXPECT_EQ(Get(chip, "image_speed"), 0);
        EXPECT_NEAR(Get(chip, "image_alpha"), 0.8, 1e-6);
        EXPECT_GE(Get(chip, "image_index"), 0);
        EXPECT_LE(Get(chip, "image_index"), 7);
        EXPECT_LE(Get(chip, "vspeed"), -0.2);
        EXPECT_GE(Get(chip, "vspeed"), -1.6);
        EXPECT_LE(std::abs(Get(chip, "hspeed")), 3.2);
        EXPECT_GE(Get(chip, "gravity"), 0.1);
        EXPECT_LE(Get(chip, "gravity"), 0.24);
        EXPECT_EQ(Number(chip, "iCollide"), 1);
        CallBuiltin("instance_destroy", {obj::o_fx_parts});
    }
}

TEST_F(ChipTest, ChipsShrinkThroughZeroIntoTheirMirrorImage) {
    struct Case {
        int32_t object;
        double xrnd;
        int steps;
        double xscale;
    };
    // The scale falls linearly from 1: with 0.1 per step it is 0 after 10 steps and -1 after 20.
    // The plain chip stops at -1, while the snow variants go on, to 1 - 40 * 0.1 = -3 and 1 - 30 *
    // 0.1 = -2.
    const Case cases[] = {
        {obj::o_fx_parts, 0, 20, 1},          {obj::o_fx_parts, 0.1, 10, 0},
        {obj::o_fx_parts, 0.1, 20, -1},       {obj::o_fx_parts, 0.1, 40, -1},
        {obj::o_fx_parts_snow, 0.1, 40, -3},  {obj::o_fx_snowflush, 0.1, 30, -2},
    };
    for (const Case& c : cases) {
        ZMObjectBase* chip = Chip(c.object, c.xrnd);
        Run(c.steps);
        EXPECT_NEAR(Get(chip, "image_xscale"), c.xscale, 1e-6) << c.object << " after " << c.steps;
        CallBuiltin("instance_destroy", {c.object});
    }
}

TEST_F(ChipTest, BrakingLeavesASmallRightwardDrift) {
    for (double hspeed : {-3.2, -1.03, -0.01, 0.0, 0.02, 1.5, 3.2}) {
        ZMObjectBase* chip = Chip(obj::o_fx_parts, 0, hspeed);
        // The middle of the 384 pixel wide view, which leaves equal room for the fastest chips in
        // both directions.
        Set(chip, "x", viewX + 192);
        Run(70);
        // The bounds are lopsided on purpose: whichever way a chip started, it may end with a
        // slight drift to the right but not to the left.
        EXPECT_GE(Get(chip, "hspeed"), -1e-5) << hspeed;
        EXPECT_LE(Get(chip, "hspeed"), 0.05) << hspeed;
        CallBuiltin("instance_destroy", {obj::o_fx_parts});
    }
}

TEST_F(ChipTest, NoMoreThanEightMicroExplosions) {
    for (int i = 0; i < 8; ++i) Make(obj::o_fx_explosion_micro, viewX + 10, viewY + 10, -1);
    // The block is laid over the chip's position at (150, 100), so the chip hits it in the first
    // step and is removed. With eight micro explosions already alive, that impact must not add a
    // ninth.
    Make(obj::obj_184, viewX + 146, viewY + 96, spr::spr_block);
    Chip(obj::o_fx_parts);
    Run(1);
    EXPECT_EQ(Live(obj::o_fx_parts), 0);
    EXPECT_EQ(Live(obj::o_fx_explosion_micro), 8);
}

TEST_F(ChipTest, ChipsFlyOnWhileTheGameIsFrozen) {
    SetGlobal("stop", 1);
    ZMObjectBase* chip = Chip(obj::o_fx_parts, 0.05, 1);
    SetInstanceValue(chip, "ranang", 2);
    const double x = Get(chip, "x");
    const double angle = Get(chip, "image_angle");
    Run(3);
    // Three steps at speed 1 would cover 3 pixels; the looser bound of 2 leaves room for braking.
    EXPECT_GT(Get(chip, "x"), x + 2);
    // Spin and timeout advance once per step even when stopped: 3 * 2 = 6 degrees, and 180 - 3 =
    // 177.
    EXPECT_NEAR(Get(chip, "image_angle"), angle + 6, 1e-6);
    EXPECT_NEAR(Number(chip, "timeout"), 177, 1e-9);
}

TEST_F(ChipTest, TheRoomExceptions) {
    struct Case {
        int32_t room;
        bool leftward;     // starts and stays leftward
        bool downward;     // starts downwards, pulled upwards
        double iCollide;
    };
    for (const Case& c : {Case{rm::rm_stage_ionSchlucht, true, false, 1}, Case{rm::rm_stage_ionIntro, false, true, 1},
                          Case{rm::rm_stage_ionIcebreaker, false, false, 0}}) {
        Enter(c.room);
        RemovePlayer();
        // The new room has its own view, so the corner must be read again before the edges below
        // are derived from it.
        Prepare();
        SetGlobal("view_xw", viewX + 384);
        SetGlobal("view_yh", viewY + 216);
        ZMObjectBase* chip = Make(obj::o_fx_parts, viewX + 300, viewY + 100, -1);
        EXPECT_EQ(Number(chip, "iCollide"), c.iCollide) << c.room;
        if (c.leftward) {
            EXPECT_LE(Get(chip, "hspeed"), -2) << c.room;
            EXPECT_GE(Get(chip, "hspeed"), -4) << c.room;
        }
        if (c.downward) {
            EXPECT_GT(Get(chip, "vspeed"), 0) << c.room;
            EXPECT_LT(Get(chip, "gravity"), 0) << c.room;
        }
        // Held still over a block: only room 126 lets it pass through.
        const double hspeed = Get(chip, "hspeed");
        Make(obj::obj_184, viewX + 296, viewY + 96, spr::spr_block);
        Set(chip, "gravity", 0);
        Set(chip, "vspeed", 0);
        // Moved back by three steps of its own speed, so that it reaches the block around the
        // third step. At -3, for example, it starts at 309 and passes 306 and 303 on its way to
        // 300.
        Set(chip, "x", viewX + 300 - 3 * hspeed);
        Run(3);
        EXPECT_EQ(Live(obj::o_fx_parts), c.iCollide == 0 ? 1 : 0) << c.room;
        if (c.leftward) {
            // A fresh chip, placed at height 150 so that it stays clear of the block at 96. Its
            // speed is compared exactly, as no braking at all is expected here.
            ZMObjectBase* drifting = Make(obj::o_fx_parts, viewX + 300, viewY + 150, -1);
            const double start = Get(drifting, "hspeed");
            Set(drifting, "gravity", 0);
            Set(drifting, "vspeed", 0);
            Run(5);
            EXPECT_EQ(Get(drifting, "hspeed"), start) << "a leftward chip keeps its speed";
        }
    }
}

TEST_F(ChipTest, TheDustPuffPlaysOnceAndGoes) {
    ZMObjectBase* puff = Make(obj::o_fx_staub, viewX + 100, viewY + 100, -1);
    const double speed = Get(puff, "image_speed");
    EXPECT_GE(speed, 0.4);
    EXPECT_LE(speed, 1.2);
    EXPECT_EQ(std::abs(Get(puff, "image_xscale")), 1);
    // Angles are stored from 0 to 360, so a tilt to the other side reads as a large value: 350
    // becomes 350 - 360 = -10, which is within 15.
    EXPECT_LE(std::abs(Get(puff, "image_angle") > 180 ? Get(puff, "image_angle") - 360 : Get(puff, "image_angle")), 15);
    // Replaces the random speed with one frame per step, so that the step counts below do not
    // depend on the draw.
    Set(puff, "image_speed", 1);
    Run(3);
    EXPECT_EQ(Live(obj::o_fx_staub), 1);
    Run(10);
    EXPECT_EQ(Live(obj::o_fx_staub), 0);
}

}  // namespace
