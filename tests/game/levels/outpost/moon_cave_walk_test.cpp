// Moon Cave is playable: the player who drops in from the Moon Portal's pit
// climbs the entry hall's ladder back up to it.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MoonCaveWalkTest : public WalkTest {
protected:
    MoonCaveWalkTest() { m_untilHandOver = true; }
};

TEST_F(MoonCaveWalkTest, TheArrivalClimbsBackToTheMoonPortal) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCave, {.from = rm::rm_stage_ionToggle}, 1, 500));
}

}  // namespace
