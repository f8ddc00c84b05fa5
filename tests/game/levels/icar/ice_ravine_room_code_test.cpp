// The Ice Ravine room code on the real room: one arrival kept by whether the
// player comes from the Dead End, the dim and dry ravine with the thunder left
// as it was, the hard-mode walker, the drones' waypoints from their places,
// the exits, chests, plates, spawner and turbine, and the button hint.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter the ravine with a chosen previous room and hard mode and check what its
// placements turned into. Presence is tested through null lookups, settings through the instances'
// variables, and the drones' waypoints against the positions stored in the room's own placement
// records. The globals must be written before the entry, since the room code reads them during the
// start. The hint test alone goes on to run steps, because part of the hint's state changes only
// then.
ZMObjectBase* IceRavinePlaced(int32_t n) { return RoomCode_Instance(n); }

class IceRavineRoomCodeTest : public UtilityTest {
protected:
    // Each entry sets the hard mode anew, 0 by default, so the loop over the levels below starts
    // every round from its own value.
    void IceRavineFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionWind);
    }
};

TEST_F(IceRavineRoomCodeTest, OneArrivalStaysByWhetherThePlayerComesFromTheDeadEnd) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Dead End", rm::rm_stage_deadend, 21},
        {"from the Icar Portal", rm::rm_stage_ionIcar, 22},
        {"a load", rm::rm_saveslot, 22},
    };
    // The Dead End is the one case that keeps 21. The Icar Portal and a load both keep 22, so 22
    // is also what a player gets when no neighbouring room was left.
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        IceRavineFrom(a.from);
        for (int32_t n : {21, 22}) {
            // Both numbers must be placed in the room, or the null expected for the arrival not
            // kept would prove nothing.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(IceRavinePlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(IceRavineRoomCodeTest, DimAndDryWhileTheThunderStaysAsItWas) {
    // Runs with the thunder off and on, since a single value could not tell a room that leaves it
    // alone from one that happens to write the same value.
    for (double before : {0.0, 1.0}) {
        SCOPED_TRACE(before);
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 128);
        SetGlobal("snow", 64);
        SetGlobal("thunder", before);
        IceRavineFrom(rm::rm_stage_ionIcar);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), before);
    }
}

TEST_F(IceRavineRoomCodeTest, TheHardModeWalkerComesFromLevelOne) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        IceRavineFrom(rm::rm_stage_ionIcar, hardmode);
        // Asserted at level 0 too, where the walker is expected to be gone: it must be placed and
        // then removed, not simply unknown to the room.
        ASSERT_TRUE(RoomCode_Placed(7));
        EXPECT_EQ(IceRavinePlaced(7) != nullptr, hardmode >= 1);
    }
}

TEST_F(IceRavineRoomCodeTest, TheCodesGiveTheirSettings) {
    IceRavineFrom(rm::rm_stage_ionIcar);
    // The value column also carries ids: destination holds a room and ienemy the object that the
    // spawner is set to, both compared as plain numbers.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {10, "destination", rm::rm_stage_ionIcar},
        {11, "destination", rm::rm_stage_deadend},
        {0, "lid", 1},       {1, "lid", 2},        {2, "lid", 1},
        {3, "enableWiggle", 0}, {4, "enableWiggle", 0}, {8, "enableWiggle", 0},
        {9, "unlockid", 1},  {12, "unlockid", 2},  {13, "unlockid", 3},  {14, "unlockid", 3},
        {16, "unlockid", 2}, {16, "myid", 1},      {17, "unlockid", 2},  {17, "myid", 2},
        {18, "unlockid", 2}, {18, "myid", 3},      {19, "unlockid", 2},  {19, "myid", 4},
        {15, "unlockid", 3}, {15, "keytype", 5},   {15, "kbtype", 9},    {15, "showHold", 1},
        {15, "iStay", 1},
        {20, "ienemy", obj::o_enemy_kamika},
        {23, "iEnd", 1},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = IceRavinePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The drones' waypoints lie 64 above and below where the room places them.
    const struct {
        int32_t n;
        // Added to the placed y, which grows downwards, so the negative offset is the waypoint
        // above. A drone placed at y 300 would need 236 for placement 5 and 364 for placement 6.
        double offset;
    } drones[] = {{5, -64}, {6, 64}};
    for (const auto& d : drones) {
        // The expected height comes from the room's record and not from the drone's current y,
        // which may change once the drone moves. A drone moved in the room data therefore needs no
        // change here.
        const RoomPlacedInstance* record = RoomCode_Record(d.n);
        ASSERT_NE(record, nullptr) << d.n;
        ZMObjectBase* drone = IceRavinePlaced(d.n);
        ASSERT_NE(drone, nullptr) << d.n;
        EXPECT_EQ(Number(drone, "waypoint_ty"), record->y + d.offset) << d.n;
    }
}

TEST_F(IceRavineRoomCodeTest, TheHintRecordsItsKeyboardControlAtItsFirstDraw) {
    IceRavineFrom(rm::rm_stage_ionIcar);
    ZMObjectBase* hint = IceRavinePlaced(15);
    ASSERT_NE(hint, nullptr);
    // No step has run yet, so the recorded control is still 5 although the code set kbtype to 9.
    // Moving this check below the run would make it fail.
    EXPECT_EQ(Number(hint, "kbtype_set"), 5);
    Run(2);
    // Makes sure the hint outlived the two steps before the pointer fetched earlier is read again.
    ASSERT_NE(IceRavinePlaced(15), nullptr);
    EXPECT_EQ(Number(hint, "kbtype_set"), 9);
    EXPECT_EQ(Number(hint, "keytype_set"), 5);
}

}  // namespace
