// Energy Flux is playable: from Ion Drain's arrival the scripted player crosses
// the hall to the closet's wall by the west wall and comes back out to Ion Drain.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class EnergyFluxWalkTest : public WalkTest {
protected:
    EnergyFluxWalkTest() { m_untilHandOver = true; }
};

TEST_F(EnergyFluxWalkTest, TheHallIsCrossedAndItsExitReachedFromIonDrain) {
    ASSERT_TRUE(Arrive(rm::rm_stage_casual, {.from = rm::rm_stage_ionFall}));
    ASSERT_TRUE(WalkToSide(-1, 450)) << Trace();
    EXPECT_TRUE(WalkToCode(0, 450)) << "back out to Ion Drain";
}

}  // namespace
