// The Flooded Lab is playable: from the Road Hunter opening the scripted player
// walks the floor to the drain down to Production; from the virtual world's
// arrival in the middle of the floor to the Road Hunter opening; from the Gene
// Pools' arrival back up the deck's ladder; from the Entrance and Production
// arrivals out by the exit beside them.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kFloodedLabFrames = 800;

class FloodedLabWalkTest : public WalkTest {
protected:
    FloodedLabWalkTest() { m_untilHandOver = true; }
    testing::AssertionResult WalkOut(int32_t from, int32_t exit) {
        return Walk(rm::rm_stage_lab, {.from = from}, exit, kFloodedLabFrames);
    }
};

TEST_F(FloodedLabWalkTest, EveryExitIsReached) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_roboss, 66)) << "from the Road Hunter along the floor down the drain";
    EXPECT_TRUE(WalkOut(rm::rm_stage_vr, 65)) << "from the virtual world along the floor to the Road Hunter";
    EXPECT_TRUE(WalkOut(rm::rm_stage_lift, 68)) << "from the Gene Pools back up the ladder";
    EXPECT_TRUE(WalkOut(rm::rm_stage_entrance, 67)) << "from the Entrance back out to the Entrance";
}

TEST_F(FloodedLabWalkTest, TheProductionArrivalLeadsOut) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_industrial, 66)) << "from Production back down the drain";
}

}  // namespace
