// The Gene Pools are playable: from the Sentry Tower's arrival on the top floor
// the scripted player climbs to the tower exit and drops down the free shaft into
// the Flooded Lab drain; from the arrival by the drain it walks the bottom floor
// to the Cryo Research opening, and from Cryo Research's arrival back out there.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kGenePoolsFrames = 700;

class GenePoolsWalkTest : public WalkTest {
protected:
    GenePoolsWalkTest() { m_untilHandOver = true; }
    testing::AssertionResult WalkOut(int32_t from, int32_t exit) {
        return Walk(rm::rm_stage_lift, {.from = from}, exit, kGenePoolsFrames);
    }
};

TEST_F(GenePoolsWalkTest, EveryExitIsReached) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_tower, 95)) << "from the Sentry Tower up the ladder to the Sentry Tower";
    EXPECT_TRUE(WalkOut(rm::rm_stage_tower, 39)) << "from the Sentry Tower down the shaft to the Flooded Lab";
    EXPECT_TRUE(WalkOut(rm::rm_stage_lab, 40)) << "from the Flooded Lab along the bottom floor to Cryo Research";
}

TEST_F(GenePoolsWalkTest, TheCryoResearchArrivalLeadsOut) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_production, 40)) << "from Cryo Research back to Cryo Research";
}

}  // namespace
