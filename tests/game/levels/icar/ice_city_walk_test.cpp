// Ice City is playable: from the Wildlands' arrival along the street over the
// step to the closet's door at its far end, and back to the Wildlands.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class IceCityWalkTest : public WalkTest {
protected:
    IceCityWalkTest() { m_untilHandOver = true; }
};

TEST_F(IceCityWalkTest, AlongTheStreetAndBackToWildlands) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionIcity, {.from = rm::rm_stage_wildlands}));
    ASSERT_TRUE(WalkToSide(1, 480)) << "to the closet's door";
    EXPECT_TRUE(WalkToCode(3, 500)) << "to Wildlands";
}

}  // namespace
