// The gravity shot's arc and contact, and the falling ice.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

class GravityShotTest : public AttackTest {
protected:
    void SetUp() override {
        // The base set-up runs first and grav is set after it. The shot already has its gravity
        // right after Launch, so the global must be in place before a test launches anything.
        AttackTest::SetUp();
        SetGlobal("grav", 0.28);
    }
    // Steps one frame at a time until no instance of the object is left, so with several alive it
    // counts to the end of the last one. An object that never ends gives back limit instead of
    // hanging the test.
    static int FramesToEnd(int32_t object, int limit = 300) {
        int frames = 0;
        while (Live(object) > 0 && frames < limit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(GravityShotTest, ItFallsUnderTheStagesGravityAndEndsAtItsFirstContactWithAnImpact) {
    ZMObjectBase* shot = Launch(obj::o_bulletrgrav, 100, 40, 2, 0);
    EXPECT_NEAR(Get(shot, "gravity"), 0.28, 1e-6);
    Run(1);
    EXPECT_NEAR(Get(shot, "vspeed"), 0.28, 1e-6);
    EXPECT_LT(Get(shot, "image_angle"), 360);
    // The spy starts only now, so the launch and the first frame are not in the counts below.
    SpyAttacks();
    FramesToEnd(obj::o_bulletrgrav);
    EXPECT_EQ(Created(obj::obj_762), 1) << "on the floor";
    EXPECT_TRUE(Hits().empty());
}

TEST_F(GravityShotTest, OnThePlayerItCostsOneEvenWithTheShieldTouchedToo) {
    ZMObjectBase* player = PlayerAt(100);
    ZMObjectBase* shot = Launch(obj::o_bulletrgrav, Get(player, "x") - 8, Get(player, "y") - 20, 1, 0);
    // The shield object lies on the same spot, so the shot touches shield and player in one frame.
    // Only one hit of -1 and one impact may come of it.
    Make(obj::obj_186, Get(shot, "x"), Get(shot, "y"));
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::o_bulletrgrav), 0);
    EXPECT_EQ(Hits(), std::vector<double>{-1});
    EXPECT_EQ(Created(obj::obj_762), 1);
}

TEST_F(GravityShotTest, AtRestItEndsOnItsFirstStepAndItsLightMovesOnlyOnHighDetail) {
    // The lights are made during Launch, so the spy has to be in place before the first one. The
    // calls keep launch order: index 0 is the shot made before details became 4, index 1 the one
    // after.
    SpyAttacks();
    Launch(obj::o_bulletrgrav, 100, 40, 0, 0);
    SetGlobal("details", 4);
    Launch(obj::o_bulletrgrav, 140, 40, 0, 0);
    const auto& lights = m_spy->Calls("scr_light_create_ext");
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].at(6).real(), 1);
    EXPECT_EQ(lights[1].at(6).real(), 0);
    // Both shots are alive here, so a result of 1 means that neither outlived its first step. The
    // two impacts below confirm it.
    EXPECT_EQ(FramesToEnd(obj::o_bulletrgrav), 1);
    EXPECT_EQ(Created(obj::obj_762), 2);
}

class IceTest : public GravityShotTest {};

TEST_F(IceTest, ItFallsCappedAtThreeThroughBlocksWithOneExplosionAndLeavesBelowTheView) {
    ZMObjectBase* ice = Make(obj::objAttackIce, 100, 0);
    // The gravity varies from one piece of ice to the next, so the test accepts the range 0.06 to
    // 0.08 rather than one value.
    const double g = Get(ice, "gravity");
    EXPECT_GE(g, 0.06 - 1e-6);
    EXPECT_LE(g, 0.08 + 1e-6);
    Make(obj::obj_184, 100, 120);
    SpyAttacks();
    double top = 0, last = 0;
    int frames = 0;
    while (Live(obj::objAttackIce) > 0 && frames < 400) {
        // Read before the step, because the ice may be gone after it. The last value kept is
        // therefore its height at the start of its final frame.
        last = Get(ice, "y");
        Run(1);
        ++frames;
        if (Live(obj::objAttackIce) > 0) top = std::max(top, Get(ice, "vspeed"));
    }
    EXPECT_LE(top, 3 + 0.08 + 1e-6) << "back to 3 each frame, one frame of gravity on top";
    EXPECT_EQ(Created(obj::o_fx_explosion), 1) << "one explosion for two blocks";
    // The ice leaves below 216 + 64 = 280. It moves at most about 3.08 px in its last frame, so
    // the height before that frame must be above 276.
    EXPECT_GT(last, 216 + 64 - 4);
}

TEST_F(IceTest, OnThePlayerItSlowsATenthAFrameDownToFourTenths) {
    ZMObjectBase* player = PlayerAt(100);
    ZMObjectBase* ice = Make(obj::objAttackIce, Get(player, "x") - 8, Get(player, "y") - 30);
    Set(ice, "image_xscale", 1);  // a mirrored block (origin top left) would lie beside the player
    Set(ice, "gravity", 0);
    Set(ice, "vspeed", 1);
    Run(1);
    EXPECT_NEAR(Get(ice, "vspeed"), 0.9, 1e-6);
    // Only five of these ten frames can still slow it: 0.9 - 5 * 0.1 = 0.4. The other five show
    // that it stays there.
    Run(10);
    EXPECT_NEAR(Get(ice, "vspeed"), 0.4, 1e-5) << "no lower than 0.4";
}

TEST_F(IceTest, InWaterInsideTheViewItBubblesFromItsThirteenthFrameThenEveryNinth) {
    ZMObjectBase* water = Make(obj::o_water, 90, 20);
    Set(water, "image_xscale", 4);
    Set(water, "image_yscale", 8);
    ZMObjectBase* ice = Make(obj::objAttackIce, 100, 30);
    Set(ice, "gravity", 0);
    SpyAttacks();
    // The first bubble comes in frame 13 and the next nine frames later, in frame 22. The runs of
    // 12, 1, 8 and 1 stop just before and just after each of them.
    Run(12);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 0);
    Run(1);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 1);
    Run(8);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 1);
    Run(1);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 2);
    EXPECT_EQ(CreatedAt(obj::o_fx_bubbles).at(2).real(), 500);
}

TEST_F(IceTest, IceMadeFarBelowTheViewIsGoneInItsFirstFrameFrozenOrNot) {
    for (bool frozen : {false, true}) {
        Frozen(frozen);
        // The limit is 216 + 64 = 280, so 281 is one pixel past it. Ending in the frozen pass too
        // shows that the check below the view runs while the game is frozen.
        Make(obj::objAttackIce, 100, 216 + 65);
        Run(1);
        EXPECT_EQ(Live(obj::objAttackIce), 0) << frozen;
    }
    Frozen(false);
}

}  // namespace
