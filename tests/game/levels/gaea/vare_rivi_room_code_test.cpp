// The Vare Rivi room code on the real room: the room start turning the darkness off
// and clearing the arena's game flag while the stage's other flags stay, the
// settings the codes give (exit, platforms, the spawners of the game's enemy, the
// vault's ladder, chests, dialogue zone, showpieces, traders, the lever and sirens),
// and a game in the arena: with its flag set and the player on the arena floor the
// scoreboard starts and both spawners switch on, and leaving the arena ends it.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

constexpr int32_t kVareRiviStage = 49;

ZMObjectBase* VareRiviPlaced(int32_t n) { return RoomCode_Instance(n); }

class VareRiviRoomCodeTest : public UtilityTest {
protected:
    // Enters with the stage's flags 1 to 3 at `flags`.
    void EnterWith(double first, double second, double third) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kVareRiviStage ? CValue(unlock[kVareRiviStage]) : CValue();
        row[1] = first;
        row[2] = second;
        row[3] = third;
        unlock[kVareRiviStage] = row;
        SetGlobal("stage_unlock", unlock);
        SetGlobal("stage_prev", rm::rm_stage_wasteland);
        Enter(rm::rm_stage_minigame);
    }
    static double VareRiviFlag(int32_t flag) {
        return CValue(CValue(GlobalValue("stage_unlock")[kVareRiviStage])[flag]).real();
    }
    static void VareRiviSetFlag(int32_t flag, double value) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock[kVareRiviStage];
        row[flag] = value;
        unlock[kVareRiviStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(VareRiviRoomCodeTest, TheRoomStartClearsTheGameFlagAndTheCodesGiveTheirSettings) {
    SetGlobal("darkness", 0.7);
    SetGlobal("rain", 33);
    SetGlobal("thunder", 1);
    EnterWith(1, 1, 7);
    EXPECT_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_EQ(GlobalValue("rain").real(), 33) << "the room leaves the weather as it was";
    EXPECT_EQ(GlobalValue("thunder").real(), 1) << "the room leaves the weather as it was";
    EXPECT_EQ(VareRiviFlag(2), 0) << "a game left running on an earlier visit";
    EXPECT_EQ(VareRiviFlag(1), 1) << "the vault's ladder stays open";
    EXPECT_EQ(VareRiviFlag(3), 7);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_wasteland},
        {1, "platform", 1},
        {4, "platform", 1},
        {5, "platform", 1},
        {2, "unlockid", 2},
        {2, "spawntype", 2},
        {2, "ienemy", obj::o_enemy_v3},
        {3, "unlockid", 2},
        {3, "spawntype", 2},
        {3, "ienemy", obj::o_enemy_v3},
        {6, "ladderkill", 1},
        {7, "ladderkill", 1},
        {8, "spawn", 3},
        {8, "unlockid", 1},
        {9, "lid", 2},
        {9, "sBig", 1},
        {10, "lid", 1},
        {10, "sBig", 1},
        {11, "deko", 1},
        {14, "deko", 1},
        {12, "trigid", 36},
        {12, "character", 5},
        {13, "hands", 0},
        {15, "hands", 0},
        {16, "unlockid", 2},
        {17, "unlockid", 2},
        {18, "unlockid", 2},
    };
    for (const auto& s : settings) {
        ASSERT_NE(VareRiviPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(VareRiviPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(VareRiviRoomCodeTest, AGameRunsWhileThePlayerStandsOnTheArenaFloorWithTheFlagSet) {
    EnterWith(0, 0, 0);
    SetGlobal("loading", 0);
    SetGlobal("pause", 0);
    SetGlobal("mouselock", 0);
    Run(2);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* board = FirstInstance(obj::o_stage_display);
    ASSERT_NE(board, nullptr);
    // Dropped onto the arena floor: standing there counts as above the game's line.
    Set(player, "x", 320);
    Set(player, "y", 200);
    Run(30);
    ASSERT_LT(GlobalValue("playery").real(), 224);
    SetGlobal("time_room", 5);
    Run(2);
    EXPECT_EQ(Number(board, "started"), 0) << "no game without the lever's flag";
    VareRiviSetFlag(2, 1);
    Run(2);
    EXPECT_EQ(Number(board, "started"), 1);
    for (int32_t n : {2, 3}) {
        ASSERT_NE(VareRiviPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(VareRiviPlaced(n), "ispawnow"), 1) << "spawner " << n << " switches on";
    }
    // Back down in the hall: the game ends and its flag is cleared.
    Set(player, "x", 300);
    Set(player, "y", 528);
    Run(3);
    EXPECT_EQ(Number(board, "started"), 0);
    EXPECT_EQ(VareRiviFlag(2), 0);
}

}  // namespace
