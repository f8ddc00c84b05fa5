// The first stage is playable: from every arrival its creators give, the scripted
// player walks to each of its exits; its right edge, without an exit, holds the player
// in; its uplink terminal can be used from the floor; and a fall through the floor's
// gap into the down exit hands over without a hurt.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class FirstStageWalkTest : public WalkTest {};

TEST_F(FirstStageWalkTest, EveryExitIsReachedFromEveryArrival) {
    // rm_stats: no neighbour, so the default creator at the left brings the player in.
    for (int32_t from : {rm::rm_stats, rm::rm_stage_starthide, rm::rm_stage_cave})
        for (int32_t exit : {2601, 2604}) {
            EXPECT_TRUE(Walk(rm::rm_stage_start, {.from = from}, exit)) << "from " << from << " to exit " << exit;
        }
}

TEST_F(FirstStageWalkTest, TheRightEdgeWithoutAnExitHoldsThePlayerIn) {
    // From the arrival below, over the floor's gap, to the wall at the right edge.
    ASSERT_TRUE(Arrive(rm::rm_stage_start, {.from = rm::rm_stage_cave}));
    EXPECT_TRUE(WalkToSide(1, 420));
    const BuiltinName x("x");
    EXPECT_EQ(Builtin(FirstInstance(obj::o_player), x).get().real(), 1008 - 7) << "against the wall";
}

TEST_F(FirstStageWalkTest, TheUplinkTerminalIsUsedFromTheFloor) {
    ASSERT_TRUE(Arrive(rm::rm_stage_start, {.from = rm::rm_stats}));
    ZMObjectBase* terminal = RoomCode_Instance(2801);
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
    EXPECT_TRUE(WalkToCode(2604));
    EXPECT_EQ(GlobalValue("player_hp").real(), hp);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_start);
}

}  // namespace
