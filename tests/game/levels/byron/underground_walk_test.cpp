// The Underground is playable along its floor from the Metal Abyss opening to the
// Heat City opening and back, and from the Dusty Ruins' arrival on the top ledge
// out to the Dusty Ruins.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class UndergroundWalkTest : public WalkTest {
protected:
    UndergroundWalkTest() { m_untilHandOver = true; }
};

TEST_F(UndergroundWalkTest, AlongTheFloorBetweenTheMetalAbyssAndHeatCity) {
    EXPECT_TRUE(Walk(rm::rm_stage_dungeon, {.from = rm::rm_stage_pool}, 43, 700)) << "to Heat City";
    EXPECT_TRUE(Walk(rm::rm_stage_dungeon, {.from = rm::rm_stage_ionByCity}, 42, 700)) << "to the Metal Abyss";
}

TEST_F(UndergroundWalkTest, FromTheDustyRuinsBackToTheDustyRuins) {
    EXPECT_TRUE(Walk(rm::rm_stage_dungeon, {.from = rm::rm_stage_secret}, 44, 300)) << "to the Dusty Ruins";
}

}  // namespace
