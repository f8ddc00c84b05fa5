// The Gaea Bunker room code on the real room: the arrival kept by the room the
// player comes from, and the settings the codes give (exits, rolled and fixed
// chests, the sale stand, the drones' waypoints from their own place, the uplink
// terminal, platforms, the link groups, the lamps' radius, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* GaeaBunkerPlaced(int32_t n) { return RoomCode_Instance(n); }

class GaeaBunkerRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionWild);
    }
};

TEST_F(GaeaBunkerRoomCodeTest, ExactlyOneArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        bool fromForest;
    } cases[] = {
        {"from the Dark Forest", rm::rm_stage_forest, true},
        {"from the Acid Den", rm::rm_stage_ionToxic, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        ASSERT_TRUE(RoomCode_Placed(19));
        ASSERT_TRUE(RoomCode_Placed(20));
        EXPECT_EQ(GaeaBunkerPlaced(19) != nullptr, c.fromForest);
        EXPECT_EQ(GaeaBunkerPlaced(20) != nullptr, !c.fromForest);
    }
}

TEST_F(GaeaBunkerRoomCodeTest, TheCodesGiveTheirSettings) {
    CallSpy spy({"scr_light_create_ext", "scr_inv_get_drop_random"});
    EnterAs(rm::rm_stage_ionToxic);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionToxic}, {3, "destination", rm::rm_stage_forest},
        {1, "lid", 2},       {2, "lid", 5},       {9, "lid", 4},       {4, "lid", 3},
        {17, "lid", 1},      {17, "sBig", 1},     {30, "object", 54},  {30, "price", 3600},
        {18, "tid", 1},      {33, "tid", 1},      {15, "unlockid", 1}, {16, "unlockid", 1},
        {12, "unlockid", 2}, {14, "unlockid", 2}, {34, "unlockid", 3}, {36, "unlockid", 3},
        {37, "unlockid", 4}, {38, "unlockid", 4}, {39, "unlockid", 5}, {41, "unlockid", 5},
        {41, "keyReq", 2},   {40, "unlockid", 6}, {43, "unlockid", 7}, {45, "unlockid", 7},
        {46, "unlockid", 7}, {46, "onOff", 1},    {42, "unlockid", 8}, {44, "unlockid", 8},
        {47, "unlockid", 8}, {47, "onOff", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(GaeaBunkerPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(GaeaBunkerPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {6, 7, 8, 13, 21, 22, 24, 25, 26, 27, 28, 29, 31, 32}) {
        ASSERT_NE(GaeaBunkerPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(GaeaBunkerPlaced(n), "platform"), 1) << "code " << n;
    }
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 3u) << "one roll for each of the three chests";
    // Waypoints 96 px off the drones' own places: up and right for 11, down and left for 23.
    const struct {
        int32_t n;
        double dx, dy;
    } drones[] = {{11, 96, -96}, {23, -96, 96}};
    for (const auto& d : drones) {
        const RoomPlacedInstance* placed = RoomCode_Record(d.n);
        ASSERT_NE(placed, nullptr) << d.n;
        ASSERT_NE(GaeaBunkerPlaced(d.n), nullptr) << d.n;
        EXPECT_EQ(Number(GaeaBunkerPlaced(d.n), "waypoint_tx"), placed->x + d.dx) << "code " << d.n;
        EXPECT_EQ(Number(GaeaBunkerPlaced(d.n), "waypoint_ty"), placed->y + d.dy) << "code " << d.n;
    }
    // The radius is there before each lamp's create event, which sizes its light by it (radius / 80).
    for (int32_t n : {5, 10}) {
        const RoomPlacedInstance* lamp = RoomCode_Record(n);
        ASSERT_NE(lamp, nullptr) << n;
        EXPECT_GE(lamp->preCreateCode, 0) << n;
        int made = 0;
        for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
            if (a.at(1).real() != lamp->x || a.at(2).real() != lamp->y) continue;
            EXPECT_DOUBLE_EQ(a.at(3).real(), 1.6) << "lamp " << n;
            ++made;
        }
        EXPECT_EQ(made, 1) << "lamp " << n;
    }
}

}  // namespace
