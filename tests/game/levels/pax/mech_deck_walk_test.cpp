// Mech Deck is crossed along its deck both ways, from the Scout Rift arrival to
// the Drone Arena exit and from the Drone Arena arrival to the Scout Rift exit,
// and left by the Harvester IV exit from the arrival beside it on the right ledge.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MechDeckWalkTest : public WalkTest {
protected:
    MechDeckWalkTest() { m_untilHandOver = true; }
};

TEST_F(MechDeckWalkTest, EachArrivalReachesAnExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_transit}, 106, 800));
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_arena}, 4, 800));
    EXPECT_TRUE(Walk(rm::rm_stage_mech, {.from = rm::rm_stage_ionPaxTrap}, 9, 300));
}

}  // namespace
