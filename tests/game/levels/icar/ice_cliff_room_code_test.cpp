// The Ice Cliff room code on the real room: the arrival kept by whether the
// player comes from Harvester II, the weather on every start, the hard-mode
// extras, the drawn gear chest, and the settings the codes give (exits,
// teleporters sharing two targets, lift, bridge, platforms, arrival blocks,
// chests, sale stand, switches, doors, terminals).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Entering the room with a chosen previous room and hard mode drives all the checks here;
// afterwards the placements are looked up by number and their variables compared. A null lookup
// stands for a placement that the room start removed, which is what the arrival and hard-mode
// tests rely on. The chest test also records script calls, and its recorder has to exist before
// the entry because the draw happens while the room is built. The last test enters at hard mode 0,
// so the placements it lists must be there without the extras.
ZMObjectBase* IceCliffPlaced(int32_t n) { return RoomCode_Instance(n); }

class IceCliffRoomCodeTest : public UtilityTest {
protected:
    // Sets both globals before Enter, as the room's code reads them during the start. The hard
    // mode falls back to 0 on each call, so levels do not carry over between entries.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_giant);
    }
};

TEST_F(IceCliffRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from Harvester II", rm::rm_stage_ionIcarTrap, 60},
        {"from Ice Water", rm::rm_stage_ionIcewater, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    // Only Harvester II selects 60. The load case shows that 0 is what stays for a room that is
    // not a neighbour, and not something tied to Ice Water.
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        for (int32_t n : {0, 60}) {
            // Separates an arrival that is placed but removed from a number the room does not
            // know; both would give null below.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(IceCliffPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(IceCliffRoomCodeTest, EveryStartClearsTheSkyAndLetsItSnow) {
    // Each global starts at a value other than the one expected after the entry, so none of the
    // four checks can pass on a leftover.
    SetGlobal("darkness", 0.6);
    SetGlobal("rain", 40);
    SetGlobal("snow", 0);
    SetGlobal("thunder", 1);
    EnterAs(rm::rm_stage_ionIcewater);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 96);
    EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
}

TEST_F(IceCliffRoomCodeTest, TheExtrasAreThereFromHardModeOneUp) {
    // With 0 the three extras must be gone, and with 1 and 3 they must stand, so the rule is a
    // lower bound that also holds above the first level.
    for (double hardmode : {0.0, 1.0, 3.0}) {
        EnterAs(rm::rm_stage_ionIcewater, hardmode);
        for (int32_t n : {31, 32, 34}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(IceCliffPlaced(n) != nullptr, hardmode >= 1) << "code " << n << " hardmode " << hardmode;
        }
    }
}

TEST_F(IceCliffRoomCodeTest, TheGearChestDrawsFromTheFirstThreeQualities) {
    CallSpy spy({"scr_inv_get_drop"});
    EnterAs(rm::rm_stage_ionIcewater);
    ZMObjectBase* chest = IceCliffPlaced(19);
    ASSERT_NE(chest, nullptr);
    // Keeps only what this chest asked for: another drop drawn during the same entry must not
    // change the count or the arguments compared below.
    const auto calls = spy.CallsBy("scr_inv_get_drop", chest);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at(0).real(), 1);
    EXPECT_EQ(calls[0].at(1).real(), 3);
    EXPECT_EQ(calls[0].at(2).real(), 2);
    EXPECT_EQ(Number(chest, "lid"), 2);
    // The drawn id is not fixed by the test, so any id above 0 counts as a filled chest.
    EXPECT_GT(Number(chest, "myid"), 0);
}

TEST_F(IceCliffRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionIcewater);
    // The teleporter targets come in pairs: 12 and 14 both lead to (24, 88), 13 and 15 both to
    // (1064, 400). When one target moves, change both rows of its pair. Values are doubles, so
    // room ids, coordinates and flags fit in the same column.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "tid", 1},          {58, "tid", 2},         {67, "tid", 3},         {70, "tid", 4},
        {70, "lvlup", 1},       {3, "lid", 1},          {39, "lid", 3},         {59, "lid", 4},
        {71, "lid", 5},         {71, "myid", 42},       {73, "lid", 10},        {73, "myid", 21},
        {75, "lid", 6},         {74, "myid", 0},        {4, "bottom", 3},       {24, "bottom", 2},
        {30, "bottom", 3},      {54, "bottom", 3},      {76, "bottom", 2},      {81, "bottom", 2},
        {85, "bottom", 3},      {9, "dir", 1},          {9, "mo_dist_max", 112}, {9, "move", 2},
        {12, "tarx", 24},       {12, "tary", 88},       {14, "tarx", 24},       {14, "tary", 88},
        {13, "tarx", 1064},     {13, "tary", 400},      {15, "tarx", 1064},     {15, "tary", 400},
        {16, "destination", rm::rm_stage_ionIcewater},  {17, "destination", rm::rm_stage_ionIcarTrap},
        {18, "unlockid", 1},    {23, "unlockid", 1},    {37, "unlockid", 2},    {56, "unlockid", 2},
        {38, "unlockid", 3},    {55, "unlockid", 3},    {57, "unlockid", 3},    {72, "lid1", 6},
        {72, "lid2", 7},        {72, "lid3", 8},        {72, "lid4", 9},        {72, "object", 46},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = IceCliffPlaced(s.n);
        // A missing placement ends the test here with its number, before its variable is read.
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // These placements share one variable and one value, so a list of numbers replaces a table row
    // for each.
    for (int32_t n : {7, 8, 10, 11, 33, 35, 36, 68, 69})
        EXPECT_EQ(Number(IceCliffPlaced(n), "platform"), 1) << "code " << n;
    for (int32_t n : {65, 66, 82}) EXPECT_EQ(Number(IceCliffPlaced(n), "creatorKill"), 1) << "code " << n;
}

}  // namespace
