// The Frozen Lab is playable: from the Icar Portal's arrival across the arena
// to the Icebreaker, from the Icebreaker's arrival back to the Icar Portal, and
// from the Rooftop's arrival on the upper-left ledge up the ladder again.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class FrozenLabWalkTest : public WalkTest {
protected:
    FrozenLabWalkTest() { m_untilHandOver = true; }
};

TEST_F(FrozenLabWalkTest, FromTheIcarPortalToTheIcebreaker) {
    EXPECT_TRUE(Walk(rm::rm_stage_sky, {.from = rm::rm_stage_ionIcar}, 17, 700)) << "to the Icebreaker";
}

TEST_F(FrozenLabWalkTest, FromTheIcebreakerToTheIcarPortal) {
    EXPECT_TRUE(Walk(rm::rm_stage_sky, {.from = rm::rm_stage_ionIcebreaker}, 16, 700)) << "to the Icar Portal";
}

TEST_F(FrozenLabWalkTest, FromTheRooftopUpTheLadderAgain) {
    EXPECT_TRUE(Walk(rm::rm_stage_sky, {.from = rm::rm_stage_secret3}, 33, 400)) << "to the Rooftop";
}

}  // namespace
