// Northbridge is playable: from Sentinel Hub's arrival the scripted player
// jumps the vent on its way to the Clone Labs, from the Clone Labs' arrival it
// drops down the vent to the Cryo Vent, and from the Cryo Vent's arrival it
// walks out to Sentinel Hub.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class NorthbridgeWalkTest : public WalkTest {
protected:
    NorthbridgeWalkTest() { m_untilHandOver = true; }
};

TEST_F(NorthbridgeWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionShortcut, {.from = rm::rm_stage_ionFloor}, 18, 600)) << "to Clone Labs";
    EXPECT_TRUE(Walk(rm::rm_stage_ionShortcut, {.from = rm::rm_stage_ionStart}, 0, 400)) << "to Cryo Vent";
    EXPECT_TRUE(Walk(rm::rm_stage_ionShortcut, {.from = rm::rm_stage_ionLiftB}, 5, 500)) << "to Sentinel Hub";
}

}  // namespace
