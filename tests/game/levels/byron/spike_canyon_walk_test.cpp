// The Spike Canyon is playable along its floor: from the Path of Fire's arrival
// up the one-way steps to Carbon Dunes, from the Carbon Dunes ledge down to the
// Path of Fire, and from Vulcan Heat's arrival back out to Vulcan Heat.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SpikeCanyonWalkTest : public WalkTest {
protected:
    SpikeCanyonWalkTest() { m_untilHandOver = true; }
};

TEST_F(SpikeCanyonWalkTest, FromThePathOfFireUpTheStepsToCarbonDunes) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByup, {.from = rm::rm_stage_ionBypath}, 5, 700)) << "to Carbon Dunes";
}

TEST_F(SpikeCanyonWalkTest, FromCarbonDunesDownToThePathOfFire) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByup, {.from = rm::rm_stage_darkfire}, 2, 700)) << "to the Path of Fire";
}

TEST_F(SpikeCanyonWalkTest, FromVulcanHeatBackToVulcanHeat) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByup, {.from = rm::rm_stage_inside}, 1, 200)) << "to Vulcan Heat";
}

}  // namespace
