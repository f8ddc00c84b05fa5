// The Byron Portal room code on the real room: exactly one arrival kept by the
// room the player comes from, the room's light and rain on every start, the
// exits' rooms, the chests' loot ids and items (item 65's strength drawn anew),
// the stands, the timed plates and their still pads, and the unlock groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* ByronPortalPlaced(int32_t n) { return RoomCode_Instance(n); }

class ByronPortalRoomCodeTest : public UtilityTest {
protected:
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_ionByron);
    }
};

TEST_F(ByronPortalRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Path of Fire", rm::rm_stage_ionBypath, 0},
        {"from the Hangar Climb", rm::rm_stage_ionClimb, 33},
        {"from the World Gates", rm::rm_stage_ionBiomes, 1},
        {"a load", rm::rm_saveslot, 1},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterFrom(a.from);
        for (int32_t n : {0, 1, 33}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(ByronPortalPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(ByronPortalRoomCodeTest, EveryStartSetsTheLightAndStopsTheRain) {
    for (int entry = 0; entry < 2; ++entry) {
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 128);
        EnterFrom(entry == 0 ? rm::rm_stage_ionBiomes : rm::rm_stage_ionClimb);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    }
}

TEST_F(ByronPortalRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_ionBiomes);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {3, "destination", rm::rm_stage_ionBiomes},
        {4, "destination", rm::rm_stage_ionBypath},
        {30, "destination", rm::rm_stage_ionClimb},
        {2, "lid", 4},
        {5, "lid", 1},
        {5, "myid", 32},
        {5, "myStrength", 1},
        {6, "lid", 2},
        {6, "myid", 65},
        {7, "lid", 3},
        {7, "myid", 46},
        {17, "myid", 56},
        {17, "lid", 5},
        {24, "lid", 6},
        {26, "lid", 7},
        {26, "sBig", 1},
        {34, "lid", 8},
        {34, "iKarma", -4},
        {34, "sBig", 1},
        {8, "fallDistance", 32},
        {18, "fallDistance", 32},
        {25, "iFall", 1},
        {9, "unlockid", 1},
        {9, "iMode", 1},
        {12, "unlockid", 2},
        {12, "iMode", 1},
        {22, "object", 52},
        {22, "price", 2800},
        {23, "object", 50},
        {23, "price", 1200},
        {31, "keyReq", 2},
        {31, "unlockid", 4},
        {32, "unlockid", 4},
        {29, "unlockid", 5},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = ByronPortalPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The still pads: a travel distance of 0, not their object's default, and their plate's flag.
    const struct {
        int32_t n;
        double unlockid;
    } pads[] = {{10, 1}, {11, 1}, {13, 2}, {14, 1}, {21, 1}};
    for (const auto& p : pads) {
        ZMObjectBase* pad = ByronPortalPlaced(p.n);
        ASSERT_NE(pad, nullptr) << p.n;
        EXPECT_EQ(Number(pad, "moveDist"), 0) << p.n;
        EXPECT_EQ(Number(pad, "unlockid"), p.unlockid) << p.n;
    }
    // The boss's flag 3 links six doors.
    for (int32_t n : {15, 16, 19, 20, 27, 28}) {
        ZMObjectBase* door = ByronPortalPlaced(n);
        ASSERT_NE(door, nullptr) << n;
        EXPECT_EQ(Number(door, "unlockid"), 3) << n;
    }
    // Codes 7 and 17 set an item and no strength: theirs is the chest's own, as on chest 2.
    for (int32_t n : {7, 17})
        EXPECT_EQ(InstanceValue(ByronPortalPlaced(n), "myStrength"), InstanceValue(ByronPortalPlaced(2), "myStrength")) << n;
}

TEST_F(ByronPortalRoomCodeTest, ItemSixtyFivesStrengthIsDrawnAnewOnEachEntry) {
    std::set<double> drawn;
    for (int entry = 0; entry < 12; ++entry) {
        EnterFrom(rm::rm_stage_ionBiomes);
        ZMObjectBase* chest = ByronPortalPlaced(6);
        ASSERT_NE(chest, nullptr);
        const double strength = Number(chest, "myStrength");
        EXPECT_TRUE(strength == 0 || strength == 1 || strength == 2) << strength;
        drawn.insert(strength);
        EXPECT_EQ(Number(ByronPortalPlaced(5), "myStrength"), 1);
    }
    EXPECT_GT(drawn.size(), 1u) << "twelve entries drew one strength only";
}

}  // namespace
