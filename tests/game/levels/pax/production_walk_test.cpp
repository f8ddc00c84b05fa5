// The Production is crossed from floor to floor: the player from the Flooded Lab walks
// the upper floor and drops by the steps and the middle floor to the gap over the Sub
// Dock exit, and the one up from the Sub Dock climbs the shaft's ladder to the hatch.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class ProductionWalkTest : public WalkTest {
protected:
    ProductionWalkTest() { m_untilHandOver = true; }
};

TEST_F(ProductionWalkTest, TheFloorsAreCrossedDownAndUp) {
    EXPECT_TRUE(Walk(rm::rm_stage_industrial, {.from = rm::rm_stage_lab}, 34, 900)) << "down to the Sub Dock";
    EXPECT_TRUE(Walk(rm::rm_stage_industrial, {.from = rm::rm_stage_underwater}, 33, 1200)) << "up to the Flooded Lab";
}

}  // namespace
