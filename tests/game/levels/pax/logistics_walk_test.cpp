// Logistics is left by its one exit, to Cryo Research, from both arrivals: the
// one beside it (every way in but the Cybercomplex) and the one at the right end
// of the floor (the only one left when coming from the Cybercomplex).
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kLogisticsFrames = 900;

class LogisticsWalkTest : public WalkTest {
protected:
    LogisticsWalkTest() { m_untilHandOver = true; }
};

TEST_F(LogisticsWalkTest, FromEachArrivalTheCryoResearchExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_platforms, {.from = rm::rm_stage_production}, 58, kLogisticsFrames));
    EXPECT_TRUE(Walk(rm::rm_stage_platforms, {.from = rm::rm_stage_tech}, 58, kLogisticsFrames));
}

}  // namespace
