// The Desert Zone is crossed both ways: from the Waste Slopes arrival to the
// Hallway exit, and from the Hallway arrival to the Waste Slopes exit.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kDesertFrames = 900;

class DesertWalkTest : public WalkTest {
protected:
    DesertWalkTest() { m_untilHandOver = true; }
};

TEST_F(DesertWalkTest, FromTheWasteSlopesTheHallwayExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_desert, {.from = rm::rm_stage_ladders}, 20, kDesertFrames));
}

TEST_F(DesertWalkTest, FromTheHallwayTheWasteSlopesExitIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_desert, {.from = rm::rm_stage_run}, 19, kDesertFrames));
}

}  // namespace
