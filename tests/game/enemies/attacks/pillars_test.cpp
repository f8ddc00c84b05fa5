// The attack pillar's wait, rise and fall, its repeat, the shake near its
// top, the burn and lift of a touching player, and the gate on its flag.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Drives a pillar through its states by stepping the game and reading y, iState and iWait back
// after chosen steps. The movement tests leave the pillar clear of any player, while the touch
// tests stretch one over a player with PillarOn. Sounds and doses are counted from the moment
// SpyAttacks is called, so where a test calls it decides which steps count. Loops that wait for a
// state carry a frame limit, so a pillar that gets stuck fails an expectation instead of hanging
// the run.
class PillarTest : public AttackTest {
protected:
    static ZMObjectBase* Pillar(double x, double y) { return Make(obj::objAttackPillar2, x, y); }
    // A pillar over the player standing at x 100, not mirrored (the test's
    // block has its origin at the top left, so a mirrored one lies beside x).
    static ZMObjectBase* PillarOn(ZMObjectBase* player) {
        ZMObjectBase* p = Pillar(Get(player, "x") - 8, Get(player, "y") - 12);
        Set(p, "image_xscale", 1);
        Set(p, "image_yscale", 4);
        return p;
    }
};

TEST_F(PillarTest, ItWaitsSixteenStepsRisesEasingToItsTopSinksAtOnceAndEndsAtRest) {
    ZMObjectBase* p = Pillar(300, 100);
    // The height of the rise is not fixed: from y 100 the top may lie between 4 and 20, so the
    // later checks use the value read from this pillar.
    const double top = Number(p, "yTar");
    EXPECT_GE(100 - top, 80);
    EXPECT_LE(100 - top, 96);
    SpyAttacks();
    Run(16);
    EXPECT_EQ(Get(p, "y"), 100) << "the wait";
    EXPECT_EQ(CountSound(*m_spy, 178), 16);
    int rising = 0;
    while (Number(p, "iState") == 0 && rising < 400) {
        Run(1);
        ++rising;
    }
    EXPECT_EQ(Get(p, "y"), top) << "it snaps onto its top";
    // The step that ends the loop is counted in rising too, yet sound 136 plays one time fewer
    // than that, while sound 69 plays once.
    EXPECT_EQ(CountSound(*m_spy, 136), rising - 1);
    EXPECT_EQ(CountSound(*m_spy, 69), 1);
    Run(1);
    EXPECT_EQ(Number(p, "iState"), 2) << "no pause at the top";
    int frames = 0;
    while (Live(obj::objAttackPillar2) > 0 && frames < 400) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Live(obj::objAttackPillar2), 0);
    EXPECT_EQ(CountSound(*m_spy, 69), 1);
}

TEST_F(PillarTest, ARepeatingPillarWaitsSixteenFirstAndSixtyEverLater) {
    ZMObjectBase* p = Pillar(300, 100);
    SetInstanceValue(p, "iRepeat", 1);
    Run(16);
    EXPECT_EQ(Get(p, "y"), 100);
    Run(1);
    EXPECT_LT(Get(p, "y"), 100);
    // The counter runs on through both loops, so the second limit of 800 covers the rise and the
    // fall together.
    int frames = 0;
    while (Number(p, "iState") == 0 && frames < 400) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Number(p, "iWait"), 60);
    const double top = Get(p, "y");
    Run(60);
    EXPECT_EQ(Get(p, "y"), top) << "the wait at the top";
    while (Number(p, "iState") != 0 && frames < 800) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Get(p, "y"), 100);
    Run(60);
    EXPECT_EQ(Get(p, "y"), 100) << "the wait at rest";
    Run(1);
    EXPECT_LT(Get(p, "y"), 100);
    EXPECT_EQ(Live(obj::objAttackPillar2), 1);
}

TEST_F(PillarTest, TheScreenShakesOnlyWhileItMovesWithThePlayerNearItsTop) {
    // The player heights used here work out at 90, which shakes the screen, and 110, which does
    // not.
    ZMObjectBase* p = Pillar(300, 150);
    SetGlobal("playerx", 300);
    SetGlobal("playery", 150 - 120 + 60);
    Run(10);
    SetGlobal("screenshake", 0);
    Run(1);
    EXPECT_EQ(GlobalValue("screenshake").real(), 0) << "not while waiting";
    // Steps 12 to 17 end the 16-step wait and make the first move, so the next step is read while
    // the pillar is surely rising.
    Run(6);
    Run(1);
    EXPECT_NEAR(GlobalValue("screenshake").real(), 2, 0.05) << "(less the camera's easing since)";
    SetGlobal("screenshake", 0);
    SetGlobal("playery", 150 - 120 + 80);
    Run(1);
    EXPECT_EQ(GlobalValue("screenshake").real(), 0) << "the player too far";
    (void)p;
}

TEST_F(PillarTest, ATouchingPlayerBurnsAndIsLiftedTwoPixelsAStepFrozenToo) {
    ZMObjectBase* player = PlayerAt(100);
    PillarOn(player);
    Frozen(true);
    // One frozen step passes before the spy is armed, so the dose and the lift below belong to a
    // single step.
    Run(1);
    SpyAttacks();
    const double y = Get(player, "y");
    Run(1);
    ASSERT_EQ(m_spy->Count("scrDot"), 1u);
    EXPECT_NEAR(m_spy->Calls("scrDot")[0].at(0).real(), 0.1, 1e-9);
    EXPECT_EQ(m_spy->Calls("scrDot")[0].at(1).real(), 1);
    EXPECT_NEAR(Get(player, "y"), y - 2, 1e-6);
    Frozen(false);
}

TEST_F(PillarTest, AGateStandsWhileItsFlagIsClearAndSinksAwayOnceItIsSet) {
    SetGlobal("stage_id", 3);
    // With stage 3 and unlockid 2 the gate watches cell (3, 2) of stage_unlock, the one set
    // further down.
    ZMObjectBase* g = Pillar(300, 100);
    SetInstanceValue(g, "unlockid", 2);
    Set(g, "y", 104);
    SpyAttacks();
    Run(4);
    EXPECT_EQ(Get(g, "y"), 100) << "climbs back 1 px a step";
    Run(3);
    EXPECT_EQ(Get(g, "y"), 100);
    SetCell("stage_unlock", 3, 2, 1);
    SetGlobal("screenshake", 0);
    Run(1);
    EXPECT_EQ(Get(g, "y"), 101);
    EXPECT_NEAR(GlobalValue("screenshake").real(), 1, 0.05);
    // 127 more steps at 1 px take it from 101 to 228, which is 128 px below its rest.
    Run(127);
    EXPECT_EQ(Get(g, "y"), 228);
    EXPECT_EQ(Live(obj::objAttackPillar2), 1);
    Run(1);
    EXPECT_EQ(Live(obj::objAttackPillar2), 0) << "removed the step after";
    EXPECT_EQ(m_spy->CountBy("scr_sfx", g), 0u) << "a gate is silent";
}

TEST_F(PillarTest, AGateBurnsButNeverLiftsThePlayer) {
    SetGlobal("stage_id", 3);
    ZMObjectBase* player = PlayerAt(100);
    ZMObjectBase* g = PillarOn(player);
    SetInstanceValue(g, "unlockid", 2);
    Frozen(true);
    Run(1);
    const double y = Get(player, "y");
    SpyAttacks();
    Run(1);
    EXPECT_EQ(m_spy->Count("scrDot"), 1u);
    EXPECT_NEAR(Get(player, "y"), y, 1e-6);
    Frozen(false);
}

}  // namespace
