// The Northbridge room code on the real room: one arrival kept by the room the
// player comes from, the guards of the harder modes, the drones' diagonal
// waypoints, the lamp's radius set before its create event, and the settings
// the codes give (exits, lasers, links, spawners, pick-ups, weather).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* NorthbridgePlaced(int32_t n) { return RoomCode_Instance(n); }

class NorthbridgeRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionShortcut);
    }
};

TEST_F(NorthbridgeRoomCodeTest, ExactlyOneArrivalIsKeptForEachRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } cases[] = {
        {"from Clone Labs", rm::rm_stage_ionStart, 19},
        {"from Cryo Vent", rm::rm_stage_ionLiftB, 23},
        {"from Sentinel Hub", rm::rm_stage_ionFloor, 17},
        {"a load", rm::rm_saveslot, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        for (int32_t n : {17, 19, 23}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(NorthbridgePlaced(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(NorthbridgeRoomCodeTest, TwoGuardsComeInTheHarderModesOnly) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionFloor, hardmode);
        for (int32_t n : {35, 36}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(NorthbridgePlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(NorthbridgeRoomCodeTest, TheCodesGiveTheirSettings) {
    CallSpy spy({"scr_light_create_ext"});
    EnterAs(rm::rm_stage_ionStart);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 64);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionLiftB}, {5, "destination", rm::rm_stage_ionFloor},
        {18, "destination", rm::rm_stage_ionStart}, {2, "lid", 1}, {3, "lid", 3}, {4, "lid", 2},
        {6, "unlockid", 1}, {20, "unlockid", 1}, {13, "unlockid", 2}, {26, "unlockid", 2},
        {24, "unlockid", 3}, {25, "unlockid", 3}, {32, "unlockid", 4}, {33, "unlockid", 4},
        {34, "unlockid", 4}, {34, "noCam", 1}, {27, "ienemy", obj::o_enemy_kamika},
        {28, "ienemy", obj::o_enemy_kamika}, {29, "drawTop", 0}, {30, "myid", 11}, {30, "lid", 7},
        {31, "myid", 11}, {31, "lid", 6},
    };
    for (const auto& s : settings) {
        ASSERT_NE(NorthbridgePlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(NorthbridgePlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {7, 8, 9, 10, 11, 12, 14, 21, 22}) {
        ASSERT_NE(NorthbridgePlaced(n), nullptr) << n;
        EXPECT_EQ(Number(NorthbridgePlaced(n), "onOff"), 1) << n;
    }
    // The drones' waypoints lie 96 px away on a diagonal of their own places.
    const struct {
        int32_t n;
        double dx, dy;
    } drones[] = {{15, 96, -96}, {16, -96, 96}};
    for (const auto& d : drones) {
        ZMObjectBase* drone = NorthbridgePlaced(d.n);
        ASSERT_NE(drone, nullptr) << d.n;
        EXPECT_EQ(Number(drone, "waypoint_tx"), Get(drone, "xstart") + d.dx) << d.n;
        EXPECT_EQ(Number(drone, "waypoint_ty"), Get(drone, "ystart") + d.dy) << d.n;
    }
    // The radius is there before the lamp's create event, which sizes its light by it (radius / 80).
    const RoomPlacedInstance* lamp = RoomCode_Record(1);
    ASSERT_NE(lamp, nullptr);
    EXPECT_GE(lamp->preCreateCode, 0);
    int made = 0;
    for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
        if (a.at(1).real() != lamp->x || a.at(2).real() != lamp->y) continue;
        EXPECT_DOUBLE_EQ(a.at(3).real(), 2);
        ++made;
    }
    EXPECT_EQ(made, 1);
}

}  // namespace
