// The Production is crossed from floor to floor: the player from the Flooded Lab walks
// the upper floor and drops by the steps and the middle floor to the gap over the Sub
// Dock exit, and the one up from the Sub Dock climbs the shaft's ladder to the hatch.
// A folded ladder opened by its flag clears the blocks in its way, out of the
// player's view too, and one opened by the player standing on its hatch clears
// its way through the floor under it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class ProductionWalkTest : public WalkTest {
protected:
    ProductionWalkTest() { m_untilHandOver = true; }
};

TEST_F(ProductionWalkTest, TheFloorsAreCrossedDownAndUp) {
    EXPECT_TRUE(Walk(rm::rm_stage_industrial, {.from = rm::rm_stage_lab}, 34, 900)) << "down to the Sub Dock";
    EXPECT_TRUE(Walk(rm::rm_stage_industrial, {.from = rm::rm_stage_underwater}, 33, 1200)) << "up to the Flooded Lab";
}

TEST_F(ProductionWalkTest, AnOpenedLadderClearsTheBlocksInItsWayOutOfView) {
    constexpr int32_t kProductionStage = 10;
    const struct {
        const char* what;
        int32_t flag;  // 0: the player stands on the hatch of this code instead
        int32_t hatch;
        std::vector<std::pair<double, double>> cells;  // the middles of the blocks in its way
        int frames;  // the hatch opens and its pieces slide down
    } ladders[] = {
        {"the right ledge's shortcut", 6, 14, {{1288, 520}, {1288, 536}}, 150},
        {"the long ladder through the upper floor", 3, 38, {{376, 184}, {376, 200}}, 260},
        {"the ladder through the upper floor opened from above", 0, 61, {{168, 184}, {168, 200}}, 150},
    };
    for (const auto& l : ladders) {
        SCOPED_TRACE(l.what);
        EXPECT_TRUE(OpenLadder(rm::rm_stage_industrial, {.from = rm::rm_stage_lab}, kProductionStage, l.flag,
                               l.hatch, l.cells, l.frames));
    }
}

}  // namespace
