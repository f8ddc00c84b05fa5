// The rotating boss: back to the view's left edge, the sweep to the right
// (never past x 554), then the hover or the hunt with one aimed shot per step
// while fewer than 3 fly, the drop onto the landing strip over the drop
// strip only, the stay with its impacts, and the rise home.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class RotabossTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"show_debug_message", "scr_create_depth", "move_towards_point"});
        PlayerPoint(300, 175);
    }
    static void Move(ZMObjectBase* boss, int calls = 1) {
        for (int i = 0; i < calls; ++i) Call(boss, "scrEnemyMoveRotaboss");
    }
    static double MoveOf(ZMObjectBase* boss) { return Number(boss, "move"); }
    // Calls until the move changes; the number of calls taken.
    static int Until(ZMObjectBase* boss, int limit = 1000) {
        const double move = MoveOf(boss);
        int calls = 0;
        while (MoveOf(boss) == move && calls < limit) {
            Move(boss);
            ++calls;
        }
        return calls;
    }
};

TEST_F(RotabossTest, ItReturnsLeftThenSweepsRightNeverPast554) {
    ZMObjectBase* boss = Boss(obj::o_enemy_rotaboss, 40, 60);
    Move(boss);
    EXPECT_EQ(Get(boss, "hspeed"), -1);
    Set(boss, "x", 32);
    Move(boss);
    EXPECT_EQ(MoveOf(boss), 1);
    EXPECT_EQ(Get(boss, "hspeed"), 0);
    EXPECT_TRUE(Logged("MOVE 1"));
    SetGlobal("view_xw", 2000);
    Set(boss, "x", 553.5);
    Move(boss);
    EXPECT_EQ(Get(boss, "hspeed"), 1);
    Set(boss, "x", 554);
    Move(boss);
    EXPECT_EQ(Get(boss, "hspeed"), 0);
    EXPECT_TRUE(MoveOf(boss) == 2 || MoveOf(boss) == 4) << MoveOf(boss);
    // Within 32 px of the view's right edge the sweep ends too; with a
    // dialogue on screen it only goes back.
    SetGlobal("view_xw", 320);
    SetInstanceValue(boss, "move", 1);
    Set(boss, "x", 288);
    SetGlobal("dialog", "Hello");
    m_spy->Clear();
    Move(boss);
    EXPECT_EQ(MoveOf(boss), 0);
    EXPECT_TRUE(Logged("MOVE 0"));
    SetGlobal("dialog", "");
}

TEST_F(RotabossTest, TheHoverLasts291StepsFiringOneShotPerStepWhileFewerThanThree) {
    ZMObjectBase* boss = Boss(obj::o_enemy_rotaboss, 32, 60);
    SetInstanceValue(boss, "move", 2);
    Move(boss);
    EXPECT_EQ(MoveOf(boss), 3);
    EXPECT_EQ(Number(boss, "iPhaseCd"), 290);
    m_spy->Clear();
    Move(boss);
    ASSERT_EQ(Created(obj::obj_498), 1);
    const CallSpy::Args shot = FirstCreated(obj::obj_498);
    EXPECT_EQ(shot.at(0).real(), 32);
    const double dy = shot.at(1).real() - 60;
    EXPECT_TRUE(dy == -24 || dy == -12 || dy == 0 || dy == 12 || dy == 24) << dy;
    EXPECT_EQ(shot.at(2).real(), -400);
    ZMObjectBase* flying = LiveOne(obj::obj_498);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(Get(flying, "speed"), 3);
    const double aim = std::atan2(-(167.0 - 60), 300.0 - 32) * 180 / M_PI;
    EXPECT_NEAR(Get(flying, "direction"), aim < 0 ? aim + 360 : aim, 1e-3);
    EXPECT_EQ(Until(boss) + 1, 291);
    EXPECT_EQ(MoveOf(boss), 4);
    EXPECT_EQ(Created(obj::obj_498), 3);
    Kill(obj::obj_498);
    m_spy->Clear();
    Move(boss);
    EXPECT_EQ(Created(obj::obj_498), 1);
}

TEST_F(RotabossTest, TheHuntDropsOnlyOverTheDropStripWithThePlayerNear) {
    ZMObjectBase* boss = Boss(obj::o_enemy_rotaboss, 100, 60);
    SetInstanceValue(boss, "move", 4);
    PlayerPoint(110, 175);
    Move(boss, 5);
    EXPECT_EQ(MoveOf(boss), 4);  // x 100 is outside 128 < x < 520
    ASSERT_GE(m_spy->Count("move_towards_point"), 1u);
    EXPECT_EQ(m_spy->Calls("move_towards_point")[0].at(0).real(), 110);
    EXPECT_EQ(m_spy->Calls("move_towards_point")[0].at(1).real(), 60);
    EXPECT_EQ(m_spy->Calls("move_towards_point")[0].at(2).real(), 2);
    Set(boss, "x", 200);
    PlayerPoint(216 + 36, 175);  // exactly 36 px from the box: not yet
    Move(boss);
    EXPECT_EQ(MoveOf(boss), 4);
    PlayerPoint(216 + 35, 175);
    Move(boss);
    EXPECT_EQ(MoveOf(boss), 5);
    EXPECT_EQ(Number(boss, "iPhaseCd"), 140);
}

TEST_F(RotabossTest, TheDropFallsUntilTheLandingStripThenStaysAndRisesHome) {
    ZMObjectBase* boss = Boss(obj::o_enemy_rotaboss, 200, 40);
    SetInstanceValue(boss, "move", 5);
    SetInstanceValue(boss, "iPhaseCd", 140);
    Move(boss, 20);
    EXPECT_EQ(Get(boss, "vspeed"), 2);
    EXPECT_EQ(Number(boss, "iPhaseCd"), 140);  // the stay runs only on the strip
    Marker(obj::obj_598, 200, 50);
    m_spy->Clear();
    EXPECT_EQ(Until(boss), 141);
    EXPECT_EQ(MoveOf(boss), 6);
    EXPECT_EQ(Number(boss, "hit"), 1);
    EXPECT_EQ(Get(boss, "vspeed"), 0);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 3);
    // Rising at 1 to its home height.
    Set(boss, "y", 90);
    SetInstanceValue(boss, "yyy", 40);
    Move(boss);
    EXPECT_EQ(Get(boss, "vspeed"), -1);
    Set(boss, "y", 40);
    Move(boss);
    EXPECT_EQ(MoveOf(boss), 0);
    EXPECT_EQ(Get(boss, "vspeed"), 0);
}

TEST_F(RotabossTest, SteppedByTheCoreItLandsOnTheStripAndStaysThere) {
    ZMObjectBase* boss = Boss(obj::o_enemy_rotaboss, 200, 40);
    SetInstanceValue(boss, "move", 5);
    SetInstanceValue(boss, "iPhaseCd", 140);
    Marker(obj::obj_598, 200, 120);
    Run(60);
    EXPECT_EQ(MoveOf(boss), 5);
    EXPECT_EQ(Get(boss, "vspeed"), 0);
    EXPECT_GT(Get(boss, "y"), 100);
    EXPECT_LE(Get(boss, "y"), 120);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
