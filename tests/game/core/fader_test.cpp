// The room-change fader and the controller's room-change effect: the hold
// and reveal at room start, the close when a room is left, the save and map
// fog requests, and the change itself 20 frames after it is handed over.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Drives room changes through the globals stage_next and stage_end and reads the result from two
// instances: the fader's alpha and the controller's request variables. Enter starts a room and
// looks both instances up; Leave asks for the next room, and the following steps close the picture
// and hand the target over. The tests count steps from the end of Enter, so an extra Run in either
// helper would shift their numbers.
const BuiltinName b_image_alpha("image_alpha");

class FaderTest : public RunningGameTest {
protected:
    // The lookups are repeated for each room entered, because the pointers belong to the instances
    // of the room just started. A failed ASSERT here returns from this helper only, not from the
    // calling test.
    void Enter(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), room);
        m_fader = FirstInstance(obj::o_ui_black);
        m_control = FirstInstance(obj::o_control);
        ASSERT_NE(m_fader, nullptr);
        ASSERT_NE(m_control, nullptr);
    }
    double Alpha() const { return Builtin(m_fader, b_image_alpha).get().real(); }
    static void Leave(int32_t target) {
        // The target is written before the flag, and both are in place before the next step runs.
        SetGlobal("stage_next", target);
        SetGlobal("stage_end", 1);
    }

    ZMObjectBase* m_fader = nullptr;
    ZMObjectBase* m_control = nullptr;
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(FaderTest, TheRoomHoldsBlackForThreeStepsThenUncoversSlowerInMenuAndCredits) {
    struct Case {
        int32_t room;
        double step;
    };
    // Alpha stays at 1 for three steps and the fourth takes off the first part: 1 - 0.01 = 0.99 in
    // the cave, 0.995 in the menu and the credits.
    for (const Case& c : {Case{rm::rm_stage_cave, 0.01}, Case{rm::rm_menu, 0.005}, Case{rm::rm_credits, 0.005}}) {
        Enter(c.room);
        Run(3);
        EXPECT_EQ(Alpha(), 1) << c.room;
        Run(1);
        EXPECT_NEAR(Alpha(), 1 - c.step, 1e-6) << c.room;
    }
}

TEST_F(FaderTest, LeavingAStageInItsThirdStepSavesOnceAndChangesTwentyFramesLater) {
    Enter(rm::rm_stage_cave);
    // With the step after Leave this makes three, so the picture is still fully black and the
    // change is handed over without any closing fade.
    Run(2);
    Leave(rm::rm_stage_deadend);
    Run(1);
    EXPECT_EQ(InstanceValue(m_control, "saveMap").real(), 1);
    EXPECT_EQ(InstanceValue(m_control, "savenow").real(), 1);
    EXPECT_EQ(InstanceValue(m_control, "skip").real(), 1);
    EXPECT_EQ(InstanceValue(m_control, "skipto").real(), rm::rm_stage_deadend);
    EXPECT_EQ(GlobalValue("stoptime").real(), 10);
    // The step that set skip counts as the first of the 20 frames: 1 + 18 leaves the old room
    // current, and one more changes it.
    Run(18);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_cave);
    EXPECT_EQ(InstanceValue(m_fader, "saved").real(), 1) << "the save is asked for once";
    EXPECT_EQ(InstanceValue(m_fader, "onlyOnce").real(), 0);
    Run(1);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_deadend);
}

TEST_F(FaderTest, LeavingHalfwayThroughTheRevealFadesBackFirst) {
    Enter(rm::rm_stage_cave);
    // Three steps of hold, then 50 of 0.01 each, bring alpha from 1 to 0.5.
    Run(3 + 50);
    EXPECT_NEAR(Alpha(), 0.5, 1e-6);
    Leave(rm::rm_stage_deadend);
    {
        // Asked for in the first step, written by the controller's next one.
        CallSpy spy({"scr_ini_save_map"});
        Run(2);
        EXPECT_EQ(spy.Count("scr_ini_save_map"), 1u) << "the map fog is saved at once";
    }
    // Closing from 0.5 at 0.01 a step takes about 50 steps. The checks bracket that: 2 + 43 = 45
    // steps are too few, 55 are enough.
    Run(43);
    EXPECT_EQ(InstanceValue(m_control, "skip").real(), 0) << "still closing";
    Run(10);
    EXPECT_EQ(InstanceValue(m_control, "skip").real(), 1);
}

TEST_F(FaderTest, LeavingARoomOutsideTheStagesNeitherSavesNorAsksForTheMapFog) {
    Enter(rm::rm_menu);
    Leave(rm::rm_saveslot);
    Run(1);
    EXPECT_EQ(InstanceValue(m_control, "saveMap").real(), 0);
    EXPECT_EQ(InstanceValue(m_control, "savenow").real(), 0);
    EXPECT_EQ(InstanceValue(m_control, "skipto").real(), rm::rm_saveslot);
    Run(25);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_saveslot);
}

}  // namespace
