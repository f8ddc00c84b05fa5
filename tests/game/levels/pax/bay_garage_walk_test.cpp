// The Bay Garage is crossed on its floor both ways: the player from the Storage Hub
// walks over the kerb step to the City Road exit, the one from the City Road back to
// the Storage Hub exit.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class BayGarageWalkTest : public WalkTest {
protected:
    BayGarageWalkTest() { m_untilHandOver = true; }
};

TEST_F(BayGarageWalkTest, TheFloorIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_garage, {.from = rm::rm_stage_cave}, 16, 700)) << "to the City Road";
    EXPECT_TRUE(Walk(rm::rm_stage_garage, {.from = rm::rm_stage_road}, 5, 700)) << "to the Storage Hub";
}

}  // namespace
