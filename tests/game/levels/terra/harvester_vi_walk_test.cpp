// Harvester VI is playable: from Drone Tunnel's arrival the scripted player
// crosses the hall of tanks to Canyon Pass, and from Canyon Pass's arrival it
// crosses back to Drone Tunnel.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HarvesterViWalkTest : public WalkTest {
protected:
    HarvesterViWalkTest() { m_untilHandOver = true; }
};

TEST_F(HarvesterViWalkTest, TheHallIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionVantrap, {.from = rm::rm_stage_ionLadders}, 1, 600)) << "to Canyon Pass";
    EXPECT_TRUE(Walk(rm::rm_stage_ionVantrap, {.from = rm::rm_stage_ionPassage}, 2, 600)) << "to Drone Tunnel";
}

}  // namespace
