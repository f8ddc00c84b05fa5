// The North Silo room code on the real room: one arrival kept by whether the
// player comes from the Frozen Cape; the silo's light and snow; the wheelers'
// paths (the loop shared three corners apart); the drawn chests; and the
// codes' settings by number, the ice crusts under the arrivals among them.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the North Silo room and checks its arrivals, weather, instance settings, movement paths
// and chest draws by code number. NorthSiloFrom sets the previous room and starts the room; after
// that the tests read variables from the instances that NorthSiloPlaced finds. Path checks go
// through NorthSiloCorner, which reads one coordinate out of an instance's nested list. The chest
// test puts a spy in place before the entry, so that the drawn item is known in advance.
ZMObjectBase* NorthSiloPlaced(int32_t n) { return RoomCode_Instance(n); }

class NorthSiloRoomCodeTest : public UtilityTest {
protected:
    void NorthSiloFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_snow);
    }
    // Point i of an instance's path.
    static double NorthSiloCorner(ZMObjectBase* it, int32_t i, int32_t axis) {
        // cpo is a list of points and each point is itself a list, with x at axis 0 and y at axis
        // 1. Each index result is wrapped in a CValue so that it can be indexed again or read as a
        // number.
        const CValue cpo = InstanceValue(it, "cpo");
        return CValue(CValue(cpo[i])[axis]).real();
    }
};

TEST_F(NorthSiloRoomCodeTest, OneArrivalStaysByWhetherThePlayerComesFromTheFrozenCape) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Frozen Cape", rm::rm_stage_ice, 65},
        {"from the Icebreaker", rm::rm_stage_ionIcebreaker, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        NorthSiloFrom(a.from);
        for (int32_t n : {0, 65}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // For an entry from rm_stage_ice the kept number is 65, so 65 must be found and 0 must
            // be null; the other two entries expect the reverse.
            EXPECT_EQ(NorthSiloPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(NorthSiloRoomCodeTest, EveryStartDimsTheSiloAndLetsItSnow) {
    // All four globals start away from their expected values (0.9 to 0.2, 128 to 0, 0 to 96, 1 to
    // 0), so none of the checks can pass on a value left over from before the entry.
    SetGlobal("darkness", 0.9);
    SetGlobal("rain", 128);
    SetGlobal("snow", 0);
    SetGlobal("thunder", 1);
    NorthSiloFrom(rm::rm_stage_ionIcebreaker);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.2);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 96);
    EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
}

TEST_F(NorthSiloRoomCodeTest, TheWheelersFollowTheirPaths) {
    NorthSiloFrom(rm::rm_stage_ionIcebreaker);
    // The eight corners of the loop in the order the first wheeler lists them: a rectangle from x
    // 944 to 1136 and y 56 to 88 with its corners cut off. The order matters, because the second
    // wheeler is compared with the same table at a shift.
    const double loop[8][2] = {{944, 64},  {944, 80},  {952, 88}, {1128, 88},
                               {1136, 80}, {1136, 64}, {1128, 56}, {952, 56}};
    ZMObjectBase* first = NorthSiloPlaced(39);
    ZMObjectBase* second = NorthSiloPlaced(40);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (ZMObjectBase* it : {first, second}) {
        // points is the index of the last corner, not the number of corners: 7 goes with the eight
        // corners here, and 1 goes with the two corners of the rails below.
        EXPECT_EQ(Number(it, "points"), 7);
        EXPECT_EQ(Number(it, "mode"), 1);
    }
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NorthSiloCorner(first, i, 0), loop[i][0]);
        EXPECT_EQ(NorthSiloCorner(first, i, 1), loop[i][1]);
        // The modulo wraps the shifted index round the table: the second wheeler's corner 0 is
        // loop[3], which is (1128, 88), and its corner 6 is loop[(6 + 3) % 8] = loop[1], which is
        // (944, 80).
        EXPECT_EQ(NorthSiloCorner(second, i, 0), loop[(i + 3) % 8][0]) << "three corners on";
        EXPECT_EQ(NorthSiloCorner(second, i, 1), loop[(i + 3) % 8][1]) << "three corners on";
    }
    const struct {
        int32_t n;
        double y;
    } rails[] = {{61, 72}, {62, 72}, {63, 72}, {64, 104}};
    // Each rail is a level line from x 728 to x 296, so only its height differs: 72 for codes 61
    // to 63 and 104 for code 64.
    for (const auto& r : rails) {
        ZMObjectBase* it = NorthSiloPlaced(r.n);
        ASSERT_NE(it, nullptr) << r.n;
        EXPECT_EQ(Number(it, "points"), 1) << r.n;
        EXPECT_EQ(Number(it, "mode"), 1) << r.n;
        EXPECT_EQ(NorthSiloCorner(it, 0, 0), 728) << r.n;
        EXPECT_EQ(NorthSiloCorner(it, 0, 1), r.y) << r.n;
        EXPECT_EQ(NorthSiloCorner(it, 1, 0), 296) << r.n;
        EXPECT_EQ(NorthSiloCorner(it, 1, 1), r.y) << r.n;
    }
}

TEST_F(NorthSiloRoomCodeTest, TheCodesGiveTheirSettings) {
    NorthSiloFrom(rm::rm_stage_ionIcebreaker);
    // A code that gives several settings has one row for each, as code 57 does with tid 4 and
    // lvlup 1. Pairs of tarx and tary are targets in room coordinates, and codes 27 and 28 share
    // the target (230, 105).
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "destination", rm::rm_stage_ionIcebreaker}, {3, "destination", rm::rm_stage_ice},
        {1, "tid", 1}, {13, "tid", 2}, {41, "tid", 3}, {57, "tid", 4}, {57, "lvlup", 1},
        {4, "unlockid", 1},  {5, "unlockid", 1},  {12, "unlockid", 2}, {36, "unlockid", 2},
        {37, "unlockid", 3}, {69, "unlockid", 3}, {71, "unlockid", 3}, {72, "unlockid", 3}, {73, "unlockid", 3},
        {71, "myid", 2},     {72, "myid", 3},     {73, "myid", 1},
        {42, "unlockid", 4}, {45, "unlockid", 4}, {70, "unlockid", 5}, {74, "unlockid", 5}, {74, "iTerminal", 1},
        {27, "tarx", 230},  {27, "tary", 105}, {28, "tarx", 230}, {28, "tary", 105},
        {43, "tarx", 1045}, {43, "tary", 50},  {44, "tarx", 120}, {44, "tary", 506},
        {52, "lid", 5}, {53, "lid", 4}, {58, "lid", 3}, {59, "lid", 2}, {60, "lid", 1}, {75, "lid", 6}, {75, "sBig", 1},
        {67, "ladderkill", 1}, {68, "ladderkill", 1},
        {76, "destroyable", 1}, {78, "destroyable", 1}, {80, "destroyable", 1},
        {30, "creatorKill", 1}, {31, "creatorKill", 1}, {32, "creatorKill", 1},
        {33, "creatorKill", 1}, {34, "creatorKill", 1}, {35, "creatorKill", 1},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = NorthSiloPlaced(s.n);
        // The assertion ends the test when an instance is gone, so the read below it never gets a
        // null.
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // bottom 0 replaces whatever the blocks' own create gave; bottom 1 holds the shelf.
    for (int32_t n : {6, 7, 8, 29, 77, 79, 81}) EXPECT_EQ(Number(NorthSiloPlaced(n), "bottom"), 0) << n;
    for (int32_t n : {9, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 50, 51, 54, 55})
        EXPECT_EQ(Number(NorthSiloPlaced(n), "bottom"), 1) << n;
    for (int32_t n : {10, 11, 38, 46, 47, 48, 49, 56, 66}) EXPECT_EQ(Number(NorthSiloPlaced(n), "platform"), 1) << n;
}

TEST_F(NorthSiloRoomCodeTest, ThreeChestsHoldAnItemDrawnForTheStage) {
    CallSpy spy({"scr_inv_get_drop_random"});
    // The fixed answer 74 replaces the random draw. Finding 74 in myid then shows that the chest
    // stores what the call returned. The answer has to be set before the entry, when the chests
    // draw.
    spy.Answer("scr_inv_get_drop_random", [](const CallSpy::Args&) { return CValue(74); });
    NorthSiloFrom(rm::rm_stage_ionIcebreaker);
    for (int32_t n : {58, 59, 60}) {
        ZMObjectBase* chest = NorthSiloPlaced(n);
        ASSERT_NE(chest, nullptr) << n;
        // Calls are counted per calling instance, so a second draw by one chest can't make up for
        // a missing draw by another.
        EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", chest), 1u) << n;
        EXPECT_EQ(Number(chest, "myid"), 74) << n;
    }
}

}  // namespace
