// Gaea Camp is playable along its floor past the larva: from the way in on the
// left to Harvester V, and from Harvester V's arrival down to the Gaea Bunker.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class GaeaCampWalkTest : public WalkTest {
protected:
    GaeaCampWalkTest() { m_untilHandOver = true; }
};

TEST_F(GaeaCampWalkTest, FromTheToxicPitAlongTheFloorToHarvesterFive) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionGaeaCity, {.from = rm::rm_stage_park}, 45, 700)) << "to Harvester V";
}

TEST_F(GaeaCampWalkTest, FromHarvesterFiveAlongTheFloorToTheGaeaBunker) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionGaeaCity, {.from = rm::rm_stage_ionGaeaTrap}, 15, 700)) << "to the Gaea Bunker";
}

}  // namespace
