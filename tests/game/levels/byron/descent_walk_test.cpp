// The Descent is playable: from Carbon Dunes' arrival down the stairs to Steam
// Ravine, and from Steam Ravine's arrival up the stairs to Carbon Dunes.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class DescentWalkTest : public WalkTest {
protected:
    DescentWalkTest() { m_untilHandOver = true; }
};

TEST_F(DescentWalkTest, FromCarbonDunesDownTheStairsToSteamRavine) {
    EXPECT_TRUE(Walk(rm::rm_stage_descent, {.from = rm::rm_stage_darkfire}, 10, 1100)) << "to Steam Ravine";
}

TEST_F(DescentWalkTest, FromSteamRavineUpTheStairsToCarbonDunes) {
    EXPECT_TRUE(Walk(rm::rm_stage_descent, {.from = rm::rm_stage_fall}, 9, 1100)) << "to Carbon Dunes";
}

}  // namespace
