// Heat City is playable: from the Underground's arrival along the street to
// Harvester III, and from Harvester III's arrival back to the Underground.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HeatCityWalkTest : public WalkTest {
protected:
    HeatCityWalkTest() { m_untilHandOver = true; }
};

TEST_F(HeatCityWalkTest, FromTheUndergroundAlongTheStreetToHarvesterThree) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByCity, {.from = rm::rm_stage_dungeon}, 17, 700)) << "to Harvester III";
}

TEST_F(HeatCityWalkTest, FromHarvesterThreeAlongTheStreetToTheUnderground) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByCity, {.from = rm::rm_stage_ionByronTrap}, 7, 700)) << "to the Underground";
}

}  // namespace
