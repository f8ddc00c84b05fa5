// The difficulty switches: casual on and off by a pair of switches, the
// hardcore toggle at most once a second, and a switch away from its creation
// height staying still.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Puts the player and one difficulty switch on the same spot of a room and checks in which step
// the global changes. StandOnSwitch builds that scene and holds move_up at 1. Each test sets the
// global first, then counts steps with Run and reads the global or the switch's sprite back. The
// fake clock is in place for the whole test, so the step counts are what the tests measure time
// by.
const BuiltinName b_sprite_index("sprite_index");
const BuiltinName b_y("y");

class DifficultySwitchTest : public RunningGameTest {
protected:
    // Starts a room with the player standing on one switch of the given id,
    // pressing up in every step.
    ZMObjectBase* StandOnSwitch(int32_t room, int myid) {
        // This only requests the change; the room is current after the next step, so the other
        // instances are created after Run(1).
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
        const CValue player = CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_player});
        Builtin(Instance_Find(player.toInt()), b_sprite_index) = spr::spr_309;
        const CValue id = CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_casualmode});
        ZMObjectBase* button = Instance_Find(id.toInt());
        SetGlobal("move_up", 1);
        // Set after the creation and before the next Run, so the switch's first step already sees
        // the id.
        CallBuiltin("variable_instance_set", {id, "myid", myid});
        return button;
    }
    static double Sprite(ZMObjectBase* button) { return Builtin(button, b_sprite_index).get().real(); }

    CFakeClock m_clock;
    // Must stay below m_clock: members are built in this order and destroyed in reverse, so the
    // clock outlives its scope.
    ClockScope m_scope{m_clock};
};

TEST_F(DifficultySwitchTest, CasualSwitchFiresOnceAfterItsFirstSecond) {
    SetGlobal("casual", 0);
    ZMObjectBase* button = StandOnSwitch(rm::rm_stage_cave, 0);
    ASSERT_NE(button, nullptr);
    Run(59);
    EXPECT_EQ(GlobalValue("casual").real(), 0) << "locked for the first second";
    EXPECT_EQ(Sprite(button), spr::spr_312);
    Run(1);
    EXPECT_EQ(GlobalValue("casual").real(), 1);
    Run(5);
    EXPECT_EQ(GlobalValue("casual").real(), 1) << "fires once";
    EXPECT_EQ(Sprite(button), spr::spr_309);
}

TEST_F(DifficultySwitchTest, TheOffSwitchDoesNothingWhileCasualIsOff) {
    SetGlobal("casual", 0);
    ZMObjectBase* button = StandOnSwitch(rm::rm_stage_cave, 1);
    Run(70);
    EXPECT_EQ(GlobalValue("casual").real(), 0);
    EXPECT_EQ(Sprite(button), spr::spr_309);
}

TEST_F(DifficultySwitchTest, HardcoreTogglesOncePerSecond) {
    SetGlobal("hardcore", 0);
    StandOnSwitch(rm::rm_stage_cavehide, 0);
    // The first toggle shows by step 60, the value holds through step 119, and step 120 toggles it
    // back.
    Run(60);
    EXPECT_EQ(GlobalValue("hardcore").real(), 1);
    Run(59);
    EXPECT_EQ(GlobalValue("hardcore").real(), 1);
    Run(1);
    EXPECT_EQ(GlobalValue("hardcore").real(), 0);
}

TEST_F(DifficultySwitchTest, ASwitchAwayFromItsCreationHeightStaysStill) {
    SetGlobal("noob", 1);
    ZMObjectBase* button = StandOnSwitch(rm::rm_stage_starthide, 0);
    // Moved 10 px off its creation height of 100 for 70 steps, longer than the 60 a switch stays
    // locked. Once it is back, a single step is enough to fire it.
    Builtin(button, b_y) = 90;
    Run(70);
    EXPECT_EQ(GlobalValue("noob").real(), 1);
    Builtin(button, b_y) = 100;
    Run(1);
    EXPECT_EQ(GlobalValue("noob").real(), 0) << "room 56 sets noob to the switch's id";
}

}  // namespace
