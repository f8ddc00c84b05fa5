// Castle Base is playable: from Frozen Cape's arrival through the hall to Ice
// Water, from Ice Water's arrival back to the castle ladder and up to Snow
// Tower, and from Snow Tower's arrival at the ladder's foot to Frozen Cape.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CastleBaseWalkTest : public WalkTest {
protected:
    CastleBaseWalkTest() { m_untilHandOver = true; }
};

TEST_F(CastleBaseWalkTest, FromFrozenCapeThroughTheHallToIceWater) {
    EXPECT_TRUE(Walk(rm::rm_stage_castle, {.from = rm::rm_stage_ice}, 69, 900)) << "to Ice Water";
}

TEST_F(CastleBaseWalkTest, FromIceWaterUpTheCastleLadderToSnowTower) {
    EXPECT_TRUE(Walk(rm::rm_stage_castle, {.from = rm::rm_stage_ionIcewater}, 15, 900)) << "to Snow Tower";
}

TEST_F(CastleBaseWalkTest, FromSnowTowerToFrozenCape) {
    EXPECT_TRUE(Walk(rm::rm_stage_castle, {.from = rm::rm_stage_ionCastle}, 14, 600)) << "to Frozen Cape";
}

}  // namespace
