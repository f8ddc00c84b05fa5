// The Icar Portal is playable: from the World Gates' arrival down the shaft to
// the Ice Ravine, from the Ice Ravine's arrival on to the Frozen Lab, and from
// the Frozen Lab's arrival back to the World Gates; and up each ladder onto its shelf, to
// the shelf's lever, climbing as a person does.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class IcarPortalWalkTest : public WalkTest {
protected:
    IcarPortalWalkTest() { m_untilHandOver = true; }
    // From the World Gates' arrival to the foot of the ladder at `ladderX`, then up it to
    // the lever placed with `lever` on the shelf beside its top.
    testing::AssertionResult UpToTheLever(double ladderX, int32_t lever) {
        testing::AssertionResult arrived = Arrive(rm::rm_stage_ionIcar, {.from = rm::rm_stage_ionBiomes});
        if (!arrived) return arrived;
        const testing::AssertionResult foot = WalkTo({ladderX - 2, 520, ladderX + 2, 544, -1, "the ladder's foot"}, 400);
        if (!foot) return foot;
        Goal goal = ExitGoal(RoomCode_Instance(lever));
        goal.what = "lever " + std::to_string(lever);
        return WalkTo(goal, 500);
    }
};

TEST_F(IcarPortalWalkTest, FromTheWorldGatesDownToTheIceRavine) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcar, {.from = rm::rm_stage_ionBiomes}, 11, 600)) << "to the Ice Ravine";
}

TEST_F(IcarPortalWalkTest, FromTheIceRavineToTheFrozenLab) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcar, {.from = rm::rm_stage_ionWind}, 17, 400)) << "to the Frozen Lab";
}

TEST_F(IcarPortalWalkTest, FromTheFrozenLabBackToTheWorldGates) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcar, {.from = rm::rm_stage_sky}, 3, 700)) << "to the World Gates";
}

// The ladders stand 1 px beside their shelves' edges and rise one piece above them: the
// left one no longer stops the head under its shelf, and off the right one's top the
// player lands on the shelf, not on the floor.
TEST_F(IcarPortalWalkTest, UpTheLeftLadderOntoTheLeftShelf) {
    EXPECT_TRUE(UpToTheLever(504, 4)) << "to lever 4";
}

TEST_F(IcarPortalWalkTest, UpTheRightLadderOntoTheRightShelf) {
    EXPECT_TRUE(UpToTheLever(632, 10)) << "to lever 10";
}

}  // namespace
