// Ice Cliff is playable: from Ice Water's arrival along the cliff's foot to
// Harvester II, and from Harvester II's arrival back to Ice Water.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class IceCliffWalkTest : public WalkTest {
protected:
    IceCliffWalkTest() { m_untilHandOver = true; }
};

TEST_F(IceCliffWalkTest, FromIceWaterToHarvesterTwo) {
    EXPECT_TRUE(Walk(rm::rm_stage_giant, {.from = rm::rm_stage_ionIcewater}, 17, 800)) << "to Harvester II";
}

TEST_F(IceCliffWalkTest, FromHarvesterTwoBackToIceWater) {
    EXPECT_TRUE(Walk(rm::rm_stage_giant, {.from = rm::rm_stage_ionIcarTrap}, 16, 800)) << "to Ice Water";
}

}  // namespace
