// Vulcan Heat is playable from each of its arrivals: from the Spike Canyon's
// along the floor over the lava pits to the Outlands, from the Geo Notch's
// back over the pits to the Spike Canyon, and from the Outlands' down through
// the floor's opening to the Geo Notch.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class VulcanHeatWalkTest : public WalkTest {
protected:
    VulcanHeatWalkTest() { m_untilHandOver = true; }
};

TEST_F(VulcanHeatWalkTest, FromTheSpikeCanyonOverThePitsToTheOutlands) {
    EXPECT_TRUE(Walk(rm::rm_stage_inside, {.from = rm::rm_stage_ionByup}, 35, 800)) << "to the Outlands";
}

TEST_F(VulcanHeatWalkTest, FromTheGeoNotchToTheSpikeCanyon) {
    EXPECT_TRUE(Walk(rm::rm_stage_inside, {.from = rm::rm_stage_transfer}, 37, 700)) << "to the Spike Canyon";
}

TEST_F(VulcanHeatWalkTest, FromTheOutlandsDownToTheGeoNotch) {
    EXPECT_TRUE(Walk(rm::rm_stage_inside, {.from = rm::rm_stage_stone}, 36, 300)) << "to the Geo Notch";
}

}  // namespace
