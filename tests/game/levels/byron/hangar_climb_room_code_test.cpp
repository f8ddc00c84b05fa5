// The Hangar Climb room code on the real room: one arrival kept by whether the
// player came from the Hangar Lab, full light and no rain on every start, and
// the settings every code gives: exits, the spawner's flyer, the one-way and
// conveyor blocks with their anchors, the lift sharing switch 25's flag, the
// plates for the door, the loot ids (1 on two chests), the teleporters' targets
// (one 64 px below its own place) and the turrets' fire rate.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* HangarClimbPlaced(int32_t n) { return RoomCode_Instance(n); }

class HangarClimbRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_ionClimb);
    }
};

TEST_F(HangarClimbRoomCodeTest, OneArrivalStaysAndEveryStartIsLitAndDry) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from the Hangar Lab", rm::rm_stage_ionBytop, 32, 0},
        {"from the Byron Portal", rm::rm_stage_ionByron, 0, 32},
        {"a load", rm::rm_saveslot, 0, 32},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("darkness", 0.7);
        SetGlobal("rain", 64);
        EnterFrom(a.from);
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(HangarClimbPlaced(a.kept), nullptr);
        EXPECT_EQ(HangarClimbPlaced(a.removed), nullptr);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    }
}

TEST_F(HangarClimbRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_ionByron);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {1, "destination", rm::rm_stage_ionByron},
        {31, "destination", rm::rm_stage_ionBytop},
        {2, "ienemy", obj::o_enemy_fly},
        {6, "lid", 1},
        {6, "myid", 64},
        {27, "lid", 1},
        {30, "lid", 2},
        {36, "lid", 4},
        {13, "tarx", 30},
        {13, "tary", 240},
        {14, "unlockid", 3},
        {16, "myid", 1},
        {17, "myid", 2},
        {18, "myid", 3},
        {19, "mo_dist_max", 896},
        {19, "dir", 1},
        {24, "mo_dist_max", 896},
        {24, "dir", -1},
        {33, "mo_dist_max", 384},
        {34, "mo_dist_max", 384},
        {20, "mo_dist_set", 960},
        {21, "mo_dist_set", 16},
        {22, "mo_dist_set", 960},
        {23, "mo_dist_set", 16},
        {25, "unlockid", 2},
        {26, "platform", 1},
        {26, "mo_dist_max", 160},
        {26, "dir", 1},
        {26, "move", 2},
        {26, "unlockid", 2},
    };
    for (int32_t n : {3, 4, 5, 7, 8, 9, 10, 11, 12, 28, 29}) settings.push_back({n, "platform", 1});
    for (int32_t n : {16, 17, 18}) settings.push_back({n, "unlockid", 3});
    for (int32_t n : {19, 24, 33, 34}) {
        settings.push_back({n, "platform", 1});
        settings.push_back({n, "move", 1});
        settings.push_back({n, "move_path", 1});
    }
    for (int32_t n : {35, 37, 38}) settings.push_back({n, "firecd_init", 60});
    for (const Setting& s : settings) {
        ZMObjectBase* it = HangarClimbPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(HangarClimbRoomCodeTest, TheDropTeleporterAimsSixtyFourBelowItsPlaceAndKeepsIt) {
    EnterFrom(rm::rm_stage_ionByron);
    const RoomPlacedInstance* placed = RoomCode_Record(15);
    ASSERT_NE(placed, nullptr);
    ZMObjectBase* teleporter = HangarClimbPlaced(15);
    ASSERT_NE(teleporter, nullptr);
    EXPECT_EQ(Number(teleporter, "tarx"), placed->x);
    EXPECT_EQ(Number(teleporter, "tary"), placed->y + 64);
    EXPECT_EQ(Get(teleporter, "y"), placed->y) << "the teleporter itself stays";
    Set(teleporter, "y", placed->y - 100);
    Run(2);
    EXPECT_EQ(Number(teleporter, "tary"), placed->y + 64);
}

}  // namespace
