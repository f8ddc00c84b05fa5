// The Road Hunter is crossed on the road: the player from the City Road rides the car
// past the beaten boss to the Flooded Lab exit, and the one from the Flooded Lab walks
// back under the waiting boss to the City Road exit.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class RoadHunterWalkTest : public WalkTest {
protected:
    RoadHunterWalkTest() { m_untilHandOver = true; }
    static void BeatTheBoss(double beaten) {
        CValue bosses = GlobalValue("stage_boss");
        bosses[2] = beaten;
        SetGlobal("stage_boss", bosses);
    }
};

TEST_F(RoadHunterWalkTest, TheRoadIsCrossedBothWays) {
    // The lab exit fades in only once the boss is gone.
    EXPECT_TRUE(Walk(rm::rm_stage_roboss, {.from = rm::rm_stage_road, .progress = [] { BeatTheBoss(1); }}, 31, 900))
        << "to the Flooded Lab";
    EXPECT_TRUE(Walk(rm::rm_stage_roboss, {.from = rm::rm_stage_lab, .progress = [] { BeatTheBoss(0); }}, 23, 900))
        << "to the City Road";
}

}  // namespace
