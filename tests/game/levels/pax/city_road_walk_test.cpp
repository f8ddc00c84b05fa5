// The City Road is crossed on the street both ways: the player from the Bay Garage
// walks over the kerb steps and the parked car to the Road Hunter exit, the one from
// the Road Hunter back to the Bay Garage exit. The overpass's shortcut ladder,
// opened by its flag, and the right rooftop's, opened by the player standing on
// its hatch, clear their way through the blocks and the ground under them.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class CityRoadWalkTest : public WalkTest {
protected:
    CityRoadWalkTest() { m_untilHandOver = true; }
};

TEST_F(CityRoadWalkTest, TheStreetIsCrossedBothWays) {
    EXPECT_TRUE(Walk(rm::rm_stage_road, {.from = rm::rm_stage_garage}, 14, 900)) << "to the Road Hunter";
    EXPECT_TRUE(Walk(rm::rm_stage_road, {.from = rm::rm_stage_roboss}, 11, 900)) << "to the Bay Garage";
}

TEST_F(CityRoadWalkTest, AnOpenedLadderClearsItsWayThroughTheGround) {
    constexpr int32_t kCityRoadStage = 4;
    constexpr int kSlideFrames = 150;  // the hatch opens and its pieces slide down
    const struct {
        const char* what;
        int32_t flag;  // 0: the player stands on the hatch of this code instead
        int32_t hatch;
        std::vector<std::pair<double, double>> cells;  // the middles of the cells in its way
    } ladders[] = {
        {"the overpass's shortcut", 5, 49, {{1000, 328}, {1000, 344}}},
        {"the right rooftop's ladder", 0, 72, {{1208, 232}, {1208, 248}}},
    };
    for (const auto& l : ladders) {
        SCOPED_TRACE(l.what);
        EXPECT_TRUE(OpenLadder(rm::rm_stage_road, {.from = rm::rm_stage_roboss}, kCityRoadStage, l.flag, l.hatch,
                               l.cells, kSlideFrames));
    }
}

}  // namespace
