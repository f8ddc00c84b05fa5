// The Hallway is crossed from the Sawmill Deck arrival to the Desert Zone exit,
// and each exit is reached from the arrival beside it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class HallwayWalkTest : public WalkTest {
protected:
    HallwayWalkTest() { m_untilHandOver = true; }
};

TEST_F(HallwayWalkTest, FromTheSawmillDeckTheDesertZoneExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_run, {.from = rm::rm_stage_runaway}, 0, 1200));
}

TEST_F(HallwayWalkTest, EachExitIsReachedFromTheArrivalBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_run, {.from = rm::rm_stage_desert}, 0, 300));
    EXPECT_TRUE(Walk(rm::rm_stage_run, {.from = rm::rm_stage_runaway}, 71, 300));
}

}  // namespace
