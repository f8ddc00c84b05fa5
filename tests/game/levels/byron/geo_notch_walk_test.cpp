// The Geo Notch is playable from each of its arrivals: from the Carbon Dunes'
// over the lift's pit to the Hyper Rail, from the Hyper Rail's back along the
// floor to the Carbon Dunes, and from Vulcan Heat's on ledge U up the ladder
// to Vulcan Heat.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class GeoNotchWalkTest : public WalkTest {
protected:
    GeoNotchWalkTest() { m_untilHandOver = true; }
};

TEST_F(GeoNotchWalkTest, FromTheCarbonDunesToTheHyperRail) {
    EXPECT_TRUE(Walk(rm::rm_stage_transfer, {.from = rm::rm_stage_darkfire}, 2, 700)) << "to the Hyper Rail";
}

TEST_F(GeoNotchWalkTest, FromTheHyperRailToTheCarbonDunes) {
    EXPECT_TRUE(Walk(rm::rm_stage_transfer, {.from = rm::rm_stage_ionRoad}, 5, 700)) << "to the Carbon Dunes";
}

TEST_F(GeoNotchWalkTest, FromVulcanHeatUpTheLadderToVulcanHeat) {
    EXPECT_TRUE(Walk(rm::rm_stage_transfer, {.from = rm::rm_stage_inside}, 1, 400)) << "to Vulcan Heat";
}

}  // namespace
