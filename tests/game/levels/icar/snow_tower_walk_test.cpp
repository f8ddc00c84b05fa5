// Snow Tower is playable: from Castle Base's arrival beside the drain up the
// first ladder to the first floor, and back down the drain to Castle Base.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class SnowTowerWalkTest : public WalkTest {
protected:
    SnowTowerWalkTest() { m_untilHandOver = true; }
};

TEST_F(SnowTowerWalkTest, FromCastleBaseDownTheDrainBack) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionCastle, {.from = rm::rm_stage_castle}, 1, 300)) << "to Castle Base";
}

TEST_F(SnowTowerWalkTest, UpTheFirstLadderToTheFirstFloor) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionCastle, {.from = rm::rm_stage_castle}));
    EXPECT_TRUE(WalkTo({.left = 560, .top = 368, .right = 608, .bottom = 416, .what = "the first floor"}, 300));
}

}  // namespace
