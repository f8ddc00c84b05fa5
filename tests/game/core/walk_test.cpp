// The walk fixture itself: the player's measured jump (the figures level layouts are
// built within), a walk along flat ground to an exit, and the trace a failed walk gives;
// and the ladders that serve ledges, stepped off from every moment at their top.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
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
TEST_F(WalkMeasureTest, AJumpTappedOrHeldRisesAndCarriesAsTheHeaderSays) {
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
    // A person's tap: the key down for one frame rises as high.
    ASSERT_TRUE(Frame(true));
    top = floorY;
    for (frames = 0; frames < 60 && !(Ground() && frames > 2); ++frames) {
        ASSERT_TRUE(Frame(false));
        top = std::min(top, At("y"));
    }
    EXPECT_EQ(At("y"), floorY);
    EXPECT_NEAR(floorY - top, kJumpHeight, 1) << "a tapped jump, landed after " << frames << " frames";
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

// Up held on a teleporter counts only when it carries the player: the Sentinel Hub's floor
// pad lifts the player to ledge B, and the same pad aimed at its own place leaves the player
// standing on it, which the walk reports.
TEST_F(WalkMeasureTest, ATeleporterThatCarriesThePlayerNowhereFailsTheRide) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionSchlucht}));
    EXPECT_TRUE(TeleportAtCode(13, 300));
    ASSERT_TRUE(Arrive(rm::rm_stage_ionFloor, {.from = rm::rm_stage_ionSchlucht}));
    ZMObjectBase* pad = RoomCode_Instance(13);
    ASSERT_NE(pad, nullptr);
    static const BuiltinName x("x"), y("y");
    SetInstanceValue(pad, "tarx", Builtin(pad, x).get());
    SetInstanceValue(pad, "tary", Builtin(pad, y).get());
    const testing::AssertionResult ride = TeleportAtCode(13, 300);
    EXPECT_FALSE(ride);
    EXPECT_NE(std::string(ride.message()).find("teleporter 13"), std::string::npos) << ride.message();
}

// A person holds up until the ladder ends, then lets go and presses toward the ledge with
// a jump, at whatever moment of the top: the player rises a little past the top piece,
// falls back onto it and climbs again while up stays held. From each of those moments the
// player lands on the ledge beside the ladder's top.
class LadderTopTest : public WalkTest {
protected:
    struct Place {
        const char* what;
        int32_t room, from;
        double ladderX;
        double ledgeY;  // the ledge's walking height
        int direction;  // where the ledge lies
    };
    static constexpr int kMoments = 22;  // frames of one rise and fall at the top
    static constexpr double kOnTheLedge = 16;  // px from the ladder's x to a place on its ledge

    static double At(const char* name) {
        const BuiltinName variable(name);
        return Builtin(FirstInstance(obj::o_player), variable).get().real();
    }
    // Climbs from 40 px under the ledge until the ladder ends, holds up `moment` frames
    // more, then presses toward the ledge (with a jump): the player's feet when it lands.
    static double StepOff(const Place& place, int moment) {
        ZMObjectBase* player = FirstInstance(obj::o_player);
        const BuiltinName x("x"), y("y"), vspeed("vspeed");
        for (const char* input : {"move_up", "move_left", "move_right", "move_jump"}) SetGlobal(input, 0);
        Builtin(player, x) = place.ladderX;
        Builtin(player, y) = place.ledgeY + 40;
        Builtin(player, vspeed) = 0;
        SetGlobal("move_up", 1);
        for (int frame = 0; frame < 120 && InstanceValue(player, "climbing").real() < 1; ++frame) Run(1);
        for (int frame = 0; frame < 120 && InstanceValue(player, "climbing").real() >= 1; ++frame) Run(1);
        Run(moment);
        SetGlobal("move_up", 0);
        SetGlobal(place.direction > 0 ? "move_right" : "move_left", 1);
        SetGlobal("move_jump", 1);
        Run(1);
        SetGlobal("move_jump", 0);
        for (int frame = 0; frame < 120 && InstanceValue(player, "ground").real() == 0; ++frame) Run(1);
        SetGlobal(place.direction > 0 ? "move_right" : "move_left", 0);
        return At("y");
    }
};

TEST_F(LadderTopTest, EveryMomentAtTheTopStepsOntoTheLedge) {
    const Place places[] = {
        {"Clone Labs, the ladder right of the clone machine to the shelf", rm::rm_stage_ionStart, rm::rm_stage_ionFall,
         1208, 800, 1},
        {"Icar Portal, the left ladder to the left shelf", rm::rm_stage_ionIcar, rm::rm_stage_ionBiomes, 504, 384, -1},
        {"Icar Portal, the right ladder to the right shelf", rm::rm_stage_ionIcar, rm::rm_stage_ionBiomes, 632, 384, 1},
        {"Ion Station, the right ladder into the closet at the mezzanine's end", rm::rm_stage_ionLab, rm::rm_stage_ionBiomes,
         1288, 352, -1},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        ASSERT_TRUE(Arrive(place.room, {.from = place.from}));
        // Whatever the room says first (a tutorial line), or the ledge says (the item
        // tutorial beside Ion Station's closet), is read out, the player standing on the ledge.
        static const BuiltinName x("x"), y("y");
        Builtin(FirstInstance(obj::o_player), x) = place.ladderX + place.direction * kOnTheLedge;
        Builtin(FirstInstance(obj::o_player), y) = place.ledgeY - 1;
        for (int frame = 0; frame < 300; ++frame) {
            const CValue dialog = GlobalValue("dialog");
            SetGlobal("move_jump", dialog.isString() && dialog.text()[0] != 0 && frame % 4 == 0 ? 1 : 0);
            Run(1);
        }
        std::string missed;
        for (int moment = 0; moment < kMoments; ++moment) {
            const double feet = StepOff(place, moment);
            if (feet != place.ledgeY - 1) missed += " " + std::to_string(moment) + ":" + std::to_string(int(feet));
        }
        EXPECT_EQ(missed, "") << "moments after the ladder ended, and where the feet landed";
    }
}

}  // namespace
