// The Ion Drain is playable: from the drop down the Clone Labs' shaft the scripted
// player walks out by each of the four exits, and from each other arrival (Sky
// Transit, Sub Access, Energy Flux) by the nearest one.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kDrainFrames = 900;

class IonDrainWalkTest : public WalkTest {
protected:
    IonDrainWalkTest() { m_untilHandOver = true; }
    testing::AssertionResult WalkOut(int32_t from, int32_t exit) {
        return Walk(rm::rm_stage_ionFall, {.from = from}, exit, kDrainFrames);
    }
};

TEST_F(IonDrainWalkTest, FromCloneLabsEveryExitIsReached) {
    for (int32_t exit : {7, 12, 31, 36}) EXPECT_TRUE(WalkOut(rm::rm_stage_ionStart, exit)) << "to exit " << exit;
}

TEST_F(IonDrainWalkTest, EveryOtherArrivalLeadsOut) {
    // Each arrival to its nearest way out: the long walks are proven from the shaft.
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionLift, 7)) << "from Sky Transit back to Sky Transit";
    EXPECT_TRUE(WalkOut(rm::rm_stage_ionDive, 7)) << "from Sub Access to Sky Transit";
    EXPECT_TRUE(WalkOut(rm::rm_stage_casual, 36)) << "from Energy Flux back to Energy Flux";
}

}  // namespace
