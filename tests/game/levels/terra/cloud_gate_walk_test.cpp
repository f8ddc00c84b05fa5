// The Cloud Gate is playable: from Ion Station the scripted player climbs the
// west ladder and jumps from the west ledge into the Sky Plateau opening, from
// Sky Plateau it drops from the ledge's end to the Ion Station opening, and from
// the Trader Dock's arrival it climbs the hatch ladder back up to the dock.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kCloudGateFrames = 700;

class CloudGateWalkTest : public WalkTest {
protected:
    CloudGateWalkTest() { m_untilHandOver = true; }
};

TEST_F(CloudGateWalkTest, EveryExitIsReachedFromAnArrival) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionRun, {.from = rm::rm_stage_ionLab}, 0, kCloudGateFrames)) << "to Sky Plateau";
    EXPECT_TRUE(Walk(rm::rm_stage_ionRun, {.from = rm::rm_stage_ionCloud}, 1, kCloudGateFrames)) << "to Ion Station";
    EXPECT_TRUE(Walk(rm::rm_stage_ionRun, {.from = rm::rm_stage_ionTrader}, 15, kCloudGateFrames))
        << "to Trader Dock";
}

}  // namespace
