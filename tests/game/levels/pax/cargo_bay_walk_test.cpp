// The Cargo Bay is crossed on its held floor both ways: the player from the Flooded Lab
// walks over the kerb crates and past the lift to the Cybercomplex exit, the one from
// the Cybercomplex back to the Flooded Lab exit.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CargoBayWalkTest : public WalkTest {
protected:
    CargoBayWalkTest() { m_untilHandOver = true; }
};

TEST_F(CargoBayWalkTest, TheBayFloorIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_entrance, {.from = rm::rm_stage_lab}, 81, 900)) << "to the Cybercomplex";
    EXPECT_TRUE(Walk(rm::rm_stage_entrance, {.from = rm::rm_stage_tech}, 82, 900)) << "to the Flooded Lab";
}

}  // namespace
