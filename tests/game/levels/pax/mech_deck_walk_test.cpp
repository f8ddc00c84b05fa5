// Mech Deck is crossed from each arrival: from Scout Rift along the deck and up
// the ladder to the Harvester IV exit, from Harvester IV down off the right
// ledge and across to the Scout Rift exit, and from the Drone Arena out by its
// exit beside it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MechDeckWalkTest : public WalkTest {
protected:
    MechDeckWalkTest() { m_untilHandOver = true; }
};

TEST_F(MechDeckWalkTest, EachArrivalReachesAnExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_transit}, 9, 900));
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_ionPaxTrap}, 4, 900));
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_arena}, 106, 200));
}

}  // namespace
