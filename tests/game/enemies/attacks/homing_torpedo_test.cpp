// The homing and acid missiles and the torpedo: the curve in from the right,
// the speed limits, hits, blocks, a lost player, shots, freezing, the
// defaults the enemy set-up leaves, and the torpedo's speed, drift and burst.
#include <gtest/gtest.h>

#include "engine/object/object.h"
#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Checks steering missiles against a player at a known spot, and torpedoes that run along their
// facing and drift to the player's height. HomingTest proves the player's position before each
// test, because the expected angles and speeds are worked out from it, and SpacidTest inherits
// that. TorpedoTest starts from the plain attack fixture and mostly writes playery itself.
// Starting headings, speeds and counters are set directly on the instance, so a limit can be
// reached in a few frames. Light ids are saved early, since a missile cannot be asked for its
// light once it has ended.
class HomingTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure()) return;
        // The player at rest at (100, 175): the missiles steer at (100, 163).
        ASSERT_NE(PlayerAt(100), nullptr);
        // A frame has to pass before playerx and playery hold the new player's position. The
        // asserts below stop a test whose angles would be worked out from a wrong aim.
        Run(1);
        ASSERT_EQ(GlobalValue("playerx").real(), kAimX);
        ASSERT_EQ(GlobalValue("playery").real(), kAimY + 12);
    }
    static constexpr double kAimX = 100, kAimY = 175 - 12;
    // A missile at (x, y) with a 16 px mask centred on it (it turns with its flight).
    static ZMObjectBase* Missile(int32_t object, double x, double y) {
        return Make(object, x, y, spr::spr_attack_shot_big);
    }
    // A 16 px instance centred on (x, y).
    static ZMObjectBase* Over(int32_t object, double x, double y) { return Make(object, x - 8, y - 8); }
    // A missile over the player.
    ZMObjectBase* OnPlayer(int32_t object) {
        ZMObjectBase* m = Missile(object, kAimX, kAimY);
        // Without speed it cannot leave the player before the contact test.
        Set(m, "speed", 0);
        return m;
    }
};

TEST_F(HomingTest, ItLaunchesAtTwoWithARedLightAndASpawnFlash) {
    // Sound, light and flash come with the creation itself, so the spy has to be there first.
    SpyAttacks();
    ZMObjectBase* m = Missile(obj::objAttackHoming, 300, kAimY);
    EXPECT_NEAR(Get(m, "speed"), 2, 1e-6);
    EXPECT_NEAR(Get(m, "direction"), 180, 1e-4) << "towards 12 px above the player";
    EXPECT_EQ(Number(m, "hp"), 1);
    EXPECT_EQ(CountSound(*m_spy, 69), 1);
    ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_light_create")[0].at(0).real(), spr::spr_1431);
    EXPECT_EQ(m_spy->Calls("scr_light_create")[0].at(4).real(), 255);
    ASSERT_EQ(Created(obj::obj_20), 1);
    EXPECT_EQ(CreatedAt(obj::obj_20).at(2).real(), -20);
}

TEST_F(HomingTest, ItSetsOffToTheRightWhateverItsLaunchAndCurvesInTenPercentAFrame) {
    ZMObjectBase* m = Missile(obj::objAttackHoming, kAimX, 60);  // straight above the aim: 270 degrees
    EXPECT_NEAR(Get(m, "direction"), 270, 1e-4);
    Run(1);
    // The launch direction of 270 is not the starting point of the turn. From heading 0 the short
    // way to 270 is 90 degrees backwards, and a tenth of that gives 360 - 9 = 351.
    EXPECT_NEAR(Get(m, "direction"), 351, 1e-3) << "from heading 0, a tenth of the 90 degree gap";
    // A sharp turn takes 0.03 off: 2 - 0.03 = 1.97.
    EXPECT_NEAR(Get(m, "speed"), 1.97, 1e-6) << "a sharp turn slows it";
    EXPECT_NEAR(Get(m, "image_angle"), Get(m, "direction"), 1e-6);
}

TEST_F(HomingTest, AMirroredMissileStartsFromTheLeftHandHeadingOnce) {
    ZMObjectBase* m = Missile(obj::objAttackHoming, kAimX, 60);
    Set(m, "image_xscale", -1);
    Run(1);
    // Half a turn away from the unmirrored result: 351 - 180 = 171.
    EXPECT_NEAR(Get(m, "direction"), 171, 1e-3);
    // The scale is set back to 1 by the first step, so later frames do not turn the heading again.
    EXPECT_EQ(Get(m, "image_xscale"), 1) << "turned once";
}

TEST_F(HomingTest, BelowTwelveDegreesItSpeedsUpFromTwelveItSlowsDown) {
    struct Case {
        double angle, want;
    };
    // With the aim at 180, these headings are 11.9, 12 and 12 degrees off. Below 12 the speed
    // grows by 0.04 to 2.04. At exactly 12, on either side, it already drops by 0.03 to 1.97.
    for (const Case& c : {Case{180 - 11.9, 2.04}, Case{168, 1.97}, Case{192, 1.97}}) {
        ZMObjectBase* m = Missile(obj::objAttackHoming, 300, kAimY);  // the aim straight to the left
        SetInstanceValue(m, "iAngle", c.angle);
        Run(1);
        EXPECT_NEAR(Get(m, "speed"), c.want, 1e-6) << c.angle;
        Kill(obj::objAttackHoming);
        Run(1);
    }
}

TEST_F(HomingTest, OnCourseItReachesThreeAfterTwentyFiveFramesAndStaysThere) {
    // Far enough to the right that thirty frames at up to 3 px each do not bring it to the player
    // at 100.
    ZMObjectBase* m = Missile(obj::objAttackHoming, 370, kAimY);
    SetInstanceValue(m, "iAngle", 180);
    // On course it gains 0.04 a frame: 2 + 25 * 0.04 = 3. The five further frames show that 3 is
    // the upper limit.
    Run(25);
    EXPECT_NEAR(Get(m, "speed"), 3, 1e-5);
    Run(5);
    EXPECT_NEAR(Get(m, "speed"), 3, 1e-5);
}

TEST_F(HomingTest, OnThePlayerItCostsSixteenAndEndsInABlast) {
    ZMObjectBase* m = OnPlayer(obj::objAttackHoming);
    const double light = Number(m, "mylight");
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::objAttackHoming), 0);
    // The whole list is compared, so a second hit, for instance from the blast in the same frame,
    // would fail the test.
    EXPECT_EQ(Hits(), std::vector<double>{-16});
    ASSERT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
    EXPECT_EQ(CreatedAt(obj::o_fx_explosion_dmg_quiet).at(2).real(), -400);
    EXPECT_FALSE(Exists(light));
}

TEST_F(HomingTest, ABlockOrALostPlayerEndsItInABlastWithoutDamage) {
    // The block pass must come first. The second pass removes the player, and a missile without a
    // player ends by itself, which would hide whether the block did anything.
    for (bool block : {true, false}) {
        ZMObjectBase* m = Missile(obj::objAttackHoming, 300, 60);
        Set(m, "speed", 0);
        const double light = Number(m, "mylight");
        if (block)
            Over(obj::obj_184, 300, 60);
        else
            RemovePlayer();
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Live(obj::objAttackHoming), 0) << block;
        EXPECT_TRUE(Hits().empty());
        EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1) << block;
        EXPECT_FALSE(Exists(light));
        Kill(obj::obj_184);
        // Lays the floor again, since killing obj_184 took it away together with the block.
        Row(0, 384, kFloor);
    }
}

TEST_F(HomingTest, TheFirstShotFrameTakesItsHitPointTheSecondEndsIt) {
    ZMObjectBase* m = Missile(obj::objAttackHoming, 300, 60);
    Set(m, "speed", 0);  // held still: a sharp turn never slows it below 1 from 0
    Over(obj::obj_183, 300, 60);
    SpyAttacks();
    Run(1);
    ASSERT_EQ(Live(obj::objAttackHoming), 1);
    // The shot takes the last hit point in the first frame, yet the missile lives on with 0. The
    // blast follows one frame later.
    EXPECT_EQ(Number(m, "hp"), 0);
    EXPECT_GT(Number(m, "hit"), 0.9) << "set, and the hit flash has begun to fade it";
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 0);
    Run(1);
    EXPECT_EQ(Live(obj::objAttackHoming), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
}

TEST_F(HomingTest, FrozenItHoldsStillAndIsNotDrawn) {
    ZMObjectBase* m = Missile(obj::objAttackHoming, 300, 60);
    Run(1);
    Frozen(true);
    Run(1);
    const double x = Get(m, "x");
    // The old spy is dropped before a new one is set up that records draw_self alone.
    m_spy.reset();
    Spy({"draw_self"});
    Run(3);
    // Counted for this missile only, since other instances may draw themselves in the same frames.
    EXPECT_EQ(m_spy->CountBy("draw_self", m), 0u);
    EXPECT_EQ(Get(m, "x"), x);
    Frozen(false);
    Run(1);
    EXPECT_EQ(m_spy->CountBy("draw_self", m), 1u);
}

TEST_F(HomingTest, TheEnemyDefaultsMakeNoEnemyOfIt) {
    ZMObjectBase* m = Missile(obj::objAttackHoming, 300, 60);
    EXPECT_STREQ(InstanceValue(m, "enemyName").text(), "Unknown Enemy") << "the set-up ran";
    // The enemy defaults are applied without obj_192 as its parent, so code that looks for obj_192
    // does not find the missile.
    EXPECT_NE(Object_GetByIndex(obj::objAttackHoming)->m_parentIndex, obj::obj_192);
    EXPECT_EQ(Number(m, "hp"), 1) << "its own hit point, after the set-up's";
    // An enemy shot past its first 30 steps fizzles on enemies, not on missiles.
    Set(m, "speed", 0);
    // Centred on the missile and almost motionless, so it still overlaps when the frame runs.
    ZMObjectBase* shot = Launch(obj::o_bulletred, 300 - 8, 60 - 8, 0.001);
    // Clears the waiting time that would otherwise keep the shot from testing for enemies in this
    // frame.
    SetInstanceValue(shot, "checkcd", 0);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Created(obj::obj_229), 0);
}

TEST_F(HomingTest, OneLostFarOutsideTheRoomIsDroppedWithoutABlast) {
    // An instance made only to read room_width from it. At 1100 px past the edge, a missile at
    // speed 2 cannot get back near the room in one frame.
    const double right = Get(Make(obj::obj_20, 0, 0), "room_width") + 1100;
    ZMObjectBase* m = Missile(obj::objAttackHoming, right, 60);
    const double light = Number(m, "mylight");
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::objAttackHoming), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 0);
    EXPECT_FALSE(Exists(light));
}

class SpacidTest : public HomingTest {};

TEST_F(SpacidTest, ItLaunchesSlowlyInAWholeRandomDirectionWithAGreenLight) {
    // The direction is random, so twenty launches are checked against the range and for whole
    // degrees. Each missile is killed before the next is made.
    for (int i = 0; i < 20; ++i) {
        SpyAttacks();
        ZMObjectBase* m = Missile(obj::objAttackSpacid, 200, 60);
        EXPECT_NEAR(Get(m, "speed"), 1, 1e-6);
        const double d = Get(m, "direction");
        EXPECT_GE(d, 0);
        EXPECT_LE(d, 280);
        EXPECT_EQ(d, std::floor(d));
        ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
        EXPECT_EQ(m_spy->Calls("scr_light_create")[0].at(4).real(), 65280);
        Kill(obj::objAttackSpacid);
    }
}

TEST_F(SpacidTest, OnThePlayerItAlsoPoisonsStraightPastTheCap) {
    struct Case {
        double hardmode, hardcore, added;
    };
    // The additions fit 2 + hardmode + hardcore: the last case gives 2 + 2 + 1 = 5.
    for (const Case& c : {Case{0, 0, 2}, Case{1, 0, 3}, Case{2, 1, 5}}) {
        ASSERT_NE(PlayerAt(100), nullptr);  // back where it stood before the last hit threw it
        ZMObjectBase* m = OnPlayer(obj::objAttackSpacid);
        (void)m;
        // Set after the missile was made and still effective, so the amount is worked out at the
        // hit and not at the launch.
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        // Starting at 90, the three cases end at 92, 93 and 95. The poison is written straight to
        // the global, which is why scrDot must not be called.
        SetGlobal("player_poison", 90);
        SpyAttacks();
        Run(1);
        EXPECT_EQ(Hits(), std::vector<double>{-16}) << c.added;
        EXPECT_EQ(m_spy->Count("scrDot"), 0u);
        EXPECT_NEAR(GlobalValue("player_poison").real(), 90 + c.added, 1e-9) << c.hardmode << " " << c.hardcore;
        EXPECT_EQ(Live(obj::objAttackSpacid), 0);
        SetGlobal("hardmode", 0);
        SetGlobal("hardcore", 0);
        SetGlobal("player_poison", 0);
    }
}

class TorpedoTest : public AttackTest {
protected:
    // The facing is given through image_xscale after creation. A scale of 0 gives a torpedo
    // without any forward speed, which some tests use to look at its drift alone.
    static ZMObjectBase* Torpedo(double x, double y, double xscale) {
        ZMObjectBase* t = Make(obj::objAttackTorpedo, x, y);
        Set(t, "image_xscale", xscale);
        return t;
    }
};

TEST_F(TorpedoTest, ItReachesThreeAlongItsFacingAfterOneHundredAndFiftyFrames) {
    // The same height as the torpedo, so it has no reason to drift and only the forward speed
    // changes.
    SetGlobal("playery", 60);
    for (double xscale : {1.0, -1.0, 0.0}) {
        SpyAttacks();
        // Reaching speed 3 and the five frames after it cover about 241 px, so a torpedo facing
        // left starts at 330 and the others at 30.
        ZMObjectBase* t = Torpedo(xscale < 0 ? 330 : 30, 60, xscale);
        EXPECT_EQ(CountSound(*m_spy, 164), 1);
        Run(149);
        // The speed grows by 0.02 a frame, times the facing: 149 * 0.02 = 2.98, and one more frame
        // makes 3.
        EXPECT_NEAR(Get(t, "hspeed"), 2.98 * xscale, 1e-6) << xscale;
        Run(1);
        EXPECT_NEAR(Get(t, "hspeed"), 3 * xscale, 1e-6) << xscale;
        Run(5);
        EXPECT_NEAR(Get(t, "hspeed"), 3 * xscale, 1e-6) << xscale;
        EXPECT_EQ(Get(t, "vspeed"), 0) << "the player within 4 px of its height";
        // One call for each frame run: 149 + 1 + 5 = 155.
        EXPECT_EQ(CountSound(*m_spy, 163), 155);
        Kill(obj::objAttackTorpedo);
        Run(1);
    }
}

TEST_F(TorpedoTest, ItDriftsTowardsThePlayersHeightWithoutLimit) {
    ZMObjectBase* t = Torpedo(30, 100, 0);
    // Exactly 4 px apart still counts as level, so three frames leave vspeed at 0.
    SetGlobal("playery", 100 + 4);
    Run(3);
    EXPECT_EQ(Get(t, "vspeed"), 0);
    SetGlobal("playery", -5000);
    Run(10);
    // Far above, it gains 0.02 upwards a frame: 10 * 0.02 = 0.2.
    EXPECT_NEAR(Get(t, "vspeed"), -0.2, 1e-6);
    Set(t, "y", 100);
    Set(t, "vspeed", -6);
    Run(1);
    EXPECT_NEAR(Get(t, "vspeed"), -6.02, 1e-6) << "no limit";
}

TEST_F(TorpedoTest, ItBurstsOnThePlayerOrABlockFrozenTooWithoutDamage) {
    for (bool onPlayer : {true, false}) {
        for (bool frozen : {false, true}) {
            ZMObjectBase* t = nullptr;
            if (onPlayer) {
                ZMObjectBase* player = PlayerAt(100);
                t = Torpedo(Get(player, "x") - 8, Get(player, "y") - 20, 1);
            } else {
                t = Torpedo(200, 60, 1);
                Make(obj::obj_184, 200, 60);
            }
            // Noted before the step. The burst must appear at this very x, so the torpedo may not
            // move in the frame in which it bursts.
            const double x = Get(t, "x");
            Frozen(frozen);
            SpyAttacks();
            Run(1);
            EXPECT_EQ(Live(obj::objAttackTorpedo), 0) << onPlayer << frozen;
            EXPECT_TRUE(Hits().empty());
            // Only what the torpedo itself creates is listed, in order of creation, so the checks
            // below fix the order as well as the kinds.
            const std::vector<CallSpy::Args> made = m_spy->CallsBy("scr_create_depth", t);
            ASSERT_EQ(made.size(), 3u) << onPlayer << frozen;
            EXPECT_EQ(made[0].at(3).real(), obj::o_fx_explosion);
            EXPECT_EQ(made[1].at(3).real(), obj::o_fx_explosion_dmg_quiet);
            EXPECT_EQ(made[2].at(3).real(), obj::o_attack_circle);
            for (const CallSpy::Args& a : made) {
                EXPECT_NEAR(a.at(0).real(), x, 1e-6);
                EXPECT_EQ(a.at(2).real(), -400);
            }
            Frozen(false);
            Kill(obj::obj_184);
            RemovePlayer();
            Run(1);
            // Killing obj_184 removed the floor too, so it is laid again for the next combination.
            Row(0, 384, kFloor);
        }
    }
}

TEST_F(TorpedoTest, ItBurstsTheFrameAfterItsFourthHitAndTwoShotsAFrameCostOne) {
    SetGlobal("playery", 60);
    ZMObjectBase* t = Torpedo(200, 60, 1);
    SetInstanceValue(t, "oSpeedMax", 0);  // held where the shots are
    Make(obj::obj_183, 200, 60);
    Make(obj::obj_183, 200, 60);
    // Three frames with two shots on it leave 1 hit point, and the fourth leaves 0. That is one
    // point a frame, however many shots touch it.
    SpyAttacks();
    Run(3);
    EXPECT_EQ(Number(t, "hp"), 1);
    EXPECT_EQ(Number(t, "hit"), 1);
    Run(1);
    EXPECT_EQ(Number(t, "hp"), 0);
    // At 0 it is still there. The burst comes in the following frame, as with the missile.
    EXPECT_EQ(Live(obj::objAttackTorpedo), 1);
    Run(1);
    EXPECT_EQ(Live(obj::objAttackTorpedo), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion), 1);
}

TEST_F(TorpedoTest, OneThatMissesIsDroppedFarOutsideTheRoom) {
    SetGlobal("playery", 60);
    const double right = Get(Make(obj::obj_20, 0, 0), "room_width");
    // After one frame at speed 3 it is 1020 + 3 = 1023 px past the edge and still kept. The next
    // frame takes it to 1026, beyond the limit of 1024 px.
    ZMObjectBase* t = Torpedo(right + 1020, 60, 1);
    SetInstanceValue(t, "oSpeed", 3);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::objAttackTorpedo), 1);
    Run(3);
    EXPECT_EQ(Live(obj::objAttackTorpedo), 0);
    EXPECT_EQ(m_spy->Count("scr_create_depth"), 0u) << "no burst";
}

}  // namespace
