// Ice Water is playable: from Castle Base's arrival over the walkway to Ice
// Cliff, and from Ice Cliff's arrival back to Castle Base.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class IceWaterWalkTest : public WalkTest {
protected:
    IceWaterWalkTest() { m_untilHandOver = true; }
};

TEST_F(IceWaterWalkTest, FromCastleBaseOverTheWalkwayToIceCliff) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcewater, {.from = rm::rm_stage_castle}, 20, 700)) << "to Ice Cliff";
}

TEST_F(IceWaterWalkTest, FromIceCliffBackToCastleBase) {
    EXPECT_TRUE(Walk(rm::rm_stage_ionIcewater, {.from = rm::rm_stage_giant}, 2, 700)) << "to Castle Base";
}

}  // namespace
