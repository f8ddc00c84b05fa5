// The Road Hunter is crossed on the road: the player from the City Road rides the car
// past the beaten boss to the Flooded Lab exit, and the one from the Flooded Lab walks
// back under the waiting boss to the City Road exit. Once the boss has fallen, the
// ladder it lowers from the left ledge breaks the ledge's blocks in its way and is
// climbed from the car onto the ledge, whose door (opened by the right ledge's switch)
// leads to the fading exit.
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
    // The boss's fall: beaten, and the left ledge's ladder unlocked (its flag 1); the
    // right ledge's switch (flag 4) has opened the left ledge's door.
    static void BossFallenAndLeftDoorOpen() {
        constexpr int32_t kRoadHunterStage = 5, kLadderFlag = 1, kLeftDoorFlag = 4;
        BeatTheBoss(1);
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock[kRoadHunterStage];
        row[kLadderFlag] = 1;
        row[kLeftDoorFlag] = 1;
        unlock[kRoadHunterStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(RoadHunterWalkTest, TheRoadIsCrossedBothWays) {
    // The lab exit fades in only once the boss is gone.
    EXPECT_TRUE(Walk(rm::rm_stage_roboss, {.from = rm::rm_stage_road, .progress = [] { BeatTheBoss(1); }}, 31, 900))
        << "to the Flooded Lab";
    EXPECT_TRUE(Walk(rm::rm_stage_roboss, {.from = rm::rm_stage_lab, .progress = [] { BeatTheBoss(0); }}, 23, 900))
        << "to the City Road";
}

TEST_F(RoadHunterWalkTest, TheLadderTheBossLowersIsClimbedToTheLedgesExit) {
    EXPECT_TRUE(Walk(rm::rm_stage_roboss, {.from = rm::rm_stage_road, .progress = [] { BossFallenAndLeftDoorOpen(); }}, 30, 900))
        << "up the boss's ladder to the fading exit";
}

}  // namespace
