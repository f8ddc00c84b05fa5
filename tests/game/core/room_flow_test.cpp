// The room flow helpers: the room-change request, the respawn point, the
// mode filter of placed instances, the automatic pause test, the black cover
// and the new-game loadout.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

// Calls the game's scripts by name and reads their effect back from globals and from fields of
// live instances. Tests that need a room's own instances enter it first, then set the globals the
// script looks at, because entering a room may change them. Changes that take effect over time are
// followed by running whole frames, with a fake clock in place for the length of each test.
class RoomFlowTest : public RunningGameTest {
protected:
    // The request alone changes nothing yet; the frame after it carries out the room change. A
    // failed ASSERT_EQ leaves only this helper, and the calling test goes on with its next line.
    void Enter(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), room);
    }

    // Must be declared before the scope that is built on it: members are destroyed in reverse
    // order, so the scope ends while the clock still exists.
    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(RoomFlowTest, GotoInAStageFreezesItAndTheLaterTargetWins) {
    Enter(rm::rm_stage_cave);
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    SetGlobal("stage", 1);
    SetGlobal("stoptime", 0);
    CallScript("scr_goto", {rm::rm_menu});
    // A value that is neither 0 nor 10, so the 10 read at the end must have been written by the
    // second call.
    SetGlobal("stoptime", 3);
    CallScript("scr_goto", {rm::rm_stage_deadend});
    EXPECT_EQ(GlobalValue("stoptime").real(), 10);
    EXPECT_EQ(InstanceValue(control, "skip").real(), 1);
    EXPECT_EQ(InstanceValue(control, "skipto").real(), rm::rm_stage_deadend);
}

TEST_F(RoomFlowTest, GotoOutsideAStageOnlySetsTheRequest) {
    Enter(rm::rm_menu);
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    SetGlobal("stage", 0);
    SetGlobal("stoptime", 4);
    CallScript("scr_goto", {rm::rm_saveslot});
    EXPECT_EQ(GlobalValue("stoptime").real(), 4);
    EXPECT_EQ(InstanceValue(control, "skipto").real(), rm::rm_saveslot);
}

TEST_F(RoomFlowTest, SpawnpointStoresItsArgumentsAndUndefinedForMissingOnes) {
    CallScript("scr_set_spawnpoint", {10, 20, rm::rm_stage_cave});
    EXPECT_EQ(GlobalValue("spawnx").real(), 10);
    EXPECT_EQ(GlobalValue("spawny").real(), 20);
    EXPECT_EQ(GlobalValue("spawnz").real(), rm::rm_stage_cave);
    // The earlier call left a room in spawnz, so reading undefined afterwards shows that a missing
    // argument overwrites the old value and is not skipped.
    CallScript("scr_set_spawnpoint", {5});
    EXPECT_TRUE(GlobalValue("spawnz").isUndefined());
}

TEST_F(RoomFlowTest, HardmodeKillKeepsAnInstanceOnlyInItsModes) {
    struct Case {
        int level;
        int hardmode;
        int homerun;
        bool kept;
    };
    // Level 0 stays only in hardmode 0, level 1 in 1 and 2, level 2 in 2 but not in 1. Level 3
    // goes by homerun: hardmode 2 without it removes the instance, hardmode 0 with it keeps it.
    const Case cases[] = {
        {0, 0, 0, true},  {0, 1, 0, false}, {0, 3, 0, false}, {1, 0, 0, false}, {1, 1, 0, true},
        {1, 2, 0, true},  {2, 1, 0, false}, {2, 2, 0, true},  {3, 2, 0, false}, {3, 0, 1, true},
    };
    for (const Case& c : cases) {
        Enter(rm::rm_stage_cave);
        ZMObjectBase* control = FirstInstance(obj::o_control);
        ASSERT_NE(control, nullptr);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("homerun", c.homerun);
        const int32_t before = InstanceCount(obj::o_control);
        CallScriptAs(control, "scr_hardmode_kill", {c.level});
        Run(1);
        EXPECT_EQ(InstanceCount(obj::o_control) == before, c.kept)
            << "level " << c.level << " hardmode " << c.hardmode << " homerun " << c.homerun;
    }
}

TEST_F(RoomFlowTest, AutoPauseOnlyInAStageWithoutFocusAndTheMouseLockOn) {
    struct Case {
        int stage;
        int mouselock;
        int pause;
        int result;
    };
    // The headless window never has the focus; the overlay is never open.
    for (const Case& c : {Case{1, 1, 0, 1}, Case{0, 1, 0, 0}, Case{1, 0, 0, 0}, Case{1, 1, 1, 0}}) {
        // The first case meets all the conditions and gives 1. Each later one changes a single
        // value from it and gives 0, so each condition is shown to count by itself.
        SetGlobal("stage", c.stage);
        SetGlobal("mouselock", c.mouselock);
        SetGlobal("pause", c.pause);
        EXPECT_EQ(CallScript("scr_auto_pause", {}).real(), c.result)
            << "stage " << c.stage << " mouselock " << c.mouselock << " pause " << c.pause;
    }
}

TEST_F(RoomFlowTest, TheNewGameLoadoutPutsItem17InRow5) {
    CallScript("scrVantorDemo", {});
    EXPECT_EQ(GlobalValue("player_headset").real(), 1);
    EXPECT_EQ(GlobalValue("player_light").real(), 1);
    const CValue invdata = GlobalValue("invdata");
    const CValue row = invdata[5];
    EXPECT_EQ(row[2].real(), 17);
    EXPECT_EQ(row[3].real(), 1);
}

// One step takes 0.02 off the alpha: 1 becomes 0.98 after the first, and 49 more bring it to 0.
// The instance outlives that 50th step and is removed in the next.
TEST_F(RoomFlowTest, ABlackCoverFadesOnceItsOwnUnlockFlagIsSet) {
    Enter(rm::rm_stage_cave);
    SetGlobal("mouselock", 0);
    const CValue id = CallBuiltin("instance_create_depth", {0, 0, 0, obj::objBlack});
    ZMObjectBase* cover = FirstInstance(obj::objBlack);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(InstanceValue(cover, "unlockid").real(), 0);
    SetInstanceValue(cover, "unlockid", 3);  // as a room's creation code sets it
    // Writes the changed row back into the array and the array back into the global, so the flag
    // arrives even if indexing hands out copies.
    auto setFlag = [](int32_t k) {
        CValue all = GlobalValue("stage_unlock");
        CValue row = all[GlobalValue("stage_id").toInt()];
        row[k] = 1;
        all[GlobalValue("stage_id").toInt()] = row;
        SetGlobal("stage_unlock", all);
    };
    auto alpha = [&] { return CallBuiltin("variable_instance_get", {id, "image_alpha"}).real(); };
    setFlag(2);
    Run(120);
    EXPECT_EQ(alpha(), 1) << "another cover's flag";
    setFlag(3);
    Run(1);
    EXPECT_NEAR(alpha(), 0.98, 1e-6);
    Run(49);
    EXPECT_NEAR(alpha(), 0, 1e-5);
    EXPECT_EQ(InstanceCount(obj::objBlack), 1) << "faded out in 50 steps";
    Run(1);
    EXPECT_EQ(InstanceCount(obj::objBlack), 0) << "gone in the 51st";
}

}  // namespace
