// CereLab D is playable: the player who comes up from the Moon Portal drops
// back down to it through the pit beside the arrival.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CereLabDWalkTest : public WalkTest {
protected:
    CereLabDWalkTest() { m_untilHandOver = true; }
};

TEST_F(CereLabDWalkTest, TheArrivalDropsBackToTheMoonPortal) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionBrunMoon, {.from = rm::rm_stage_ionToggle}, 0, 300));
}

}  // namespace
