// The Wastelands room code on the real room: the one arrival kept by the room the
// player comes from, the weather, the settings the codes give (exits, the lit
// swamp, the crates, the ferry, the chests, the terminal, the boss's link group),
// and that group's ladder and door opening once its flag is set.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

constexpr int32_t kWastelandsStage = 28;

ZMObjectBase* WastelandsPlaced(int32_t n) { return RoomCode_Instance(n); }

class WastelandsRoomCodeTest : public UtilityTest {
protected:
    // Enters from `from` with the stage's flag 1 (the boss's link group) at `flag`.
    void EnterAs(int32_t from, double flag = 0) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kWastelandsStage ? CValue(unlock[kWastelandsStage]) : CValue();
        row[1] = flag;
        unlock[kWastelandsStage] = row;
        SetGlobal("stage_unlock", unlock);
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_wasteland);
    }
};

TEST_F(WastelandsRoomCodeTest, ExactlyOneArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } cases[] = {
        {"from CereLab B", rm::rm_stage_ionBrun2, 2},
        {"from Vare Rivi", rm::rm_stage_minigame, 20},
        {"from the Main Gate", rm::rm_stage_gateway, 1},
        {"a load", rm::rm_saveslot, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        for (int32_t n : {1, 2, 20}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(WastelandsPlaced(n) != nullptr, n == c.kept) << "arrival " << n;
        }
    }
}

TEST_F(WastelandsRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("snow", 1);
    SetGlobal("rain", 0);
    SetGlobal("darkness", 0);
    SetGlobal("thunder", 1);
    EnterAs(rm::rm_stage_gateway);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    EXPECT_EQ(GlobalValue("rain").real(), 120);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.6);
    EXPECT_EQ(GlobalValue("thunder").real(), 1) << "the room leaves the thunder as it was";
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "light", 1},
        {0, "bg", 1},
        {0, "drawfx", 1},
        {11, "mo_dist_max", 512},
        {11, "bottom", 1},
        {11, "move", 1},
        {11, "dir", 1},
        {11, "wait", 1},
        {12, "ladderkill", 1},
        {13, "ladderkill", 1},
        {14, "destination", rm::rm_stage_gateway},
        {15, "destination", rm::rm_stage_ionBrun2},
        {21, "destination", rm::rm_stage_minigame},
        {16, "lid", 1},
        {16, "myid", 18},
        {17, "unlockid", 1},
        {17, "spawn", 3},
        {19, "unlockid", 1},
        {18, "lid", 2},
        {23, "lid", 2},
        {23, "sBig", 1},
        {22, "lid", 3},
        {24, "tid", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(WastelandsPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(WastelandsPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n = 3; n <= 10; ++n) {
        ASSERT_NE(WastelandsPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(WastelandsPlaced(n), "destroyable"), 1) << "code " << n;
    }
}

TEST_F(WastelandsRoomCodeTest, TheBossGroupsFlagUnfoldsTheLadderThroughItsBlocksAndOpensTheDoor) {
    for (double flag : {0.0, 1.0}) {
        SCOPED_TRACE(flag);
        EnterAs(rm::rm_stage_ionBrun2, flag);  // the east arrival: the blocks step only while in view
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        SetGlobal("mouselock", 0);
        const int32_t pieces = InstanceCount(obj::o_stage_ladder);
        Run(150);
        const bool open = flag == 1;
        EXPECT_EQ(InstanceCount(obj::o_stage_ladder), pieces + (open ? 3 : 0));
        EXPECT_EQ(WastelandsPlaced(12) == nullptr, open) << "the ladder removes the block in its way";
        EXPECT_EQ(WastelandsPlaced(13) == nullptr, open) << "the ladder removes the block in its way";
        EXPECT_EQ(WastelandsPlaced(19) == nullptr, open) << "the door gives way to its open piece";
        EXPECT_EQ(InstanceCount(obj::o_stage_door_open), open ? 1 : 0);
    }
}

}  // namespace
