// The rotating shot's slow start and steering, its contact burst and fizzle,
// and the lance's piercing tests and the shield that wears it down.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Checks the rotating shot and the lance by stepping them and reading speed, vspeed and
// penetration, or by counting hits and created effects. The shot steers by the global playery, so
// tests without a real player set that value to hold it level or pull it down. Rota replaces the
// random start with a known one, which makes exact step counts possible. The lance tests build on
// the same fixture for its frame counter.
class RotatingShotTest : public AttackTest {
protected:
    // Counts steps from the call, not from the object's creation, so a caller that has already run
    // 30 steps adds them itself. An object still alive at the limit gives back the limit.
    static int FramesToEnd(int32_t object, int limit = 300) {
        int frames = 0;
        while (Live(object) > 0 && frames < limit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
    // A rotating shot without its random drift, flying right.
    static ZMObjectBase* Rota(double x, double y) {
        ZMObjectBase* shot = Make(obj::o_bulletrota, x, y);
        Set(shot, "vspeed", 0);
        Set(shot, "hspeed", 0.1);
        return shot;
    }
};

TEST_F(RotatingShotTest, ItGainsATenthAStepAndReachesSpeedTwoAfterNineteenSteps) {
    // The level is 12 px below the shot's own y, so a shot at 60 needs playery 72.
    SetGlobal("playery", 72);  // level with the shot: no steering
    ZMObjectBase* shot = Rota(40, 60);
    // Starting from 0.1, 18 steps bring it to 1.9 and the 19th to 2, where the three further steps
    // show it stays. The small margins absorb rounding in the repeated sums.
    Run(18);
    EXPECT_LT(Get(shot, "speed"), 2 - 1e-5);
    Run(1);
    EXPECT_NEAR(Get(shot, "speed"), 2, 1e-4);
    Run(3);
    EXPECT_NEAR(Get(shot, "speed"), 2, 1e-4);
    EXPECT_NEAR(Get(shot, "vspeed"), 0, 1e-9);
}

TEST_F(RotatingShotTest, ItSteersTowardsThePlayersHeightWithinThreeTenths) {
    SetGlobal("playery", 52);  // level with the shot while it speeds up
    ZMObjectBase* shot = Rota(10, 40);
    Run(20);
    ASSERT_NEAR(Get(shot, "vspeed"), 0, 1e-6);
    SetGlobal("playery", 200);  // far below
    Run(1);
    EXPECT_NEAR(Get(shot, "vspeed"), 0.02, 1e-6);
    // At 0.02 a step, 31 steps would give 0.62 without a stop. Rounding may leave the sum just
    // under 0.3 after 15 steps and let one more through, hence the upper bound of 0.32.
    Run(30);
    EXPECT_LT(Get(shot, "vspeed"), 0.3 + 0.02 + 1e-6) << "steering stops once it is 0.3";
    EXPECT_GE(Get(shot, "vspeed"), 0.3 - 1e-5);
    // This is 9 px off the level, near enough that vspeed must not change at all.
    SetGlobal("playery", Get(shot, "y") + 12 + 9);  // within the dead band
    const double v = Get(shot, "vspeed");
    Run(1);
    EXPECT_EQ(Get(shot, "vspeed"), v);
}

TEST_F(RotatingShotTest, AContactLeavesTwoImpactsAFlashAndHurtsTwiceTheBulletDamage) {
    ZMObjectBase* player = PlayerAt(100);
    Rota(Get(player, "x") - 8, Get(player, "y") - 20);
    SpyAttacks();
    Run(1);
    EXPECT_EQ(Live(obj::o_bulletrota), 0);
    EXPECT_EQ(Created(obj::obj_762), 2);
    ASSERT_EQ(Created(obj::o_attack_circle), 1);
    EXPECT_EQ(CountSound(*m_spy, 70), 1);
    EXPECT_EQ(Hits(), std::vector<double>{-4});
    ZMObjectBase* flash = LiveOne(obj::o_attack_circle);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(Get(flash, "image_speed"), 2);
}

TEST_F(RotatingShotTest, EnemiesEndItFromItsThirtyFirstStepAndLeavingTheViewIsQuiet) {
    SetGlobal("playery", 72);
    ZMObjectBase* shot = Rota(40, 60);
    // The shot starts almost at rest but still gains speed, so the loop has to carry the enemy
    // along with it.
    Set(shot, "hspeed", 0);
    Set(shot, "speed", 0.0001);
    ZMObjectBase* enemy = Make(obj::obj_192, 40, 60);
    SpyAttacks();
    int frames = 0;
    while (Live(obj::o_bulletrota) > 0 && frames < 40) {
        // hold the enemy on the shot
        Set(enemy, "x", Get(shot, "x"));
        Set(enemy, "y", Get(shot, "y"));
        Run(1);
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(Created(obj::obj_229), 1);

    Rota(370, 60);
    // Arming the spy again starts the counts afresh, without the effects of the first shot.
    SpyAttacks();
    FramesToEnd(obj::o_bulletrota);
    EXPECT_EQ(Created(obj::obj_762), 0);
    EXPECT_EQ(Created(obj::o_attack_circle), 0);
}

TEST_F(RotatingShotTest, ItsSmokePuffNeedsMoreThanSixtyTwoFramesASecond) {
    SpyAttacks();
    FixFps(62);
    Make(obj::o_bulletrota, 40, 60);
    EXPECT_EQ(Created(obj::obj_793), 0);
    FixFps(63);
    Make(obj::o_bulletrota, 40, 60);
    // The count covers both shots, so a total of one shows that the shot made at 62 left no puff.
    // No step is run: the puff comes with the creation.
    EXPECT_EQ(Created(obj::obj_793), 1);
}

class LanceTest : public RotatingShotTest {};

TEST_F(LanceTest, OnAPlayerWhoStaysItHitsAtEachTestOneMorePerHardLevel) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SetGlobal("hardmode", hardmode);
        ZMObjectBase* player = PlayerAt(100);
        SetGlobal("player_hp", 100000);  // it outlives every hit
        SetGlobal("player_hpmax", 100000);
        Launch(obj::o_bulletlance, Get(player, "x") - 8, Get(player, "y") - 20, 0.0001);
        SpyAttacks();
        Run(30);
        EXPECT_TRUE(Hits().empty());
        const int frames = FramesToEnd(obj::o_bulletlance) + 30;
        EXPECT_EQ(Hits().size(), static_cast<size_t>(3 + hardmode)) << hardmode;
        // The first test falls on step 31 and the others follow 7 steps apart. On hard 0 that is
        // 31, 38 and 45, giving three hits, and on hard 2 the fifth comes at 59.
        EXPECT_EQ(frames, 31 + 7 * static_cast<int>(2 + hardmode)) << hardmode;
        EXPECT_EQ(Hits().front(), -4);
        EXPECT_EQ(Created(obj::obj_762), 1);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        Run(1);
    }
}

TEST_F(LanceTest, TheShieldSlowsItToATenthAndWearsOnePenetrationATest) {
    ZMObjectBase* lance = Launch(obj::o_bulletlance, 100, 60, 0.0001);
    ZMObjectBase* shield = Make(obj::obj_186, 100, 60);
    Set(shield, "image_xscale", 4);
    // The first 30 steps hold no test, so speed and place are set after them, right before the
    // test on step 31.
    Run(30);
    Set(lance, "speed", 3);
    Set(lance, "x", 100);
    Run(1);
    // The result is the fixed speed 0.1, not a tenth of the 3 it had, which would be 0.3.
    EXPECT_NEAR(Get(lance, "speed"), 0.1, 1e-6);
    EXPECT_EQ(Number(lance, "penetration"), 1);
    Run(7);
    EXPECT_EQ(Number(lance, "penetration"), 0);
    Run(7);
    // Tests at steps 31 and 38 bring penetration to 1 and 0, and the one at step 45 ends the
    // lance.
    EXPECT_EQ(Live(obj::o_bulletlance), 0);
}

}  // namespace
