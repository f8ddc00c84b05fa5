// The Gene Pools are playable: from the Sentry Tower's arrival on the top floor
// the scripted player climbs to the tower exit and drops down the free shaft into
// the Flooded Lab drain; from the arrival by the drain it walks the bottom floor
// to the Cryo Research opening, and from Cryo Research's arrival back out there. From
// the bottom floor a player gets up to the tower as the room sets it: switch 43 starts
// lift 0, teleporter 48 leads up to the ledge whose switch 46 opens the gallery's door
// 24, lift 0 carries the player up to the gallery, its right part leads through the
// door to the ladder up to the top floor, switch 57 there opens door 66, and the tower
// ladder leads up.
#include <gtest/gtest.h>

#include <vector>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int kGenePoolsFrames = 700;
constexpr int32_t kStage = 8;
constexpr int32_t kNoFlag = 0;
constexpr int32_t kNoPad = -1;
// The frames a touched switch takes to press (seven frames of its animation at 0.2 a step).
constexpr int kPressFrames = 40;
// The upper right ledge's left end and walking height; the px ahead of pad 55 a player is
// dropped, the frames a throw takes, and a speed up no jump reaches (px a frame).
constexpr double kLedgeLeft = 896;
constexpr double kLedgeTop = 176;
constexpr double kPadLead = 16;
constexpr int kThrowFrames = 120;
constexpr double kJumpSpeed = 4.2;

class GenePoolsWalkTest : public WalkTest {
protected:
    GenePoolsWalkTest() { m_untilHandOver = true; }
    testing::AssertionResult WalkOut(int32_t from, int32_t exit) {
        return Walk(rm::rm_stage_lift, {.from = from}, exit, kGenePoolsFrames);
    }
};

TEST_F(GenePoolsWalkTest, EveryExitIsReached) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_tower, 95)) << "from the Sentry Tower up the ladder to the Sentry Tower";
    EXPECT_TRUE(WalkOut(rm::rm_stage_tower, 39)) << "from the Sentry Tower down the shaft to the Flooded Lab";
    EXPECT_TRUE(WalkOut(rm::rm_stage_lab, 40)) << "from the Flooded Lab along the bottom floor to Cryo Research";
}

TEST_F(GenePoolsWalkTest, FromTheBottomFloorTheSwitchesTheLiftAndTheLaddersLeadUpToTheSentryTower) {
    ASSERT_TRUE(Arrive(rm::rm_stage_lift, {.from = rm::rm_stage_lab}));
    // Each step of the way: the teleporter ridden first (kNoPad: none), the place walked
    // to and the flag it leaves set (kNoFlag: none).
    struct Step {
        int32_t pad;
        Goal goal;
        int32_t flag;
    };
    const std::vector<Step> steps = {
        {kNoPad, {688, 928, 704, 944, -1, "switch 43 on the bottom floor"}, 4},
        {48, {496, 800, 512, 816, -1, "switch 46 on the teleporter ledge"}, 8},
        {kNoPad, {730, 900, 742, 936, -1, "lift 0 at the bottom floor, down from the ledge"}, kNoFlag},
        {kNoPad, {730, 530, 742, 560, -1, "lift 0 up at the gallery"}, kNoFlag},
        {kNoPad, {790, 540, 800, 576, -1, "the gallery's right part, through door 24"}, kNoFlag},
        {kNoPad, {848, 240, 864, 256, -1, "switch 57 on the top floor, up the ladder"}, 1},
    };
    for (const Step& step : steps) {
        if (step.pad != kNoPad) {
            ASSERT_TRUE(TeleportAtCode(step.pad, kGenePoolsFrames)) << "teleporter " << step.pad;
        }
        ASSERT_TRUE(WalkTo(step.goal, kGenePoolsFrames)) << step.goal.what;
        if (step.flag != kNoFlag) {
            Run(kPressFrames);
            EXPECT_EQ(StageFlag(kStage, step.flag), 1) << step.goal.what;
        }
    }
    EXPECT_TRUE(WalkToCode(95, kGenePoolsFrames)) << "through door 66 and up the tower ladder";
}

// A player who jumps onto sliding pad 55 while it passes beside the upper right ledge's end,
// and holds right once it throws, lands on the ledge.
TEST_F(GenePoolsWalkTest, TheTopFloorsPadThrowsAPlayerOntoTheUpperRightLedge) {
    ASSERT_TRUE(Arrive(rm::rm_stage_lift, {.from = rm::rm_stage_tower}));
    ZMObjectBase* pad = RoomCode_Instance(55);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(pad, nullptr);
    static const BuiltinName x("x"), y("y"), vspeed("vspeed");
    // Dropped onto the pad from a jump's height, ahead of it on its way right.
    Builtin(player, x) = Builtin(pad, x).get() + CValue(kPadLead);
    Builtin(player, y) = Builtin(pad, y).get() - CValue(kJumpHeight);
    bool thrown = false;
    for (int i = 0; i < kThrowFrames && !thrown; ++i) {
        Run(1);
        thrown = Builtin(player, vspeed).get().real() < -kJumpSpeed;
    }
    ASSERT_TRUE(thrown) << "pad 55 does not throw the player";
    SetGlobal("move_right", 1);
    Run(kThrowFrames);
    SetGlobal("move_right", 0);
    EXPECT_GE(Builtin(player, x).get().real(), kLedgeLeft) << "not over the ledge";
    EXPECT_NEAR(Builtin(player, y).get().real(), kLedgeTop - 1, 1) << "not standing on the ledge";
}

TEST_F(GenePoolsWalkTest, TheCryoResearchArrivalLeadsOut) {
    EXPECT_TRUE(WalkOut(rm::rm_stage_production, 40)) << "from Cryo Research back to Cryo Research";
}

}  // namespace
