// The walk fixture itself: the player's measured jump (the figures level layouts are
// built within), a walk along flat ground to an exit, and the trace a failed walk gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class WalkMeasureTest : public WalkTest {
protected:
    static double At(const char* name) {
        const BuiltinName variable(name);
        return Builtin(FirstInstance(obj::o_player), variable).get().real();
    }
    static bool Ground() { return InstanceValue(FirstInstance(obj::o_player), "ground").real() > 0; }
    // Runs one frame with the jump key as given; false when the player is gone.
    static bool Frame(bool jump) {
        SetGlobal("move_jump", jump ? 1 : 0);
        Run(1);
        return FirstInstance(obj::o_player) != nullptr;
    }
};

// The flat floor of the hidden start stage, the player from its default creator at x 64.
TEST_F(WalkMeasureTest, AHeldJumpRisesAndCarriesAsTheHeaderSays) {
    ASSERT_TRUE(Arrive(rm::rm_stage_starthide, {.from = rm::rm_stats}));
    const double floorY = At("y");
    // Standing: the jump held to the top and back down.
    double top = floorY;
    int frames = 0;
    ASSERT_TRUE(Frame(true));
    for (; frames < 60 && !(Ground() && frames > 2); ++frames) {
        ASSERT_TRUE(Frame(true));
        top = std::min(top, At("y"));
    }
    EXPECT_EQ(At("y"), floorY);
    EXPECT_NEAR(floorY - top, kJumpHeight, 1) << "landed after " << frames << " frames";
    ASSERT_TRUE(Frame(false));
    // Running: full speed first, then the jump, landing on the same floor.
    SetGlobal("move_right", 1);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(Frame(false));
    const double speed = At("x");
    ASSERT_TRUE(Frame(false));
    EXPECT_NEAR(At("x") - speed, kRunSpeed, 0.01);
    const double takeoff = At("x");
    ASSERT_TRUE(Frame(true));
    for (frames = 0; frames < 60 && !(Ground() && frames > 2); ++frames) ASSERT_TRUE(Frame(true));
    SetGlobal("move_right", 0);
    EXPECT_EQ(At("y"), floorY);
    EXPECT_NEAR(At("x") - takeoff, kJumpReach, 2) << frames;
}

TEST_F(WalkMeasureTest, AWalkAlongTheFloorReachesTheExitAndAFailedOneTracesThePlayer) {
    ASSERT_TRUE(Arrive(rm::rm_stage_starthide, {.from = rm::rm_stats}));
    // A goal out of reach above the floor: the walk fails and says where the player was.
    Goal high{200, 100, 232, 132, rm::rm_stage_start, "a box in the air"};
    const testing::AssertionResult failed = WalkTo(high, 95);
    ASSERT_FALSE(failed);
    const std::string message = failed.message();
    for (const char* part : {"no room change", "in rm_stage_starthide after 95 frames", "a box in the air",
                             "[200,100 - 232,132] to rm_stage_start", " 0:(", " 30:(", " 60:(", " 90:("})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
    EXPECT_EQ(message.find(" 120:("), std::string::npos) << message;
    EXPECT_EQ(Trace(), message.substr(message.find("trace:") + 6));
    // The exit on the right.
    EXPECT_TRUE(WalkToCode(0));
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_start);
}

}  // namespace
