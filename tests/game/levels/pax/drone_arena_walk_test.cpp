// The Drone Arena is left by its one exit, back to Mech Deck, from the arrival
// beside it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class DroneArenaWalkTest : public WalkTest {
protected:
    DroneArenaWalkTest() { m_untilHandOver = true; }
};

TEST_F(DroneArenaWalkTest, TheMechDeckArrivalReachesTheExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_arena, {.from = rm::rm_stage_mech}, 1, 200));
}

}  // namespace
