// The Recycler is left by each exit from the arrival beside it, and from the
// Center Road arrival at the top the player goes down the shaft to the
// Cybercomplex exit at the bottom; from the bottom floor a player holding right and
// jumping is held by the wall at the shaft's edge in the column of floating pads, which
// throw it up to the top floor. The bottom floor's jump pad 16 is off, a weak
// bounce, until the four-plate puzzle is solved; then it is the catapult that throws
// a player falling onto it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kStage = 58;
constexpr int32_t kPuzzleFlag = 1;
constexpr double kDropHeight = 48;
constexpr int kThrowFrames = 120;
// px above the floor the catapult's throw (-7 px a frame) carries the feet, more than the
// off pad's bounce (-3) or a jump (34 px).
constexpr double kThrowHeight = 60;
// Frames for the climb from the bottom floor up the pad column to the top floor's exit.
constexpr int kClimbFrames = 1500;
// The middle ledge's switch (of door 21), and the frames for the way up to it.
constexpr int32_t kLedgeSwitchCode = 14;
constexpr int kLedgeFrames = 900;

class RecyclerWalkTest : public WalkTest {
protected:
    RecyclerWalkTest() { m_untilHandOver = true; }
};

TEST_F(RecyclerWalkTest, EachExitIsReachedAndTheShaftLeadsDown) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_techroad}, 17, 200));
    EXPECT_TRUE(Walk(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_tech}, 6, 200));
    EXPECT_TRUE(Walk(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_techroad}, 6, 900));
}

TEST_F(RecyclerWalkTest, FromTheBottomFloorThePadColumnCarriesThePlayerUpToTheCenterRoadExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_tech}, 17, kClimbFrames));
}

TEST_F(RecyclerWalkTest, TheTeleporterDownLandsRightOfTheWallAndTheBottomFloorLeadsUnderItToTheExit) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_techroad}));
    ASSERT_TRUE(TeleportAtCode(15, kWalkFrames));
    EXPECT_TRUE(WalkToCode(6, kWalkFrames));
}

// From the teleporter's landing on the bottom floor, a player heading for the middle
// ledge's switch is held by the wall under the ledge over pad 16 and thrown up the short
// column beside it only once the solved puzzle has switched the pad on; the off pad's
// bounce and a jump reach no pad of the column.
TEST_F(RecyclerWalkTest, OnlyTheSolvedPuzzlesPadLeadsUpTheColumnToTheMiddleLedge) {
    const struct {
        double flag;
        bool reached;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Arrive(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_techroad}));
        CallScript("scrSetUnlock", {kStage, kPuzzleFlag, c.flag});
        ASSERT_TRUE(TeleportAtCode(15, kWalkFrames));
        ZMObjectBase* ledgeSwitch = RoomCode_Instance(kLedgeSwitchCode);
        ASSERT_NE(ledgeSwitch, nullptr);
        Goal goal = ExitGoal(ledgeSwitch);
        goal.what = "the middle ledge's switch";
        EXPECT_EQ(static_cast<bool>(WalkTo(goal, kLedgeFrames)), c.reached) << "puzzle flag " << c.flag << ": " << Trace();
    }
}

TEST_F(RecyclerWalkTest, TheSolvedPuzzleSwitchesTheBottomPadOnAndItThrowsThePlayer) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_tech}));
    EXPECT_EQ(FirstInstance(obj::o_stage_jumpmove), nullptr) << "pad 16 is on before the puzzle is solved";
    ASSERT_NE(FirstInstance(obj::objStageJumpOff), nullptr);
    // The plates' flag, as a solved plate sets it.
    CallScript("scrSetUnlock", {kStage, kPuzzleFlag, 1});
    Run(2);
    ZMObjectBase* pad = FirstInstance(obj::o_stage_jumpmove);
    ASSERT_NE(pad, nullptr) << "the solved puzzle does not switch pad 16 on";
    ZMObjectBase* player = FirstInstance(obj::o_player);
    static const BuiltinName x("x"), y("y");
    const double floor = Builtin(player, y).get().real();
    // A player jumping onto the pad, as a person does.
    Builtin(player, x) = Builtin(pad, x).get();
    Builtin(player, y) = Builtin(pad, y).get() - CValue(kDropHeight);
    double top = floor;
    for (int i = 0; i < kThrowFrames; ++i) {
        Run(1);
        top = std::min(top, Builtin(player, y).get().real());
    }
    EXPECT_LT(top, floor - kThrowHeight) << "pad 16 does not throw the player";
}

}  // namespace
