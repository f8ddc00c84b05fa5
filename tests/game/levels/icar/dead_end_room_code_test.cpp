// The Dead End room code on the real room: no darkness or rain and snow on
// every start, the hard-mode enemies, the way back, the chests with fixed and
// drawn items, the terminal, the links of flags 1, 2 and 4, and the cells'
// teleporters, which lead through all eight cells in one round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the room from its single neighbour and checks the instances by code number, first for
// presence and settings, then for how the teleporters connect. DeadEndEnter sets the globals
// before the room starts, so weather values and spies have to be prepared ahead of it.
// DeadEndPlaced is looked up after the entry and gives null for an instance that isn't there. The
// last test follows the target points from one teleporter to the next, and so checks the positions
// in the room together with the numbers in the codes.
ZMObjectBase* DeadEndPlaced(int32_t n) { return RoomCode_Instance(n); }

class DeadEndRoomCodeTest : public UtilityTest {
protected:
    // The room left is the same on each entry, as no test here chooses between arrivals; hardmode
    // is written even at its default so that a former level doesn't linger.
    void DeadEndEnter(double hardmode = 0) {
        SetGlobal("stage_prev", rm::rm_stage_ionWind);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_deadend);
    }
};

TEST_F(DeadEndRoomCodeTest, EveryStartClearsTheDarkAndTheRainAndLetsItSnow) {
    // Starts from values the room must change: 0.9 to 0, 128 to 0 and 0 to 48.
    SetGlobal("darkness", 0.9);
    SetGlobal("rain", 128);
    SetGlobal("snow", 0);
    DeadEndEnter();
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 48);
    EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
}

TEST_F(DeadEndRoomCodeTest, TheHardModeEnemiesComeFromLevelOne) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        DeadEndEnter(hardmode);
        for (int32_t n : {4, 5, 6, 7}) {
            // Makes sure that the code number exists in the room, so that a null at level 0 means
            // an enemy left out and not a wrong number.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(DeadEndPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(DeadEndRoomCodeTest, TheCodesGiveTheirSettings) {
    DeadEndEnter();
    // Rows that share an unlockid form one link group: codes 30 to 33 all have unlockid 2 and are
    // told apart by myid 4, 3, 2 and 1.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {22, "destination", rm::rm_stage_ionWind},
        {0, "myid", 21},  {0, "lid", 2},   {1, "myid", 22},  {1, "lid", 3},  {2, "myid", 24},  {2, "lid", 5},
        {12, "myid", 23}, {12, "lid", 4},  {3, "lid", 1},    {34, "lid", 11},
        {9, "lid", 6},    {10, "lid", 7},  {13, "lid", 8},   {28, "lid", 9}, {29, "lid", 10},
        {11, "tid", 3},
        {8, "unlockid", 1},  {24, "unlockid", 1},
        {25, "unlockid", 2}, {30, "unlockid", 2}, {31, "unlockid", 2}, {32, "unlockid", 2}, {33, "unlockid", 2},
        {30, "myid", 4},     {31, "myid", 3},     {32, "myid", 2},     {33, "myid", 1},
        {23, "unlockid", 4}, {26, "unlockid", 4}, {27, "unlockid", 4},
        {14, "tarx", 184}, {14, "tary", 352}, {15, "tarx", 536}, {15, "tary", 352},
        {16, "tarx", 352}, {16, "tary", 352}, {17, "tarx", 704}, {17, "tary", 352},
        {18, "tarx", 184}, {18, "tary", 272}, {19, "tarx", 360}, {19, "tary", 272},
        {20, "tarx", 536}, {20, "tary", 272}, {21, "tarx", 704}, {21, "tary", 272},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = DeadEndPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(DeadEndRoomCodeTest, FiveChestsHoldAnItemOfTheirOwnDraw) {
    CallSpy spy({"scr_inv_get_drop", "scr_inv_get_drop_random"});
    // The two scripts answer with different numbers, so a chest's myid shows which of them filled
    // it: 71 for the draw with arguments, 72 for the random one.
    spy.Answer("scr_inv_get_drop", [](const CallSpy::Args&) { return CValue(71); });
    spy.Answer("scr_inv_get_drop_random", [](const CallSpy::Args&) { return CValue(72); });
    DeadEndEnter();
    for (int32_t n : {9, 10, 13}) {
        ZMObjectBase* chest = DeadEndPlaced(n);
        ASSERT_NE(chest, nullptr) << n;
        // Filtered by the calling chest, so exactly one call is required of each chest, whatever
        // the others draw. The size is asserted before calls[0] is read.
        const std::vector<CallSpy::Args> calls = spy.CallsBy("scr_inv_get_drop", chest);
        ASSERT_EQ(calls.size(), 1u) << n;
        EXPECT_EQ(calls[0].at(0).real(), 1) << n;
        EXPECT_EQ(calls[0].at(1).real(), 3) << n;
        EXPECT_EQ(calls[0].at(2).real(), 0) << n;
        EXPECT_EQ(Number(chest, "myid"), 71) << n;
    }
    for (int32_t n : {28, 29}) {
        ZMObjectBase* chest = DeadEndPlaced(n);
        ASSERT_NE(chest, nullptr) << n;
        EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", chest), 1u) << n;
        EXPECT_EQ(Number(chest, "myid"), 72) << n;
    }
}

TEST_F(DeadEndRoomCodeTest, TheTeleportersLeadThroughEveryCellInOneRound) {
    DeadEndEnter();
    // Each teleporter sends the player onto the teleporter nearest its target point.
    const int32_t codes[] = {14, 15, 16, 17, 18, 19, 20, 21};
    // Returns the code number of the teleporter with the smallest straight-line distance to the
    // point. The strict comparison keeps the earlier entry of the list on a tie.
    auto nearestTo = [&](double x, double y) {
        int32_t best = -1;
        double bestDistance = 1e9;
        for (int32_t n : codes) {
            ZMObjectBase* it = DeadEndPlaced(n);
            const double d = std::hypot(Get(it, "x") - x, Get(it, "y") - y);
            if (d < bestDistance) bestDistance = d, best = n;
        }
        return best;
    };
    std::set<int32_t> visited;
    int32_t at = 15;  // the teleporter of cell B4, by the ledge's door
    // Eight steps for eight teleporters. The current one is recorded before moving on, so the set
    // holds the starting points of the steps and not the place reached last.
    for (int step = 0; step < 8; ++step) {
        visited.insert(at);
        ZMObjectBase* it = DeadEndPlaced(at);
        ASSERT_NE(it, nullptr) << at;
        at = nearestTo(Number(it, "tarx"), Number(it, "tary"));
    }
    // Neither check is enough alone. A loop of four would also be back at 15 after eight steps but
    // visit just four codes, while a path through all eight could end on a teleporter other than
    // 15.
    EXPECT_EQ(at, 15) << "the round ends where it began";
    EXPECT_EQ(visited.size(), 8u) << "every cell is on the round";
}

}  // namespace
