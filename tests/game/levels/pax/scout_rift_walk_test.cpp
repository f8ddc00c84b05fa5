// Scout Rift is left by each of its exits from the arrival beside it: the
// Mech Deck exit from the Mech Deck arrival on the upper right ledge, the Sub
// Dock exit (a one-way link) from the arrival on the rift's floor.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class ScoutRiftWalkTest : public WalkTest {
protected:
    ScoutRiftWalkTest() { m_untilHandOver = true; }
};

TEST_F(ScoutRiftWalkTest, EachExitIsReachedFromTheArrivalBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_transit, {.from = rm::rm_stage_mech}, 1, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_transit, {.from = rm::rm_stage_underwater}, 3, 300));
}

}  // namespace
