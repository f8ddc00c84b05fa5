// The Bit Shop is playable: the player who comes in from the World Gates leaves
// by the way back.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class BitShopWalkTest : public WalkTest {
protected:
    BitShopWalkTest() { m_untilHandOver = true; }
};

TEST_F(BitShopWalkTest, TheWayBackIsReached) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionStore, {.from = rm::rm_stage_ionBiomes}, 0, 300)) << "to the World Gates";
}

}  // namespace
