// The Outlands are playable from their arrival on the entrance ledge out to
// Vulcan Heat, the room's only way out.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class OutlandsWalkTest : public WalkTest {
protected:
    OutlandsWalkTest() { m_untilHandOver = true; }
};

TEST_F(OutlandsWalkTest, FromVulcanHeatBackToVulcanHeat) {
    EXPECT_TRUE(Walk(rm::rm_stage_stone, {.from = rm::rm_stage_inside}, 0, 200)) << "to Vulcan Heat";
}

}  // namespace
