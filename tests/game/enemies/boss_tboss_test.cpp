// The T-boss patrol: level with the top anchor first (rounded), four passes
// at 2 px per step at the top, four at 1 px per step at the bottom and back
// up (unrounded); missing anchors count as 0; the position line only with
// the debug flag and Shift held.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "tests/game/enemies/boss_fixture.h"

namespace {

// Checks the T-boss patrol in two ways: by running whole game frames and recording the legs it
// passes through, and by calling its move script once from a forced leg and position. The variable
// move holds the current leg. The script compares x or y with an anchor, sets the speed while the
// goal lies ahead, and otherwise stops and goes on to the next leg. A direct call changes speeds
// but not the position, so a test can place the boss exactly at a goal or just short of it.
class TbossTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_debugmsg", "keyboard_check"});
        PlayerPoint(-500, -500);
    }
    // Left and right matter by their x (40 and the parameter), top and bottom by their y (40 and
    // 120).
    static void Anchors(double right = 300) {
        Marker(obj::o_anker_left, 40, 100);
        Marker(obj::o_anker_right, right, 100);
        Marker(obj::o_anker_top, 100, 40);
        Marker(obj::o_anker_bottom, 100, 120);
    }
    static void Move(ZMObjectBase* boss, int calls = 1) {
        for (int i = 0; i < calls; ++i) Call(boss, "scr_enemy_move_tboss");
    }
};

TEST_F(TbossTest, SteppedByTheCoreItPassesFastAboveAndSlowBelow) {
    // The narrow span of 100 px keeps the round short: about 220 frames up and across the top, 80
    // down, 400 along the bottom and 80 back up, some 780 in all and well under the limit of 2000.
    Anchors(140);
    ZMObjectBase* boss = Boss(obj::o_enemy_tboss, 100, 80);
    ASSERT_NE(boss, nullptr);
    std::set<double> speedsAbove, speedsBelow;
    std::vector<double> legs;
    for (int frame = 0; frame < 2000 && legs.size() < 12; ++frame) {
        Run(1);
        const double move = Number(boss, "move");
        // A leg is recorded only when it differs from the last one. The twelfth entry is the
        // return to leg 1, since leg 10 leads there and not to 0.
        if (legs.empty() || legs.back() != move) legs.push_back(move);
        const double h = std::abs(Get(boss, "hspeed"));
        // Vertical legs and the frame in which a leg ends have no horizontal speed. Skipping them
        // also keeps the last pass at the top from being counted under leg 5.
        if (h == 0) continue;
        (move <= 4 ? speedsAbove : speedsBelow).insert(h);
    }
    EXPECT_EQ(legs, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(speedsAbove, std::set<double>{2});
    EXPECT_EQ(speedsBelow, std::set<double>{1});
    EXPECT_EQ(Errors(), "");
}

TEST_F(TbossTest, EachLegRunsWhileItsGoalLiesAheadThenStops) {
    Anchors();
    ZMObjectBase* boss = Boss(obj::o_enemy_tboss, 150, 80);
    struct Case {
        double move, x, y;
        const char* speed;
        double value, next;
    };
    // At y 40.4 leg 0 rounds to 40 and is done, while leg 10 compares the raw value and still
    // climbs at -1. Overshooting counts as arrival: leg 3 ends at x 38 and leg 4 at 302.
    const Case cases[] = {
        {0, 150, 80, "vspeed", -1, 0},     {0, 150, 20, "vspeed", 1, 0},     {0, 150, 40.4, "vspeed", 0, 1},
        {1, 41, 40, "hspeed", -2, 1},      {1, 40, 40, "hspeed", 0, 2},      {2, 299, 40, "hspeed", 2, 2},
        {2, 300, 40, "hspeed", 0, 3},      {3, 38, 40, "hspeed", 0, 4},      {4, 302, 40, "hspeed", 0, 5},
        {5, 300, 119, "vspeed", 1, 5},     {5, 300, 120, "vspeed", 0, 6},    {6, 100, 120, "hspeed", -1, 6},
        {7, 100, 120, "hspeed", 1, 7},     {8, 40, 120, "hspeed", 0, 9},     {9, 300, 120, "hspeed", 0, 10},
        {10, 40, 40.4, "vspeed", -1, 10},  {10, 40, 40, "vspeed", 0, 1},
    };
    for (const Case& c : cases) {
        SetInstanceValue(boss, "move", c.move);
        Set(boss, "x", c.x);
        Set(boss, "y", c.y);
        Set(boss, "hspeed", 0);
        Set(boss, "vspeed", 0);
        Move(boss);
        EXPECT_EQ(Get(boss, c.speed), c.value) << "leg " << c.move << " at " << c.x << "," << c.y;
        EXPECT_EQ(Number(boss, "move"), c.next) << "leg " << c.move << " at " << c.x << "," << c.y;
    }
}

TEST_F(TbossTest, MissingAnchorsCountAsZero) {
    Marker(obj::o_anker_left, 40, 100);
    ZMObjectBase* boss = Boss(obj::o_enemy_tboss, 150, 80);
    // These are the legs that head right. With the goal at 0, the boss at x 150 is already past
    // it.
    for (double leg : {2.0, 4.0, 7.0, 9.0}) {
        SetInstanceValue(boss, "move", leg);
        Move(boss);
        EXPECT_EQ(Number(boss, "move"), leg + 1);  // no right anchor: reached at once
    }
    Kill(obj::o_anker_left);
    SetInstanceValue(boss, "move", 1);
    // With the left anchor at 40 this position would end the leg, so moving on shows the goal is
    // now 0.
    Set(boss, "x", 1);
    Move(boss);
    EXPECT_EQ(Get(boss, "hspeed"), -2);  // no left anchor: on until x <= 0
}

TEST_F(TbossTest, ThePositionLineNeedsTheDebugFlagAndShift) {
    Anchors();
    ZMObjectBase* boss = Boss(obj::o_enemy_tboss, 150, 40);
    bool shift = false;
    // Captures shift by reference, so flipping the variable later changes what the script reads.
    m_spy->Answer("keyboard_check", [&shift](const CallSpy::Args& a) { return CValue(shift && a.at(0).real() == 16); });
    // The boss starts at the top anchor's height, so this call already ends leg 0, and the line
    // expected below ends in 1.
    Move(boss);
    shift = true;
    Move(boss);
    EXPECT_TRUE(DebugLines().empty());
    SetGlobal("zdebug", 1);
    Set(boss, "x", 150);
    Move(boss);
    SetGlobal("zdebug", 0);
    EXPECT_TRUE(Logged("TBOSS POS 150 40 1")) << (DebugLines().empty() ? "" : DebugLines().back());
}

}  // namespace
