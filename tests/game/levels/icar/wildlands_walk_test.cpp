// Wildlands is playable: from Sub Zero's arrival over the bumps and under the
// ledges to Ice City, and from Ice City's arrival back to Sub Zero.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class WildlandsWalkTest : public WalkTest {
protected:
    WildlandsWalkTest() { m_untilHandOver = true; }
};

TEST_F(WildlandsWalkTest, FromSubZeroToIceCity) {
    EXPECT_TRUE(Walk(rm::rm_stage_wildlands, {.from = rm::rm_stage_ionSonic}, 70, 900)) << "to Ice City";
}

TEST_F(WildlandsWalkTest, FromIceCityToSubZero) {
    EXPECT_TRUE(Walk(rm::rm_stage_wildlands, {.from = rm::rm_stage_ionIcity}, 6, 900)) << "to Sub Zero";
}

}  // namespace
