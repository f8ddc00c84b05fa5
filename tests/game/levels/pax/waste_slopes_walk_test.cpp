// The Waste Slopes are playable: from the Sentry Tower's arrival the scripted
// player crosses the floor, over the toxic pit, to the Desert Zone opening and
// goes back out to the Sentry Tower; from Mechanism's arrival on the upper slope
// it climbs back up to Mechanism, and from the Desert Zone's arrival it goes
// back out to the Desert Zone.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class WasteSlopesWalkTest : public WalkTest {
protected:
    WasteSlopesWalkTest() { m_untilHandOver = true; }
};

TEST_F(WasteSlopesWalkTest, EveryExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ladders, {.from = rm::rm_stage_tower}, 82, 800))
        << "from the Sentry Tower across the floor to the Desert Zone";
    EXPECT_TRUE(Walk(rm::rm_stage_ladders, {.from = rm::rm_stage_tower}, 7, 300))
        << "from the Sentry Tower back out to the Sentry Tower";
    EXPECT_TRUE(Walk(rm::rm_stage_ladders, {.from = rm::rm_stage_mechanism}, 6, 500))
        << "from Mechanism back up the ladder";
}

TEST_F(WasteSlopesWalkTest, TheDesertZoneArrivalLeadsOut) {
    EXPECT_TRUE(Walk(rm::rm_stage_ladders, {.from = rm::rm_stage_desert}, 82, 300))
        << "from the Desert Zone back out to the Desert Zone";
}

}  // namespace
