// The Sentry Tower is playable: from the Gene Pools' arrival beside the drain
// the scripted player walks the ground floor to the Waste Slopes opening, and
// from the Waste Slopes' arrival back along it and down the drain.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kSentryTowerFrames = 700;

class SentryTowerWalkTest : public WalkTest {
protected:
    SentryTowerWalkTest() { m_untilHandOver = true; }
};

TEST_F(SentryTowerWalkTest, EachArrivalCrossesToTheOtherExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_tower, {.from = rm::rm_stage_lift}, 31, kSentryTowerFrames))
        << "from the Gene Pools to the Waste Slopes";
    EXPECT_TRUE(Walk(rm::rm_stage_tower, {.from = rm::rm_stage_ladders}, 30, kSentryTowerFrames))
        << "from the Waste Slopes down to the Gene Pools";
}

}  // namespace
