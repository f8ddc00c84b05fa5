// The North Silo is playable: from the Icebreaker's arrival, through the ice
// crust that breaks there, to the Frozen Cape, and from the Frozen Cape's
// arrival back to the Icebreaker.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class NorthSiloWalkTest : public WalkTest {
protected:
    NorthSiloWalkTest() { m_untilHandOver = true; }
};

TEST_F(NorthSiloWalkTest, FromTheIcebreakerToTheFrozenCape) {
    EXPECT_TRUE(Walk(rm::rm_stage_snow, {.from = rm::rm_stage_ionIcebreaker}, 3, 700)) << "to the Frozen Cape";
}

TEST_F(NorthSiloWalkTest, FromTheFrozenCapeToTheIcebreaker) {
    EXPECT_TRUE(Walk(rm::rm_stage_snow, {.from = rm::rm_stage_ice}, 2, 700)) << "to the Icebreaker";
}

}  // namespace
