// The controller's alarms: the teleport countdown, damage over time, the
// fader recreated in a stage and the re-arming rhythm.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/value/instance.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

const BuiltinName b_image_xscale("image_xscale");
const BuiltinName b_id("id");

// Plays real frames in a stage and reads the controller's variables afterwards. Times are counted
// in frames, 60 to the second, from the moment Enter returns.
class ControllerAlarmsTest : public RunningGameTest {
protected:
    // Starts a stage with its loading already over; its first step comes
    // with the next frame.
    ZMObjectBase* Enter(int32_t room) {
        // The room is only requested here; the frame run next carries out the change. The loading
        // flag is cleared after that frame, once the stage has been entered.
        Run_SetNewRoom(room);
        Run(1);
        EXPECT_EQ(Run_CurrentRoomIndex(), room);
        SetGlobal("loading", 0);
        return FirstInstance(obj::o_control);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }

    // Must stay declared before m_scope, which refers to it: members are destroyed in reverse
    // order, so the clock outlives the scope.
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(ControllerAlarmsTest, ATeleportCountsDownOnceAndThenChangesRoom) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    ASSERT_NE(control, nullptr);
    // Entries of stage_visited are found by a stage id, not by the room index, so the room is
    // translated first.
    const int32_t target = CallScript("scr_stage_getid_remote", {rm::rm_stage_deadend}).toInt();
    CValue visited = GlobalValue("stage_visited");
    visited[target] = 1;
    // Stores the changed array back under its name, so the test does not depend on whether
    // GlobalValue hands out the live array.
    SetGlobal("stage_visited", visited);
    SetInstanceValue(control, "iAsura", rm::rm_stage_deadend);
    Run(120);  // alarm 1 first fires two seconds after Create
    EXPECT_EQ(InstanceValue(control, "iAsuraCd").real(), 2) << "the popup counts 3";
    EXPECT_EQ(InstanceValue(control, "skip").real(), 0);
    Run(60);
    EXPECT_EQ(InstanceValue(control, "skip").real(), 1);
    EXPECT_EQ(InstanceValue(control, "skipto").real(), rm::rm_stage_deadend);
    // With the request back at -1 nothing is left to count down, so the change is asked for once.
    EXPECT_EQ(InstanceValue(control, "iAsura").real(), -1);
}

TEST_F(ControllerAlarmsTest, ATeleportToAStageNeverVisitedWaits) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    SetInstanceValue(control, "iAsura", rm::rm_stage_deadend);
    // The visited stage was reached after 120 + 60 = 180 frames. Waiting 240 shows that the
    // missing visit holds the count at 3, not a lack of time.
    Run(240);
    EXPECT_EQ(InstanceValue(control, "iAsura").real(), rm::rm_stage_deadend);
    EXPECT_EQ(InstanceValue(control, "iAsuraCd").real(), 3);
    EXPECT_EQ(InstanceValue(control, "skip").real(), 0);
}

TEST_F(ControllerAlarmsTest, PoisonImmunityRunsOutWithoutDamageAndOneTickEndsPoison) {
    struct Case {
        double poison;
        int seconds;
        double hpLost;
        double poisonAfter;
    };
    // Negative poison is immunity and climbs by one a second without damage: -3 becomes -2 after
    // one second and 0 after three. Positive poison falls by one and costs one hit point each
    // time: 3 for two seconds leaves 1, and 20 hit points become 18.
    for (const Case& c : {Case{-3, 1, 0, -2}, Case{-3, 3, 0, 0}, Case{1, 1, 1, 0}, Case{3, 2, 2, 1}}) {
        Enter(rm::rm_stage_cave);
        SetGlobal("player_hp", 20);
        SetGlobal("player_poison", c.poison);
        Run(60 * c.seconds);  // alarm 2 fires once a second from one second after Create
        EXPECT_EQ(G("player_hp"), 20 - c.hpLost) << c.poison << " for " << c.seconds;
        EXPECT_EQ(G("player_poison"), c.poisonAfter) << c.poison << " for " << c.seconds;
    }
}

TEST_F(ControllerAlarmsTest, AMissingFaderIsRecreatedWithinASecond) {
    Enter(rm::rm_stage_cave);
    ZMObjectBase* fader = FirstInstance(obj::o_ui_black);
    ASSERT_NE(fader, nullptr);
    // Destroys by instance id, so just this fader goes. The two frames that follow show that it is
    // not replaced at once.
    CallBuiltin("instance_destroy", {Builtin(fader, b_id).get()});
    Run(2);
    EXPECT_EQ(InstanceCount(obj::o_ui_black), 0);
    Run(60);
    ASSERT_EQ(InstanceCount(obj::o_ui_black), 1);
    EXPECT_EQ(Builtin(FirstInstance(obj::o_ui_black), b_image_xscale).get().real(), 5);
}

}  // namespace
