// The Icebreaker is playable: from the Frozen Lab's arrival past the waiting
// icebreaker and over the ice floes to the North Silo, and from the North
// Silo's arrival back to the Frozen Lab.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class IcebreakerWalkTest : public WalkTest {
protected:
    IcebreakerWalkTest() { m_untilHandOver = true; }
};

TEST_F(IcebreakerWalkTest, FromTheFrozenLabToTheNorthSilo) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcebreaker, {.from = rm::rm_stage_sky}, 15, 600)) << "to the North Silo";
}

TEST_F(IcebreakerWalkTest, FromTheNorthSiloToTheFrozenLab) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcebreaker, {.from = rm::rm_stage_snow}, 2, 700)) << "to the Frozen Lab";
}

}  // namespace
