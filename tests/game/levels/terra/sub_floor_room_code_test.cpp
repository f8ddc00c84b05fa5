// The Sub Floor room code on the real room: the arrival kept by the room the
// player comes from, and the settings the codes give (exits, the laser mine's
// path, the three links shared by lever and door, the cycling laser, the
// pick-up, the sideways lifts from their own place to fixed ends, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* SubFloorPlaced(int32_t n) { return RoomCode_Instance(n); }

class SubFloorRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionSink);
    }
};

TEST_F(SubFloorRoomCodeTest, TheArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        bool fromVent;
    } cases[] = {
        {"from Root Vent", rm::rm_stage_ionVent, true},
        {"from Sub Access", rm::rm_stage_ionDive, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(3));
        EXPECT_EQ(SubFloorPlaced(0) != nullptr, !c.fromVent);
        EXPECT_EQ(SubFloorPlaced(3) != nullptr, c.fromVent);
    }
}

TEST_F(SubFloorRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionDive);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_ionDive}, {2, "destination", rm::rm_stage_ionVent},
        {4, "xdis", 112},    {4, "ydis", 48},     {5, "unlockid", 2},  {10, "unlockid", 2},
        {6, "unlockid", 1},  {9, "unlockid", 1},  {7, "unlockid", 3},  {11, "unlockid", 3},
        {11, "reverse", 0},  {8, "onOff", 1},     {12, "lid", 1},      {13, "end_x", 564},
        {14, "end_x", 500},
    };
    for (const auto& s : settings) {
        ASSERT_NE(SubFloorPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(SubFloorPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {13, 14}) {
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ASSERT_NE(placed, nullptr) << n;
        EXPECT_EQ(Number(SubFloorPlaced(n), "start_x"), placed->x) << "code " << n << " starts where it is placed";
    }
}

}  // namespace
