// The Recycler room code on the real room: exactly one arrival kept by the way
// the player came, the darkness and rain set with the thunder left alone, the
// explorers' waypoints offset from where they stand, the puzzle plates' numbers
// in code order, and the other settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

class RecyclerRoomCodeTest : public UtilityTest {
protected:
    // Enters the room and stops before its first step (the creators bring the player in and go).
    void EnterRecyclerFrom(const CValue& from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionCorridor);
    }
};

TEST_F(RecyclerRoomCodeTest, TheArrivalFollowsTheWayIn) {
    const struct {
        const char* what;
        CValue from;
        bool fromRoad;
    } cases[] = {
        {"from Center Road", rm::rm_stage_techroad, true},
        {"from Cybercomplex", rm::rm_stage_tech, false},
        {"a load after Center Road (a room index)", double(rm::rm_stage_techroad), true},
        {"from the world map", rm::rm_stage_desert, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterRecyclerFrom(c.from);
        ASSERT_TRUE(RoomCode_Placed(2) && RoomCode_Placed(23));
        EXPECT_EQ(RoomCode_Instance(23) != nullptr, c.fromRoad);
        EXPECT_EQ(RoomCode_Instance(2) != nullptr, !c.fromRoad);
    }
}

TEST_F(RecyclerRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("darkness", 0.1);
    SetGlobal("rain", 60);
    SetGlobal("thunder", 1);
    EnterRecyclerFrom(rm::rm_stage_tech);
    EXPECT_NEAR(GlobalValue("darkness").real(), 0.8, 1e-9);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0, 1, 24}, "platform", 1},
        {{5}, "drawTop", 0},
        {{6}, "destination", rm::rm_stage_tech},
        {{17}, "destination", rm::rm_stage_techroad},
        {{7}, "lid", 1},
        {{19}, "lid", 2},
        {{22}, "lid", 3},
        {{8}, "lid", 4},
        {{19}, "sBig", 1},
        {{22}, "myid", 59},
        {{9}, "iExchange", 1},
        {{9}, "object", 42},
        {{9}, "iRarity", 4},
        {{10}, "myid", 3},
        {{11}, "myid", 4},
        {{12}, "myid", 1},
        {{13}, "myid", 2},
        {{10, 11, 12, 13}, "elements", 4},
        {{10, 11, 12, 13, 16}, "unlockid", 1},
        {{16}, "moveDist", 0},
        {{14, 21}, "unlockid", 2},
        {{18, 20}, "unlockid", 3},
        {{15}, "tarx", 520},
        {{15}, "tary", 1300},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    const struct {
        int32_t code;
        double dx, dy;
    } waypoints[] = {{3, 160, -160}, {4, -96, 96}};
    for (const auto& w : waypoints) {
        const RoomPlacedInstance* placed = RoomCode_Record(w.code);
        ZMObjectBase* explorer = RoomCode_Instance(w.code);
        ASSERT_NE(placed, nullptr);
        ASSERT_NE(explorer, nullptr);
        EXPECT_EQ(Number(explorer, "waypoint_tx"), placed->x + w.dx) << "code " << w.code;
        EXPECT_EQ(Number(explorer, "waypoint_ty"), placed->y + w.dy) << "code " << w.code;
    }
}

}  // namespace
