// Cryo Research is playable from each arrival: the Gene Pools' arrival leads
// out by the Gene Pools opening, Logistics' arrival by the Logistics opening.
// (The whole floor, over its toxic pits, is some 1100 frames of walking: too
// long a walk to repeat here.)
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CryoResearchWalkTest : public WalkTest {
protected:
    CryoResearchWalkTest() { m_untilHandOver = true; }
};

TEST_F(CryoResearchWalkTest, EachArrivalLeadsOutByTheExitBesideIt) {
    EXPECT_TRUE(Walk(rm::rm_stage_production, {.from = rm::rm_stage_lift}, 23, 300))
        << "from the Gene Pools back out to the Gene Pools";
    EXPECT_TRUE(Walk(rm::rm_stage_production, {.from = rm::rm_stage_platforms}, 24, 300))
        << "from Logistics back out to Logistics";
}

}  // namespace
