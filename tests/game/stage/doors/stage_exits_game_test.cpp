// The exits of the generated stages in the running game: the Dusty Ruins'
// right exit opens as the player nears, hands over once, the fader blacks out
// and the controller moves to the Underground; portals lead where they say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/stage/doors/door_fixture.h"

namespace {

class StageExitGameTest : public DoorTest {
protected:
    // Starts a generated room as the game does and readies the player's globals.
    void EnterStage(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        ASSERT_EQ(Run_CurrentRoomIndex(), room);
        // Without the mouse lock a stage does not pause itself for the missing window focus.
        for (const char* name : {"mouselock", "stop", "pause", "inventory", "loading", "stage_end"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        ReleaseKeys();
    }
    // The exit of the room nearest to (x, y).
    static ZMObjectBase* ExitNear(double x, double y) {
        return Instance_Find(CallBuiltin("instance_nearest", {x, y, obj::o_stage_exit}).toInt());
    }
    // Runs until the room is `room`, at most `frames` frames; the frames taken.
    static int RunUntilRoom(int32_t room, int frames) {
        for (int i = 1; i <= frames; ++i) {
            Run(1);
            if (Run_CurrentRoomIndex() == room) return i;
        }
        return -1;
    }
};

// The Dusty Ruins' right exit, in the opening of its right wall at (1008, 480),
// leads to the Underground: its gate opens as the player nears, it hands over
// once, the world map keeps the exit's side, the fader blacks out and the
// controller moves to the Underground.
TEST_F(StageExitGameTest, TheDustyRuinsRightExitOpensNearAndLeadsToTheUnderground) {
    constexpr int32_t room = rm::rm_stage_secret;
    constexpr int32_t neighbour = rm::rm_stage_dungeon;
    constexpr double kRuinsGround = 511;  // the Dusty Ruins' floor tops at 512
    EnterStage(room);
    ZMObjectBase* exit = ExitNear(1024, 480);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(Number(exit, "destination"), neighbour);
    EXPECT_EQ(Get(exit, "image_angle"), 180);

    ASSERT_NE(Spawn(834, kRuinsGround), nullptr);
    MovePlayer(834, kRuinsGround);  // the room's own creator may have brought the player in elsewhere
    CallSpy spy({"scr_sfx", "scrWorldMapSetExit", "scr_goto"});
    Run(120);  // the fader has uncovered the room
    // 174 px from the gate it stays shut.
    EXPECT_NE(Get(exit, "sprite_index"), spr::spr_252);
    EXPECT_NE(Get(exit, "sprite_index"), spr::spr_251);
    const int opened = CountSound(spy, 61);
    MovePlayer(888, kRuinsGround);
    Run(2);
    EXPECT_EQ(CountSound(spy, 61), opened + 1);
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_252);

    MovePlayer(1000, kRuinsGround);
    for (int i = 0; i < 10 && GlobalValue("stage_end").real() == 0; ++i) Run(1);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1);
    EXPECT_EQ(GlobalValue("stage_prev").real(), room);
    EXPECT_EQ(GlobalValue("stage_next").real(), neighbour);
    ASSERT_EQ(spy.Count("scrWorldMapSetExit"), 1u);
    EXPECT_EQ(spy.Calls("scrWorldMapSetExit")[0].at(0).real(),
              CallScript("scr_stage_getid_remote", {neighbour}).real());
    {
        const CValue map = GlobalValue("worldMap");
        const CValue row = map[GlobalValue("stage_id").toInt()];
        EXPECT_EQ(row[7].real(), row[1].real() + 1008) << "the right exit's world x in the stage's row";
    }

    ZMObjectBase* fader = FirstInstance(obj::o_ui_black);
    ASSERT_NE(fader, nullptr);
    const int taken = RunUntilRoom(neighbour, 300);
    ASSERT_GT(taken, 95) << "the fade to black takes about 100 steps";
    EXPECT_EQ(spy.Count("scrWorldMapSetExit"), 1u) << "once";
    EXPECT_EQ(GlobalValue("stage_prev").real(), room);
}

constexpr double kGround = 543;  // a player standing on the TEST AREA's floor at 544

TEST_F(StageExitGameTest, APortalLeadsToItsDestinationEvenWhenTheFadersChangeComesAfterIt) {
    for (int32_t portal : {obj::objStagePortal, obj::objStagePortalPurple}) {
        EnterStage(rm::rm_stage_test);
        ClearTestArea();
        SetGlobal("autoAimSet", 0);
        SetGlobal("stage_next", rm::rm_stage_garage);  // stale
        Leading(portal, 300, kGround, rm::rm_stage_lab);
        ASSERT_NE(Spawn(300, kGround), nullptr);
        MovePlayer(300, kGround);  // the room's own creator may have brought the player in elsewhere
        Run(5);  // the fader is still nearly black
        SetGlobal("time_room", 4);
        CallScript("scr_save");  // a save waiting for the controller's next step
        SetGlobal("move_up", 1);
        Run(30);
        // A transition already under way: the fader is nearly black when the
        // portal hands over, so its own change comes after the portal's.
        Set(FirstInstance(obj::o_ui_black), "image_alpha", 0.95);
        Run(1);  // the hand-over
        SetGlobal("move_up", 0);
        RunUntilRoom(rm::rm_stage_lab, 200);
        EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_lab) << portal;
        EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_test) << portal;
    }
}

TEST_F(StageExitGameTest, EveryStageListsItsSidesByNeighbouringStages) {
    // The stages of the exit table: 1 to 57 (54 has no row) and 100. Each is
    // built from its placement table (codes numbered from 0), whose room code
    // decides where its exits lead; the table lists the sides the world map
    // draws, each a stage of its own.
    std::vector<int> stages;
    for (int stage = 1; stage <= 57; ++stage)
        if (stage != 54) stages.push_back(stage);
    stages.push_back(100);
    int exits = 0;
    for (int stage : stages) {
        const int32_t room = CallScript("scr_stage_getroom", {stage}).toInt();
        EnterStage(room);
        ASSERT_EQ(GlobalValue("stage_id").real(), stage);
        EXPECT_TRUE(RoomCode_Placed(0)) << stage << " is built from its placement table";
        for (int side = 0; side < 4; ++side) {
            const double neighbour = CallScript("scr_stage_getexit", {side}).real();
            if (neighbour == rm::rm_intro) continue;
            ++exits;
            EXPECT_GT(CallScript("scr_stage_getid_remote", {neighbour}).real(), 0) << stage << " side " << side;
        }
    }
    EXPECT_EQ(exits, 135);
}

}  // namespace
