// Neon City is playable: from Drone Tunnel's arrival the scripted player climbs
// the stair to ledge W, whose teleporter puts it on the east street's, and
// walks out to Exo Prison; from Exo Prison's arrival it takes the east street's
// teleporter back to ledge W and walks out to Drone Tunnel; from the Betaverse
// gate it walks out to Drone Tunnel.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class NeonCityWalkTest : public WalkTest {
protected:
    NeonCityWalkTest() { m_untilHandOver = true; }
};

TEST_F(NeonCityWalkTest, TheTeleportersCarryThePlayerAcrossToEachExit) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCity, {.from = rm::rm_stage_ionLadders}));
    ASSERT_TRUE(TeleportAtCode(25, 500)) << "up the stair to ledge W's teleporter";
    ASSERT_TRUE(StandsOnCode(24)) << "on the east street's teleporter";
    EXPECT_TRUE(WalkToCode(43, 300)) << "on to Exo Prison";
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCity, {.from = rm::rm_stage_ionLaser}));
    ASSERT_TRUE(TeleportAtCode(24, 120)) << "to the east street's teleporter";
    ASSERT_TRUE(StandsOnCode(25)) << "on ledge W's teleporter";
    EXPECT_TRUE(WalkToCode(13, 600)) << "from ledge W on to Drone Tunnel";
}

TEST_F(NeonCityWalkTest, FromTheBetaverseGateTheWestExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCity, {.from = rm::rm_stage_ionVr}, 13, 500)) << "to Drone Tunnel";
}

}  // namespace
