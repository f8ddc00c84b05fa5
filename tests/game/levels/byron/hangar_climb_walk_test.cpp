// The Hangar Climb is playable: from the Byron Portal's arrival up the ladder
// to the Hangar Lab, and from the Hangar Lab's arrival down the drop to the
// Byron Portal.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HangarClimbWalkTest : public WalkTest {
protected:
    HangarClimbWalkTest() { m_untilHandOver = true; }
};

TEST_F(HangarClimbWalkTest, FromTheByronPortalUpTheLadderToTheHangarLab) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionClimb, {.from = rm::rm_stage_ionByron}, 31, 900)) << "to the Hangar Lab";
}

TEST_F(HangarClimbWalkTest, FromTheHangarLabDownTheDropToTheByronPortal) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionClimb, {.from = rm::rm_stage_ionBytop}, 1, 500)) << "to the Byron Portal";
}

}  // namespace
