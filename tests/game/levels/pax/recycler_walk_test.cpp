// The Recycler is left by each exit from the arrival beside it, and from the
// Center Road arrival at the top the player goes down the shaft to the
// Cybercomplex exit at the bottom.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class RecyclerWalkTest : public WalkTest {
protected:
    RecyclerWalkTest() { m_untilHandOver = true; }
};

TEST_F(RecyclerWalkTest, EachExitIsReachedAndTheShaftLeadsDown) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_techroad}, 17, 200));
    EXPECT_TRUE(Walk(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_tech}, 6, 200));
    EXPECT_TRUE(Walk(rm::rm_stage_ionCorridor, {.from = rm::rm_stage_techroad}, 6, 900));
}

}  // namespace
