// The Byron Portal is playable: from the World Gates' arrival through the
// boss's arena to the Path of Fire, from the Path of Fire's arrival back to the
// World Gates, and from the foot of the ladder up to the Hangar Climb.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class ByronPortalWalkTest : public WalkTest {
protected:
    ByronPortalWalkTest() { m_untilHandOver = true; }
};

TEST_F(ByronPortalWalkTest, FromTheWorldGatesToThePathOfFire) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByron, {.from = rm::rm_stage_ionBiomes}, 4, 1000)) << "to the Path of Fire";
}

TEST_F(ByronPortalWalkTest, FromThePathOfFireToTheWorldGates) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByron, {.from = rm::rm_stage_ionBypath}, 3, 1000)) << "to the World Gates";
}

TEST_F(ByronPortalWalkTest, FromTheHangarClimbUpTheLadder) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByron, {.from = rm::rm_stage_ionClimb}, 30, 620)) << "to the Hangar Climb";
}

}  // namespace
