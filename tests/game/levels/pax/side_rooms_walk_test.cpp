// The Clone Center's and Storage Hub's side rooms are playable: the player who comes
// in from the main stage walks out by the room's exit back to it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SideRoomsWalkTest : public WalkTest {
protected:
    SideRoomsWalkTest() { m_untilHandOver = true; }
};

TEST_F(SideRoomsWalkTest, FromTheMainStageTheExitBackIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_starthide, {.from = rm::rm_stage_start}, 0, 600)) << "Flux Booster";
    EXPECT_TRUE(Walk(rm::rm_stage_cavehide, {.from = rm::rm_stage_cave}, 0, 600)) << "Sub Valve";
}

}  // namespace
