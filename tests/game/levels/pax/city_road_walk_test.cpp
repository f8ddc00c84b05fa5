// The City Road is crossed on the street both ways: the player from the Bay Garage
// walks over the kerb steps and the parked car to the Road Hunter exit, the one from
// the Road Hunter back to the Bay Garage exit.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CityRoadWalkTest : public WalkTest {
protected:
    CityRoadWalkTest() { m_untilHandOver = true; }
};

TEST_F(CityRoadWalkTest, TheStreetIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_road, {.from = rm::rm_stage_garage}, 14, 900)) << "to the Road Hunter";
    EXPECT_TRUE(Walk(rm::rm_stage_road, {.from = rm::rm_stage_roboss}, 11, 900)) << "to the Bay Garage";
}

}  // namespace
