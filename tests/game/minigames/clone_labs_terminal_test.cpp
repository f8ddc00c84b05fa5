// In the real Clone Labs, the dormant terminal woken by the scanner becomes the hacking
// terminal; the player holding up at it hacks it at once, which sets the start lab's
// flag and opens the door out of the lab, and the flag is saved with the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kCloneLabs = 65;
constexpr int32_t kDormant = 15;  // the room code of the dormant terminal
constexpr int32_t kLabDoor = 6;   // the room code of the door out of the start lab

double BuiltinOf(ZMObjectBase* instance, const char* name) {
    const BuiltinName variable(name);
    return Builtin(instance, variable).get().real();
}

class CloneLabsTerminalTest : public WalkTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_firemode_switch"}; }
    static double LabFlag() {
        const CValue unlock = GlobalValue("stage_unlock");
        const CValue row = unlock[kCloneLabs];
        return row.isArray() && row.length() > 1 ? row[1].real() : 0;
    }
    // Open dialogues closed the way the player does, with jump presses (at most 600 frames).
    static testing::AssertionResult CloseDialogues() {
        for (int i = 0; i < 600; ++i) {
            if (std::string(GlobalValue("dialog").text()).empty()) return testing::AssertionSuccess();
            SetGlobal("move_jump", i % 2);
            SetGlobal("move_jump_press", i % 2);
            Run(1);
        }
        SetGlobal("move_jump", 0);
        SetGlobal("move_jump_press", 0);
        return testing::AssertionFailure() << "a dialogue stays open: " << GlobalValue("dialog").text();
    }
};

TEST_F(CloneLabsTerminalTest, HoldingUpAtTheWokenTerminalSetsTheLabsFlagAndTheLabDoorOpens) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionStart, {.from = rm::rm_saveslot}));
    ASSERT_EQ(GlobalValue("stage_id").real(), kCloneLabs);
    ASSERT_EQ(LabFlag(), 0);
    ZMObjectBase* dormant = RoomCode_Instance(kDormant);
    ASSERT_NE(dormant, nullptr);
    ZMObjectBase* door = RoomCode_Instance(kLabDoor);
    ASSERT_NE(door, nullptr);
    const double doorX = BuiltinOf(door, "x"), doorY = BuiltinOf(door, "y");
    const double at = BuiltinOf(dormant, "x"), ground = BuiltinOf(dormant, "y");
    // The player is put down at the dormant terminal.
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const BuiltinName b_x("x"), b_y("y");
    Builtin(player, b_x) = at;
    Builtin(player, b_y) = ground - 8;
    Run(10);
    ASSERT_TRUE(CloseDialogues());
    SetGlobal("move_jump", 0);
    SetGlobal("move_jump_press", 0);
    EXPECT_NEAR(BuiltinOf(player, "x"), at, 2);
    // The scanner's beam wakes it.
    Spy().Answer("scr_firemode_switch", [](const CallSpy::Args&) { return CValue(0); });
    SetGlobal("firemode", 0);
    CallBuiltin("instance_create_depth", {at, ground - 20, 0, obj::o_weapon_gun});
    for (int i = 0; i < 60 && InstanceCount(obj::objStageTerminal) == 0; ++i) Run(1);
    CallBuiltin("instance_destroy", {obj::o_weapon_gun});
    ZMObjectBase* terminal = FirstInstance(obj::objStageTerminal);
    ASSERT_NE(terminal, nullptr) << "woken";
    EXPECT_EQ(InstanceValue(terminal, "unlockid").real(), 1);
    EXPECT_EQ(InstanceValue(terminal, "finalFrame").real(), 32);
    EXPECT_EQ(LabFlag(), 0) << "waking does not hack it";
    // Up held past the terminal's first second hacks it; the lab's story lines that
    // open meanwhile are closed as they come.
    for (int held = 0; held < 600 && LabFlag() == 0; ++held) {
        ASSERT_TRUE(CloseDialogues());
        SetGlobal("move_up", 1);
        Run(1);
    }
    SetGlobal("move_up", 0);
    EXPECT_EQ(LabFlag(), 1);
    Run(25);  // the door reads its flag every 20 frames
    EXPECT_EQ(RoomCode_Instance(kLabDoor), nullptr) << "the closed door is gone";
    // Door 13 shares the flag; the opening piece nearest door 6 stands in its place.
    ZMObjectBase* opening =
        Instance_Find(CallBuiltin("instance_nearest", {doorX, doorY, obj::o_stage_door_open}).toInt());
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(BuiltinOf(opening, "x"), doorX);
    EXPECT_EQ(BuiltinOf(opening, "y"), doorY);
    // The flag is kept by the save: cleared in memory, a load brings it back (the
    // hacked terminal, which would set it again, gone first).
    CallScript("scr_save");
    Run(3);
    CallBuiltin("instance_destroy", {obj::objStageTerminal});
    Run(1);
    CValue unlock = GlobalValue("stage_unlock");
    CValue row = unlock[kCloneLabs];
    row[1] = 0;
    unlock[kCloneLabs] = row;
    SetGlobal("stage_unlock", unlock);
    ASSERT_EQ(LabFlag(), 0);
    CallScript("scr_load");
    Run(3);
    EXPECT_EQ(LabFlag(), 1) << "saved and loaded";
}

}  // namespace
