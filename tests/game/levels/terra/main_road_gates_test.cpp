// The main road's gates played by keys under the default options (the keyboard
// alone, the mouse untouched, auto-aim on): each power core is taken where its
// room places it (Gaea Portal's out of its scan mark, with the scanner the new
// game starts with; Ice City's bought at its key stand by holding up there), and
// each gate is entered by walking into it and holding up, from gate 2 of the
// World Gates through the BYRON, PAX and ICAR gates and Clone Center's portal
// back, up to the OUTPOST 23 gate. The reactor and the floor switches' flag are
// granted as their rooms grant them.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kGates = 73;
constexpr int32_t kGateTwoFlag = 2;
constexpr int32_t kHoldFrames = 90;  // more than a gate's 30 frames of entering

class MainRoadGatesTest : public WalkTest {
protected:
    MainRoadGatesTest() { m_untilHandOver = true; }

    static double Flag(int32_t stage, int32_t flag) {
        const CValue unlock = GlobalValue("stage_unlock");
        if (!unlock.isArray() || unlock.length() <= stage) return 0;
        const CValue row = unlock[stage];
        return row.isArray() && row.length() > flag ? CValue(row[flag]).real() : 0;
    }
    static void SetFlag(int32_t stage, int32_t flag) {
        CValue rows = GlobalValue("stage_unlock");
        CValue cells = rows[stage];
        cells[flag] = 1;
        rows[stage] = cells;
        SetGlobal("stage_unlock", rows);
    }
    static double Real(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }

    // Walks into the gate the room places with code `code`, lets go of every key
    // and holds up alone: success once the gate hands the player over to
    // `destination`.
    testing::AssertionResult EnterGate(int32_t code, int32_t destination) {
        ZMObjectBase* gate = RoomCode_Instance(code);
        if (gate == nullptr) return testing::AssertionFailure() << "no gate " << code;
        Goal in = ExitGoal(gate);
        in.destination = -1;
        in.left = Real(gate, "x") - 4;
        in.right = Real(gate, "x") + 4;
        in.what = "the gate";
        testing::AssertionResult reached = WalkTo(in, 900);
        if (!reached) return reached;
        for (const char* input : {"move_left", "move_right", "move_down", "move_jump"}) SetGlobal(input, 0);
        Run(20);
        SetGlobal("move_up", 1);
        bool handed = false;
        for (int i = 0; i < kHoldFrames && !handed; ++i) {
            Run(1);
            handed = GlobalValue("stage_end").real() > 0;
        }
        SetGlobal("move_up", 0);
        if (!handed) {
            ZMObjectBase* player = FirstInstance(obj::o_player);
            return testing::AssertionFailure()
                   << "holding up in gate " << code << " does nothing: the player at (" << Real(player, "x") << ","
                   << Real(player, "y") << "), the gate's box [" << Real(gate, "bbox_left") << ","
                   << Real(gate, "bbox_top") << " - " << Real(gate, "bbox_right") << "," << Real(gate, "bbox_bottom")
                   << "], open " << InstanceValue(gate, "iUnlock").real();
        }
        if (GlobalValue("stage_next").real() != destination)
            return testing::AssertionFailure() << "gate " << code << " leads to " << GlobalValue("stage_next").real();
        return testing::AssertionSuccess();
    }

    // Puts the player's feet on the ground under `instance` and lets it stand there
    // until the core flag is set (at most `frames` frames).
    testing::AssertionResult TakeAt(ZMObjectBase* instance, int32_t stage, int32_t flag, int frames = 180) {
        ZMObjectBase* player = FirstInstance(obj::o_player);
        if (instance == nullptr || player == nullptr) return testing::AssertionFailure() << "no core or no player";
        static const BuiltinName x("x"), y("y");
        Builtin(player, x) = Real(instance, "x");
        Builtin(player, y) = Real(instance, "bbox_bottom");
        for (int i = 0; i < frames && Flag(stage, flag) == 0; ++i) Run(1);
        if (Flag(stage, flag) == 0) return testing::AssertionFailure() << "flag " << flag << " of stage " << stage;
        return testing::AssertionSuccess();
    }
};

TEST_F(MainRoadGatesTest, TheCoresAreFoundWhereTheRoomsPlaceThemAndEveryGateTakesUp) {
    ASSERT_EQ(GlobalValue("autoAimSet").real(), 1) << "the default options";
    ASSERT_EQ(GlobalValue("mouseactive").real(), 0);
    ASSERT_NE(GlobalValue("control_input").real(), 2);
    SetFlag(69, 5);  // the reactor, brought online in the Reactor Zone
    SetFlag(kGates, kGateTwoFlag);

    // Gate 2, to Gaea Portal, and its core out of the scan mark by the east stairs.
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionLab}));
    ASSERT_EQ(GlobalValue("autoAim").real(), 0) << "auto-aim finds no target in the hall";
    ASSERT_TRUE(EnterGate(2, rm::rm_stage_ionDark));
    ASSERT_TRUE(Arrive(rm::rm_stage_ionDark, {.from = rm::rm_stage_ionBiomes}));
    ASSERT_EQ(GlobalValue("firemode").real(), 0) << "the scanner";
    ASSERT_TRUE(TakeAt(RoomCode_Instance(55), 71, 4, 600)) << "Gaea Portal's core";
    EXPECT_EQ(GlobalValue("player_key").real(), 1);

    // The BYRON gate, and Harvester III's core on its ledge.
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionDark}));
    ASSERT_TRUE(EnterGate(3, rm::rm_stage_ionByron));
    ASSERT_TRUE(Arrive(rm::rm_stage_ionByronTrap, {.from = rm::rm_stage_ionByCity}));
    ASSERT_TRUE(TakeAt(RoomCode_Instance(13), 114, 3)) << "Harvester III's core";

    // The PAX gate, Clone Center's portal back, and Dronetek HQ's core in its master room.
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionByron}));
    ASSERT_TRUE(EnterGate(4, rm::rm_stage_start));
    ASSERT_TRUE(Arrive(rm::rm_stage_start, {.from = rm::rm_stage_ionBiomes}));
    ASSERT_TRUE(WalkTo(Goal{560, 760, 600, 800, -1, "the hall floor past the gap"}, 600));
    ASSERT_TRUE(EnterGate(141, rm::rm_stage_ionBiomes)) << "Clone Center's portal";
    ASSERT_TRUE(Arrive(rm::rm_stage_emperor, {.from = rm::rm_stage_bossroom}));
    ASSERT_TRUE(TakeAt(RoomCode_Instance(100), 40, 12)) << "Dronetek HQ's core";
    EXPECT_EQ(GlobalValue("player_key").real(), 3);

    // The ICAR gate, and Ice City's core bought at its key stand with up held.
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_start}));
    ASSERT_TRUE(EnterGate(5, rm::rm_stage_ionIcar));
    SetGlobal("player_energy", 30000);
    ASSERT_TRUE(Arrive(rm::rm_stage_ionIcity, {.from = rm::rm_stage_ionCastle}));
    ZMObjectBase* stand = RoomCode_Instance(19);
    ASSERT_NE(stand, nullptr);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    static const BuiltinName x("x"), y("y");
    Builtin(player, x) = Real(stand, "x");
    Builtin(player, y) = Real(stand, "y");
    Run(20);
    SetGlobal("move_up", 1);
    for (int i = 0; i < 300 && Flag(112, 8) == 0; ++i) Run(1);
    SetGlobal("move_up", 0);
    EXPECT_EQ(Flag(112, 8), 1) << "Ice City's core, bought at the key stand";
    EXPECT_EQ(GlobalValue("player_key").real(), 4);

    // The OUTPOST 23 gate.
    ASSERT_TRUE(Arrive(rm::rm_stage_ionBiomes, {.from = rm::rm_stage_ionIcar}));
    ASSERT_TRUE(EnterGate(6, rm::rm_stage_ionToggle)) << "the OUTPOST 23 gate";
}

}  // namespace
