// The Clone Center is playable: from each of its arrivals the scripted player walks out
// by an exit (the Flux Booster's in the left wall, the Storage Hub's at the foot of the
// gap), walks to the World Gates portal, which one key opens, and
// uses the hall's uplink terminal from the floor.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kFluxBoosterExit = 68;
constexpr int32_t kStorageHubExit = 93;
constexpr int32_t kPortal = 141;
constexpr int32_t kHallTerminal = 82;

class FirstStageWalkTest : public WalkTest {
protected:
    FirstStageWalkTest() { m_untilHandOver = true; }
};

TEST_F(FirstStageWalkTest, EachArrivalWalksOutByAnExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_start, {.from = rm::rm_stage_starthide}, kStorageHubExit)) << "from Flux Booster";
    EXPECT_TRUE(Walk(rm::rm_stage_start, {.from = rm::rm_stage_cave}, kFluxBoosterExit)) << "from Storage Hub";
}

TEST_F(FirstStageWalkTest, ThePlayerReachesTheWorldGatesPortalAndOneKeyOpensIt) {
    // From the arrival beside the gap, on the portal's side of it.
    ASSERT_TRUE(Arrive(rm::rm_stage_start, {.from = rm::rm_stage_cave, .progress = [] { SetGlobal("player_key", 1); }}));
    ZMObjectBase* portal = RoomCode_Instance(kPortal);
    ASSERT_NE(portal, nullptr);
    Goal goal = ExitGoal(portal);
    ASSERT_EQ(goal.destination, rm::rm_stage_ionBiomes);
    // The middle of the portal, where the player stands in it.
    const double middle = (goal.left + goal.right) / 2;
    goal.left = middle - 4;
    goal.right = middle + 4;
    goal.destination = -1;
    goal.what = "the World Gates portal";
    ASSERT_TRUE(WalkTo(goal, 900));
    EXPECT_EQ(InstanceValue(portal, "iUnlock").real(), 1) << "one key opens it";
}

TEST_F(FirstStageWalkTest, TheUplinkTerminalIsUsedFromTheFloor) {
    ASSERT_TRUE(Arrive(rm::rm_stage_start, {.from = rm::rm_stats}));
    ZMObjectBase* terminal = RoomCode_Instance(kHallTerminal);
    ASSERT_NE(terminal, nullptr);
    Goal goal = ExitGoal(terminal);
    goal.destination = -1;
    goal.what = "the uplink terminal";
    ASSERT_TRUE(WalkTo(goal, 600));
    // Up held at the terminal, once the player stands there, wakes it and drains it
    // into the stage's spawn point.
    const BuiltinName x("x");
    const double at = Builtin(terminal, x).get().real();
    SetGlobal("move_up", 1);
    for (int i = 0; i < 300 && GlobalValue("spawnx").real() != at; ++i) Run(1);
    SetGlobal("move_up", 0);
    EXPECT_EQ(InstanceValue(terminal, "active").real(), 1);
    EXPECT_EQ(GlobalValue("spawnz").real(), rm::rm_stage_start);
    EXPECT_EQ(GlobalValue("spawnx").real(), at);
}

// With hits kept: the fall through the gap hands over before the player could come to
// harm below the room.
class FirstStageFallTest : public WalkTest {
protected:
    FirstStageFallTest() { m_noDamage = false; }
};

TEST_F(FirstStageFallTest, AFallThroughTheGapHandsOverUnhurt) {
    ASSERT_TRUE(Arrive(rm::rm_stage_start, {.from = rm::rm_stage_cave}));
    const double hp = GlobalValue("player_hp").real();
    ASSERT_GT(hp, 0);
    EXPECT_TRUE(WalkToCode(kStorageHubExit));
    EXPECT_EQ(GlobalValue("player_hp").real(), hp);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_start);
}

}  // namespace
