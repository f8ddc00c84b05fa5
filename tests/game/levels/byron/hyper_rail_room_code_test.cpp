// The Hyper Rail room code on the real room: one arrival kept by whether the
// player came from the Metal Abyss, the storm and the light on every start,
// and the settings the codes give, the jetpack station's refill standing over
// the single use its create event gives in this room.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* HyperRailPlaced(int32_t n) { return RoomCode_Instance(n); }

class HyperRailRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_ionRoad);
    }
};

TEST_F(HyperRailRoomCodeTest, OneArrivalStaysAndEveryStartBringsTheStorm) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from the Metal Abyss", rm::rm_stage_pool, 1, 0},
        {"from the Geo Notch", rm::rm_stage_transfer, 0, 1},
        {"a load", rm::rm_saveslot, 0, 1},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        SetGlobal("rain", 0);
        SetGlobal("snow", 1);
        SetGlobal("thunder", 0);
        SetGlobal("darkness", 0.9);
        EnterFrom(a.from);
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(HyperRailPlaced(a.kept), nullptr);
        EXPECT_EQ(HyperRailPlaced(a.removed), nullptr);
        EXPECT_EQ(GlobalValue("rain").real(), 144);
        EXPECT_EQ(GlobalValue("snow").real(), 0);
        EXPECT_EQ(GlobalValue("thunder").real(), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
    }
}

TEST_F(HyperRailRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_transfer);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "destination", rm::rm_stage_pool}, {3, "destination", rm::rm_stage_transfer},
        {4, "iRefresh", 1}, {5, "unlockid", 1}, {6, "sBig", 1}, {6, "lid", 1},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = HyperRailPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // A station without the code is single use here.
    ZMObjectBase* plain = Instance_Find(CallBuiltin("instance_create_depth", {200, 543, 0, obj::o_stage_jetpack}).toInt());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Number(plain, "iRefresh"), 0);
    EXPECT_EQ(InstanceCount(obj::objBossShip), 1);
}

}  // namespace
