// The gotengo: the ride beside its launcher and the fade-in, the launch with
// its speed, drift, bubbles and engine, ploughing through contacts, shots,
// the downed fall and a gotengo lost outside the room.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Flying clears waitOnBoss to skip the ride, so a test can start at the launch without running the
// 120 waiting frames.
class GotengoTest : public AttackTest {
protected:
    // A gotengo at (x, y) already launched (its ride over).
    static ZMObjectBase* Flying(double x, double y) {
        ZMObjectBase* g = Make(obj::objAttackGotengo, x, y);
        SetInstanceValue(g, "waitOnBoss", 0);
        return g;
    }
};

TEST_F(GotengoTest, WithoutItsLauncherItWaitsWhereItIsFadingInThenFliesLeft) {
    // The player's height equals the gotengo's own, so no drift up or down disturbs the test.
    SetGlobal("playery", 60);
    SpyAttacks();
    ZMObjectBase* g = Make(obj::objAttackGotengo, 300, 60);
    EXPECT_EQ(Get(g, "depth"), 1400);
    EXPECT_EQ(Get(g, "image_xscale"), -1);
    EXPECT_EQ(CountSound(*m_spy, 164), 1);
    Frozen(true);
    Run(10);
    Frozen(false);
    // The fade adds 0.05 a frame and goes on through a freeze, while the wait does not: only the
    // 10 + 110 unfrozen frames count towards its 120.
    EXPECT_NEAR(Get(g, "image_alpha"), 0.5, 1e-6) << "fading in while frozen too";
    Run(10);
    EXPECT_NEAR(Get(g, "image_alpha"), 1, 1e-6);
    Run(110);
    EXPECT_EQ(Get(g, "x"), 300) << "120 frames unfrozen";
    EXPECT_EQ(Number(g, "waitOnBoss"), 0);
    EXPECT_EQ(CountSound(*m_spy, 163), 0);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 0);
    Run(1);
    EXPECT_NEAR(Get(g, "hspeed"), -0.04, 1e-6);
    EXPECT_EQ(CountSound(*m_spy, 163), 1);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 1) << "the first bubble at launch";
    EXPECT_EQ(CreatedAt(obj::o_fx_bubbles).at(2).real(), 1500);
    // After the bubble at launch eight frames pass without one, and the ninth brings the second.
    Run(8);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 1);
    Run(1);
    EXPECT_EQ(Created(obj::o_fx_bubbles), 2) << "every ninth frame";
}

TEST_F(GotengoTest, FlyingItSpeedsUpToFourAndDriftsHalfAsFast) {
    // Far below the gotengo, so that it drifts downwards for the whole test.
    SetGlobal("playery", 5000);
    ZMObjectBase* g = Flying(300, 60);  // in open air: nothing to meet
    Set(g, "image_xscale", 1);
    Run(10);
    // The speed grows by 0.04 a frame, giving 0.4 after ten, with half of that as drift. With
    // image_xscale 1 it flies right.
    EXPECT_NEAR(Get(g, "hspeed"), 0.4, 1e-6);
    EXPECT_NEAR(Get(g, "vspeed"), 0.2, 1e-6);
    // One frame short of the limit: the first frame reaches 4 and the second must not go beyond
    // it.
    SetInstanceValue(g, "oSpeed", 3.96);
    Set(g, "x", 300);
    Set(g, "y", 60);
    Run(2);
    EXPECT_NEAR(Get(g, "hspeed"), 4, 1e-6);
}

TEST_F(GotengoTest, ItPloughsThroughEightContactsAndTheNinthDownsItOnce) {
    SetGlobal("playery", 60);
    // Mirrored (it flies left), the test's 16 px block reaches 16 px left of x.
    Make(obj::obj_184, 192, 60);
    ZMObjectBase* g = Make(obj::objAttackGotengo, 200, 60);  // riding: contacts count already
    SpyAttacks();
    // It is still waiting, so it stays at 200 against the block and makes one contact each frame.
    for (int i = 0; i < 8; ++i) Run(1);
    ASSERT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 8);
    for (int i = 0; i < 8; ++i) {
        const CallSpy::Args a = CreatedAt(obj::o_fx_explosion_dmg_quiet, i);
        EXPECT_LE(std::fabs(a.at(0).real() - 200), 48);
        EXPECT_EQ(a.at(2).real(), -400);
    }
    EXPECT_EQ(Created(obj::o_fx_explosion), 0);
    Run(1);
    ASSERT_EQ(Created(obj::o_fx_explosion), 1);
    // The ninth contact brings the big explosion at 200 + 48. hitFx drops to 0 along with it,
    // which keeps the explosion from being repeated in later frames.
    EXPECT_EQ(CreatedAt(obj::o_fx_explosion).at(0).real(), 248);
    ASSERT_EQ(Created(obj::o_attack_circle), 1);
    EXPECT_EQ(CreatedAt(obj::o_attack_circle).at(0).real(), 200 - 24);
    EXPECT_EQ(Number(g, "hp"), 0);
    EXPECT_EQ(Number(g, "hitFx"), 0);
    Run(3);
    EXPECT_EQ(Created(obj::o_attack_circle), 1) << "the big explosion only once";
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 8) << "and no more ploughing";
}

TEST_F(GotengoTest, TwelveShotFramesDownItWithTheBigExplosionStillToCome) {
    SetGlobal("playery", 60);
    ZMObjectBase* g = Flying(200, 60);
    SetInstanceValue(g, "oSpeedMax", 0);  // stays over the shot
    Make(obj::obj_183, 192, 60);
    Run(11);
    EXPECT_EQ(Number(g, "hp"), 1);
    Run(1);
    // One hit point goes for each frame over the shot, so 11 leave 1. Unlike downing by contact,
    // hitFx is still 1 here because the big explosion has not been made yet.
    EXPECT_EQ(Number(g, "hp"), 0);
    EXPECT_EQ(Number(g, "hitFx"), 1);
}

TEST_F(GotengoTest, DownedItKeepsOneExplosionGoingFallsAndIsRemovedBelowTheRoom) {
    SetGlobal("playery", 60);
    ZMObjectBase* g = Flying(300, 60);
    SetInstanceValue(g, "hp", 0);
    Set(g, "hspeed", -2);
    SpyAttacks();
    Run(1);
    ASSERT_EQ(Created(obj::o_fx_explosion), 1);
    EXPECT_EQ(Get(g, "hspeed"), 0);
    EXPECT_NEAR(Get(g, "vspeed"), 0.1, 1e-6);
    Run(1);
    EXPECT_EQ(Created(obj::o_fx_explosion), 1) << "while one exists, none more";
    Run(40);
    // 42 frames at 0.1 would give 4.2, so a value near 3 proves the cap on the fall. The tolerance
    // allows for one step past it.
    EXPECT_NEAR(Get(g, "vspeed"), 3, 0.1 + 1e-6);
    EXPECT_LE(Get(g, "vspeed"), 3.1 + 1e-6);
    const double height = Get(g, "room_height");
    Set(g, "y", height + 1);
    Run(1);
    EXPECT_EQ(Live(obj::objAttackGotengo), 0);
}

TEST_F(GotengoTest, OneFlyingOffPastTheRoomIsDroppedFarOutsideIt) {
    SetGlobal("playery", 60);
    // At up to 4 px a frame to the left, three frames carry it from -1020 to about -1032.
    ZMObjectBase* g = Flying(-1020, 60);
    SetInstanceValue(g, "oSpeed", 4);
    Run(3);
    EXPECT_EQ(Live(obj::objAttackGotengo), 0);
}

}  // namespace
