// The exits of the generated stages in the running game: a stand-in stage's
// right exit opens as the player nears, hands over once, the fader blacks out
// and the controller moves to the right neighbour; the Dusty Ruins' exit
// (placed and aimed by the generated room) leads to the Underground.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "game/rooms/stage_exit_table.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/stage/doors/door_fixture.h"

namespace {

// A stand-in stage with a neighbour on every side, the left and right ones
// different: its exits and side creators stand where every stand-in has them.
struct StageExitsStandIn {
    int32_t room;
    int32_t left;   // the neighbour through exit 2601
    int32_t right;  // the neighbour through exit 2603
};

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
    // The first such stand-in of the exit table; none once every stage has its own layout.
    static std::optional<StageExitsStandIn> FourSidedStandIn() {
        for (size_t i = 0; i < kStageExitCount; ++i) {
            const std::string room = kStageExits[i].room;
            int sides = 0;
            int32_t left = -1, right = -1;
            for (size_t j = 0; j < kStageExitCount; ++j) {
                if (room != kStageExits[j].room) continue;
                ++sides;
                if (kStageExits[j].number == 2601) left = kStageExits[j].destination;
                if (kStageExits[j].number == 2603) right = kStageExits[j].destination;
            }
            if (sides == 4 && left >= 0 && right >= 0 && left != right)
                return StageExitsStandIn{CallBuiltin("asset_get_index", {CValue(room.c_str())}).toInt(), left, right};
        }
        return std::nullopt;
    }
};

constexpr double kGround = 543;  // a player standing on the generated floor at 544

TEST_F(StageExitGameTest, AStandInsRightExitLeadsToItsRightNeighbour) {
    const std::optional<StageExitsStandIn> standIn = FourSidedStandIn();
    if (!standIn) GTEST_SKIP() << "every stage has its own layout";
    const int32_t room = standIn->room;
    const int32_t neighbour = standIn->right;
    EnterStage(room);
    EXPECT_EQ(InstanceCount(obj::o_stage_exit), 4) << "left, up, right and down have neighbours";
    ZMObjectBase* exit = ExitNear(1024, 512);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(Number(exit, "destination"), neighbour);
    EXPECT_EQ(Get(exit, "image_angle"), 180);

    ZMObjectBase* player = Spawn(850, kGround);
    ASSERT_NE(player, nullptr);
    MovePlayer(850, kGround);  // the room's own creator may have brought the player in elsewhere
    CallSpy spy({"scr_sfx", "scrWorldMapSetExit", "scr_goto"});
    Run(120);  // the fader has uncovered the room
    // 142 px from the gate it stays shut (the down exit's gate, 34 px away in the floor, opens).
    EXPECT_NE(Get(exit, "sprite_index"), spr::spr_252);
    EXPECT_NE(Get(exit, "sprite_index"), spr::spr_251);
    const int opened = CountSound(spy, 61);
    MovePlayer(880, kGround);
    Run(2);
    EXPECT_EQ(CountSound(spy, 61), opened + 1);
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_252);

    MovePlayer(1000, kGround);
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

TEST_F(StageExitGameTest, TheDustyRuinsExitInItsRightWallLeadsToTheUnderground) {
    EnterStage(rm::rm_stage_secret);
    ZMObjectBase* back = ExitNear(1024, 480);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Number(back, "destination"), rm::rm_stage_dungeon);
    EXPECT_EQ(Get(back, "image_angle"), 180);
    constexpr double kRuinsGround = 511;  // the Dusty Ruins' floor tops at 512
    ASSERT_NE(Spawn(900, kRuinsGround), nullptr);
    Run(5);
    MovePlayer(1008, kRuinsGround);
    ASSERT_GT(RunUntilRoom(rm::rm_stage_dungeon, 300), 0);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_secret);
}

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

TEST_F(StageExitGameTest, EveryStageWithExitsHasOneExitPerListedSideAimedAtItsNeighbour) {
    // The stages of the exit table: 1 to 57 (54 has no row) and 100.
    std::vector<int> stages;
    for (int stage = 1; stage <= 57; ++stage)
        if (stage != 54) stages.push_back(stage);
    stages.push_back(100);
    const double angles[4] = {0, 90, 180, 270};  // left, up, right, down
    int exits = 0;
    for (int stage : stages) {
        const int32_t room = CallScript("scr_stage_getroom", {stage}).toInt();
        EnterStage(room);
        ASSERT_EQ(GlobalValue("stage_id").real(), stage);
        // A stage built from its placement table numbers its codes from 0; its room code
        // decides where its exits lead, and the table only lists its sides.
        const bool fromTable = RoomCode_Placed(0);
        int listed = 0;
        for (int side = 0; side < 4; ++side) {
            const double neighbour = CallScript("scr_stage_getexit", {side}).real();
            if (neighbour == rm::rm_intro) continue;
            ++listed;
            EXPECT_GT(CallScript("scr_stage_getid_remote", {neighbour}).real(), 0) << stage << " side " << side;
            if (fromTable) continue;
            int found = 0;
            for (int i = 0; i < InstanceCount(obj::o_stage_exit); ++i) {
                ZMObjectBase* exit = Instance_Find(CallBuiltin("instance_find", {obj::o_stage_exit, i}).toInt());
                if (Get(exit, "image_angle") != angles[side]) continue;
                ++found;
                EXPECT_EQ(Number(exit, "destination"), neighbour) << stage << " side " << side;
                const double x = Get(exit, "x"), y = Get(exit, "y");
                const bool nearEdge = x <= 32 || x >= 1024 - 32 || y <= 32 || y >= 576 - 32;
                EXPECT_TRUE(nearEdge) << stage << " side " << side;
            }
            EXPECT_EQ(found, 1) << stage << " side " << side;
        }
        if (!fromTable) EXPECT_EQ(InstanceCount(obj::o_stage_exit), listed) << stage;
        exits += listed;
    }
    EXPECT_EQ(exits, 135);
}

TEST_F(StageExitGameTest, ThePlayerArrivesAtTheSideOfTheStageItCameFrom) {
    // A stand-in's neighbours left and right bring the player in at the side
    // creators inside those exits; from elsewhere the default creator at (64, 512) does.
    const std::optional<StageExitsStandIn> standIn = FourSidedStandIn();
    if (!standIn) GTEST_SKIP() << "every stage has its own layout";
    struct Case {
        int32_t previous;
        double x;
    };
    for (const Case& c : {Case{standIn->left, 112}, Case{standIn->right, 912}, Case{rm::rm_stage_lab, 64}}) {
        SetGlobal("stage_prev", c.previous);
        SetGlobal("spawnz", -1);  // no stored spawn point in the stand-in
        EnterStage(standIn->room);
        Run(2);
        ASSERT_EQ(InstanceCount(obj::o_player), 1) << c.previous;
        EXPECT_EQ(Get(Player(), "x"), c.x) << c.previous;
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 0) << c.previous;
    }
}

}  // namespace
