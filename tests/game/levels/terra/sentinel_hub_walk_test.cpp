// The Sentinel Hub is playable: from Wind Valley's arrival the scripted player
// crosses the hall over its step to Northbridge, and from Northbridge's arrival
// it crosses back to Wind Valley; the floor's teleporter lifts it to ledge B,
// whose teleporter lifts it on to ledge C.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SentinelHubWalkTest : public WalkTest {
protected:
    SentinelHubWalkTest() { m_untilHandOver = true; }
};

TEST_F(SentinelHubWalkTest, EachExitIsReachedFromTheOtherSidesArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionSchlucht}, 3, 700)) << "to Northbridge";
    EXPECT_TRUE(Walk(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionShortcut}, 2, 700)) << "to Wind Valley";
}

TEST_F(SentinelHubWalkTest, TheFloorsTeleporterLeadsUpToLedgeBAndItsOnToLedgeC) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionSchlucht}));
    ASSERT_TRUE(TeleportAtCode(13, 300)) << "to the floor's teleporter";
    ASSERT_TRUE(StandsOnCode(46)) << "on ledge B's teleporter";
    SetGlobal("move_up", 1);
    Run(90);
    SetGlobal("move_up", 0);
    EXPECT_TRUE(StandsOnCode(12)) << "on ledge C's teleporter";
}

}  // namespace
