// Harvester III is playable: from Heat City's arrival back out to Heat City.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HarvesterThreeWalkTest : public WalkTest {
protected:
    HarvesterThreeWalkTest() { m_untilHandOver = true; }
};

TEST_F(HarvesterThreeWalkTest, FromHeatCityBackToHeatCity) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionByronTrap, {.from = rm::rm_stage_ionByCity}, 0, 300)) << "to Heat City";
}

}  // namespace
