// The Path of Fire is playable: from the Byron Portal's arrival to the Spike
// Canyon, and from the Spike Canyon's arrival back to the Byron Portal.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class PathOfFireWalkTest : public WalkTest {
protected:
    PathOfFireWalkTest() { m_untilHandOver = true; }
};

TEST_F(PathOfFireWalkTest, FromTheByronPortalToTheSpikeCanyon) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBypath, {.from = rm::rm_stage_ionByron}, 1, 700)) << "to the Spike Canyon";
}

TEST_F(PathOfFireWalkTest, FromTheSpikeCanyonToTheByronPortal) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBypath, {.from = rm::rm_stage_ionByup}, 14, 700)) << "to the Byron Portal";
}

}  // namespace
