// The Sawmill Deck is left by its one exit, back to the Hallway, from its arrival.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SawmillWalkTest : public WalkTest {
protected:
    SawmillWalkTest() { m_untilHandOver = true; }
};

TEST_F(SawmillWalkTest, FromTheHallwayArrivalTheHallwayExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_runaway, {.from = rm::rm_stage_run}, 0, 300));
}

}  // namespace
