// Core Factory is playable: from Excavation's arrival along the floor to Ring of
// Fire and up the ladder to Kernel EX, and from the arrival of those two back
// along the floor to Excavation.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CoreFactoryWalkTest : public WalkTest {
protected:
    CoreFactoryWalkTest() { m_untilHandOver = true; }
};

TEST_F(CoreFactoryWalkTest, FromExcavationAlongTheFloorToRingOfFire) {
    EXPECT_TRUE(Walk(rm::rm_stage_factory, {.from = rm::rm_stage_underground}, 2, 700)) << "to Ring of Fire";
}

TEST_F(CoreFactoryWalkTest, FromExcavationUpTheLadderToKernelEx) {
    EXPECT_TRUE(Walk(rm::rm_stage_factory, {.from = rm::rm_stage_underground}, 115, 1100)) << "to Kernel EX";
}

TEST_F(CoreFactoryWalkTest, FromRingOfFireAlongTheFloorToExcavation) {
    EXPECT_TRUE(Walk(rm::rm_stage_factory, {.from = rm::rm_stage_ionByBoss}, 1, 700)) << "to Excavation";
}

}  // namespace
