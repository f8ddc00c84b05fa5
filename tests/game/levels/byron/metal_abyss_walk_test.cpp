// The Metal Abyss is playable from both its arrivals: from the Hyper Rail's
// along the walkway and down its hole through the abyss to the Geo Notch, and
// from the Underground's out to the Underground again.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MetalAbyssWalkTest : public WalkTest {
protected:
    MetalAbyssWalkTest() { m_untilHandOver = true; }
};

TEST_F(MetalAbyssWalkTest, FromTheHyperRailDownTheAbyssToTheGeoNotch) {
    EXPECT_TRUE(Walk(rm::rm_stage_pool, {.from = rm::rm_stage_ionRoad}, 33, 700)) << "to the Geo Notch";
}

TEST_F(MetalAbyssWalkTest, FromTheUndergroundBackToTheUnderground) {
    EXPECT_TRUE(Walk(rm::rm_stage_pool, {.from = rm::rm_stage_dungeon}, 34, 200)) << "to the Underground";
}

}  // namespace
