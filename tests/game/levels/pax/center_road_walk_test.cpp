// Center Road is left by each of its three exits from the arrival beside it: the
// Energy Hub exit from the Energy Hub's arrival, the Recycler exit and the
// invisible shaft down to the Recycler from the other arrival.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CenterRoadWalkTest : public WalkTest {
protected:
    CenterRoadWalkTest() { m_untilHandOver = true; }
};

TEST_F(CenterRoadWalkTest, EachExitIsReachedFromTheArrivalBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_techroad, {.from = rm::rm_stage_bossroom}, 7, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_techroad, {.from = rm::rm_stage_ionCorridor}, 21, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_techroad, {.from = rm::rm_stage_ionCorridor}, 31, 300));
}

}  // namespace
