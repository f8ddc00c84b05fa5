// The boomerang: its turn, the bounce off a block, wear on the way back, the
// eased return, the catch, penetration at doors and at a standstill, and that
// it never hurts the player.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

class BoomerangTest : public AttackTest {
protected:
    // A boomerang with a 16 px mask centred on it (it turns with its flight).
    static ZMObjectBase* Throw(double x, double y, double hspeed, double vspeed = 0) {
        ZMObjectBase* b = Make(obj::objAttackBoomerang, x, y, spr::spr_attack_shot_big);
        Set(b, "hspeed", hspeed);
        Set(b, "vspeed", vspeed);
        return b;
    }
};

// The life is drawn between 60 and 90, so the test reads it and runs exactly that many steps: the
// boomerang is still outbound after them and turns on the next. Sound 181 plays on every step,
// hence life + 1 times.
TEST_F(BoomerangTest, ItIsThrownWithSixteenHitPointsAnOrangeLightAndTurnsAfterItsLife) {
    SpyAttacks();
    ZMObjectBase* b = Throw(100, 60, 0.5);
    EXPECT_EQ(Number(b, "hp"), 16);
    EXPECT_EQ(Number(b, "penetration"), 1);
    EXPECT_EQ(Number(b, "checkcd"), 30);
    const double life = Number(b, "iLife");
    EXPECT_GE(life, 60);
    EXPECT_LE(life, 90);
    EXPECT_EQ(CountSound(*m_spy, 119), 1);
    ASSERT_EQ(m_spy->Count("scr_light_create_ext"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_light_create_ext")[0].at(0).real(), spr::spr_1442);
    EXPECT_EQ(Created(obj::obj_20), 1);
    Run(static_cast<int>(life));
    EXPECT_EQ(Number(b, "iReturn"), 0);
    Run(1);
    EXPECT_EQ(Number(b, "iReturn"), 1);
    EXPECT_EQ(CountSound(*m_spy, 181), static_cast<int>(life) + 1);
}

TEST_F(BoomerangTest, AShotOnTheWayOutTurnsItAtOnce) {
    ZMObjectBase* b = Throw(100, 60, 0.5);
    // Shifted by 8 so that the 16 px object lies centred on the boomerang. checkcd is left at its
    // starting 30, so this turn does not wait for the contact test.
    Make(obj::obj_183, 100 - 8, 60 - 8);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Number(b, "iReturn"), 1);
    ASSERT_EQ(Created(obj::obj_751), 1);
}

TEST_F(BoomerangTest, ABlockOnTheWayOutBouncesItBackForHalfItsHitPointsAndASecondEndsIt) {
    ZMObjectBase* b = Throw(100, 60, 2);
    // Clearing checkcd makes the contact test due on the very next step instead of 30 steps later.
    SetInstanceValue(b, "checkcd", 0);
    Make(obj::obj_184, 100 - 8 + 4, 60 - 8);
    Run(1);
    // The first block halves 16 to 8 and turns it round. Unlike the ordinary turn, the bounce
    // reverses the speed at once, without easing.
    EXPECT_EQ(Number(b, "hp"), 8);
    EXPECT_EQ(Number(b, "iReturn"), 1);
    EXPECT_EQ(Get(b, "hspeed"), -2) << "straight back at full speed";
    EXPECT_EQ(Number(b, "iReturnHspeed"), -2);
    Kill(obj::obj_184);
    Run(3);
    // The next contact test comes two steps on, with the boomerang at x - 2.
    Make(obj::obj_184, Get(b, "x") - 2 - 8, 60 - 8);
    SpyAttacks();
    Run(2);
    EXPECT_EQ(Live(obj::objAttackBoomerang), 0);
    EXPECT_EQ(Created(obj::obj_762), 1);
}

TEST_F(BoomerangTest, ComingBackItEasesIntoTheReverseVelocity) {
    ZMObjectBase* b = Throw(300, 60, 4);
    // Setting iReturn by hand skips the random outward life, so the step counts below are exact.
    SetInstanceValue(b, "iReturn", 1);
    Run(34);
    EXPECT_GT(Get(b, "hspeed"), 0);
    Run(1);
    EXPECT_LT(Get(b, "hspeed"), 0) << "stopped after 35 steps";
    EXPECT_NEAR(Get(b, "x"), 300 + 60, 3) << "about 60 px further on";
    Run(65);
    EXPECT_NEAR(Get(b, "hspeed"), -2.94, 0.01);
    Run(50);
    EXPECT_NEAR(Get(b, "hspeed"), -3.61, 0.01);
    // Wear on the way back is 0.05 a step. The runs add up to 34 + 1 + 65 + 50 = 150 steps, which
    // cost 7.5 of the 16 hit points, while the speed closes in on -4.
    EXPECT_NEAR(Number(b, "hp"), 16 - 150 * 0.05, 1e-6);
}

TEST_F(BoomerangTest, WornBelowOneHitPointItEndsAtTheNextContactTest) {
    // Slow enough to stay in place, yet not at rest, since a standstill would wear penetration and
    // end it sooner.
    ZMObjectBase* b = Throw(200, 60, 0.02);
    SetInstanceValue(b, "iReturn", 1);
    // 300 steps at 0.05 take exactly 15, leaving 1. The limit is strict, so it must still be alive
    // here.
    Run(300);
    ASSERT_EQ(Live(obj::objAttackBoomerang), 1);
    EXPECT_NEAR(Number(b, "hp"), 1, 1e-6) << "not yet below 1";
    int more = 0;
    while (Live(obj::objAttackBoomerang) > 0 && more < 10) {
        Run(1);
        ++more;
    }
    EXPECT_EQ(Live(obj::objAttackBoomerang), 0);
    EXPECT_GE(more, 1);
    EXPECT_LE(more, 5) << "at the next contact test";
}

TEST_F(BoomerangTest, ItsThrowerCatchesItOnTheWayBack) {
    ZMObjectBase* thrower = Enemy(obj::o_enemy_v4, 200, 60);
    ASSERT_NE(thrower, nullptr);
    // Thrown on top of its thrower with checkcd untouched, so the catch is seen on the first step
    // without waiting for a contact test.
    ZMObjectBase* b = Throw(Get(thrower, "x"), Get(thrower, "y"), 0.001);
    SetInstanceValue(b, "iReturn", 1);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::objAttackBoomerang), 0);
    EXPECT_EQ(Created(obj::obj_762), 1);
}

TEST_F(BoomerangTest, DoorsAndStandstillWearPenetration) {
    struct Case {
        double hardmode;
        bool door;
        int tests;
    };
    // With the normal penetration of 1 it survives one contact test and ends at the second;
    // hardmode 2 allows one more. The door case keeps a tiny speed, so that the door alone wears
    // it.
    for (const Case& c : {Case{0, false, 2}, Case{0, true, 2}, Case{2, false, 3}}) {
        SetGlobal("hardmode", c.hardmode);
        ZMObjectBase* b = Throw(200, 60, c.door ? 0.001 : 0);
        if (c.door) Make(obj::o_stage_door_open, 200 - 8, 60 - 8);
        SetInstanceValue(b, "checkcd", 0);
        int tests = 0;
        while (Live(obj::objAttackBoomerang) > 0 && tests < 6) {
            // The first test is due at once because checkcd was cleared, and the later ones follow
            // five steps apart, so each pass of the loop covers one test.
            Run(tests == 0 ? 1 : 5);
            ++tests;
        }
        EXPECT_EQ(tests, c.tests) << c.hardmode << " " << c.door;
        Kill(obj::o_stage_door_open);
        SetGlobal("hardmode", 0);
        Run(1);
    }
}

TEST_F(BoomerangTest, ItNeverHurtsThePlayer) {
    ZMObjectBase* player = PlayerAt(100);
    ZMObjectBase* b = Throw(Get(player, "x"), Get(player, "y") - 12, 0.001);
    // Holds off the contact test for the whole run, so that the boomerang stays over the player
    // for 40 frames.
    SetInstanceValue(b, "checkcd", 1000);
    SpyAttacks();
    Run(40);
    EXPECT_EQ(m_spy->CountBy("scr_hpup", b), 0u);
    EXPECT_EQ(m_spy->CountBy("scrDot", b), 0u);
}

}  // namespace
