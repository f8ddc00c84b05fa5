// The Sentinel Hub is playable: from Wind Valley's arrival the scripted player
// crosses the hall over its step to Northbridge, and from Northbridge's arrival
// it crosses back to Wind Valley.
#include <gtest/gtest.h>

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

}  // namespace
