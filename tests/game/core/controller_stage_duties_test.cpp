// The controller's in-stage duties: banner pulse, inventory sorting, the held
// switch key, the arena's waves and the charge-ready sound.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

CValue Item(const CValue& array, int32_t index) { return array[index]; }

class ControllerStageDutiesTest : public RunningGameTest {
protected:
    static double G(const char* name) { return GlobalValue(name).real(); }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};

TEST_F(ControllerStageDutiesTest, TheBannerPulsesOnceEvery71Steps) {
    Enter(rm::rm_stage_cave);
    int pulses = 0;
    for (int i = 0; i < 142; ++i) {
        Run(1);
        pulses += int(G("stage_anim"));
    }
    EXPECT_EQ(pulses, 2);
}

TEST_F(ControllerStageDutiesTest, SprintSortsTheOpenInventoryAtMostOncePerTenSteps) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    Run(30);  // the sort cooldown of the Create event runs out
    SetGlobal("inventory", 1);
    // The dash key pressed anew in every step.
    auto press = [](int steps) {
        for (int i = 0; i < steps; ++i) {
            IO_OnKeyUp(16, 0);
            IO_OnKeyDown(16, 0, false);
            Run(1);
        }
    };
    press(2);
    EXPECT_EQ(InstanceValue(control, "sortType").real(), 1) << "one sort, with mode 1";
    press(9);
    EXPECT_EQ(InstanceValue(control, "sortType").real(), 2);
    IO_OnKeyUp(16, 0);
}

TEST_F(ControllerStageDutiesTest, HoldingTheSwitchKey36StepsSelectsTheScanner) {
    Enter(rm::rm_stage_cave);
    // A weapon in WEAPON B, or the stat balance falls back to the scanner.
    CValue inventory = GlobalValue("invdata");
    CValue row = inventory[9];
    row[2] = 1;
    inventory[9] = row;
    SetGlobal("invdata", inventory);
    // With no player in the room a press does not switch the weapon; only the
    // long press counts.
    auto pressAndHold = [](int steps) {
        SetGlobal("firemode", 2);
        SetGlobal("move_switch_hold", 1);
        Run(1);
        EXPECT_EQ(G("firemode"), 2) << "without a player the switch leaves the weapon";
        SetGlobal("firemode", 2);
        Run(steps - 1);
    };
    pressAndHold(20);
    SetGlobal("move_switch_hold", 0);
    Run(1);
    pressAndHold(35);
    EXPECT_EQ(G("firemode"), 2) << "a release restarts the count";
    Run(1);
    EXPECT_EQ(G("firemode"), 0);
}

TEST_F(ControllerStageDutiesTest, TheChargeReadySoundIsArmedOncePerCrossing) {
    ZMObjectBase* control = Enter(rm::rm_stage_cave);
    SetGlobal("charge", G("chargemin"));
    Run(1);
    EXPECT_EQ(InstanceValue(control, "chaso").real(), 0);
    Run(3);
    EXPECT_EQ(InstanceValue(control, "chaso").real(), 0);
    SetGlobal("charge", 0);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "chaso").real(), 1);
}

TEST_F(ControllerStageDutiesTest, AClearUnlockedArenaAdvancesAWaveAfter321Steps) {
    Enter(rm::rm_stage_arena);
    // Without its gates no wave brings enemies into the arena, so it stays clear.
    CallBuiltin("instance_destroy", {obj::o_stage_telered});
    const int32_t id = GlobalValue("stage_id").toInt();
    CValue unlock = GlobalValue("stage_unlock");
    CValue flags = Item(unlock, id);
    flags[1] = 1;
    unlock[id] = flags;
    SetGlobal("stage_unlock", unlock);
    SetGlobal("arena", 9);
    Run(320);
    EXPECT_EQ(G("arena"), 9);
    Run(1);
    EXPECT_EQ(G("arena"), 10);
    EXPECT_EQ(Item(Item(GlobalValue("stage_unlock"), id), 2).real(), 1) << "the arena is completed";
    Run(400);
    EXPECT_EQ(G("arena"), 10);
}

}  // namespace
