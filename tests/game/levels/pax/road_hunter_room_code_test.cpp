// The Road Hunter room code on the real room: which arrival each way in keeps, the
// enemies kept by difficulty, the loot rolls, the camera flag once the boss is beaten
// or its unlock stored, the settings by code number, and the room's weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room with different ways in, difficulties and stored progress, and checks what
// its code keeps and sets. The helpers write the globals, which has to happen before Enter, and
// the tests then look instances up by code number. SetBoss and SetUnlock1 change one entry in the
// progress tables for the camera test. Loot is checked through a spy on the script that rolls it,
// and weather through globals read after two frames.
constexpr int32_t kRoadHunterStage = 5;

class RoadHunterRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from, double hardmode) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_roboss);
    }
    // A missing instance is recorded as a failure and read as -1, a value no test here expects, so
    // the checks go on with the other codes.
    static double Of(int32_t n, const char* name) {
        ZMObjectBase* instance = RoomCode_Instance(n);
        EXPECT_NE(instance, nullptr) << "code " << n;
        return instance ? Number(instance, name) : -1;
    }
    // The changed table is stored back into the global, so the write counts whether or not
    // GlobalValue hands out a copy.
    static void SetBoss(double beaten) {
        CValue bosses = GlobalValue("stage_boss");
        bosses[2] = beaten;
        SetGlobal("stage_boss", bosses);
    }
    // Works from the inside out: the entry goes into the row, the row into the table and the table
    // into the global. SetUnlock1(1) leaves 1 at stage_unlock[5][1].
    static void SetUnlock1(double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kRoadHunterStage];
        row[1] = value;
        table[kRoadHunterStage] = row;
        SetGlobal("stage_unlock", table);
    }
};

TEST_F(RoadHunterRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the Flooded Lab", CValue(rm::rm_stage_lab), 8},
        {"from the City Road", CValue(rm::rm_stage_road), 1},
        {"from another room", CValue(rm::rm_stage_cave), 1},
        {"after a load (a room index as a number)", CValue(static_cast<double>(rm::rm_stage_lab)), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set here rather than through EnterAs, whose int32_t parameter would turn the last row's
        // double back into an integer.
        SetGlobal("stage_prev", c.from);
        Enter(rm::rm_stage_roboss);
        for (int32_t n : {1, 8}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // With kept at 8, code 8 must be there and code 1 must be null, so the same line
            // checks the arrival that stays and the one that goes.
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(RoadHunterRoomCodeTest, TheHarderModesKeepTwoDrones) {
    for (double hardmode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "hardmode " << hardmode);
        EnterAs(rm::rm_stage_road, hardmode);
        for (int32_t n : {5, 26}) {
            EXPECT_TRUE(RoomCode_Placed(n));
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(RoadHunterRoomCodeTest, TheCameraKeepsOffTheBossUnlocksOnceTheBossIsBeatenOrItsUnlockStored) {
    const CValue unlocks = GlobalValue("stage_unlock");
    const CValue bosses = GlobalValue("stage_boss");
    const struct {
        const char* what;
        double beaten, unlock;
        bool noCam;
    } cases[] = {
        {"first visit", 0, 0, false},
        {"unlock 1 stored", 0, 1, true},
        {"boss 2 beaten", 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both entries are written in every pass: without the 0, the third case would still find
        // the unlock stored by the second and could pass for the wrong reason.
        SetBoss(c.beaten);
        SetUnlock1(c.unlock);
        EnterAs(rm::rm_stage_road, 0);
        EXPECT_EQ(Of(20, "noCam") == 1, c.noCam);
        EXPECT_EQ(Of(25, "noCam") == 1, c.noCam);
        EXPECT_EQ(Of(20, "hide"), 1);
        EXPECT_EQ(Of(20, "spawn"), 2);
    }
    // Reached even when a check above fails, because the loop has no ASSERT that would leave the
    // test early.
    SetGlobal("stage_unlock", unlocks);
    SetGlobal("stage_boss", bosses);
}

TEST_F(RoadHunterRoomCodeTest, TheLootRollsDifferInTheirKind) {
    CallSpy spy({"scr_inv_get_drop"});
    EnterAs(rm::rm_stage_road, 0);
    std::vector<std::vector<double>> asked;
    for (const CallSpy::Args& a : spy.Calls("scr_inv_get_drop"))
        asked.push_back({a.at(0).real(), a.at(1).real(), a.at(2).real()});
    // Looks for at least one call with exactly these three arguments; the order of the calls and
    // any others do not matter.
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::vector<double>{1, 2, 0}), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::vector<double>{1, 2, 1}), asked.end());
    EXPECT_EQ(Of(22, "lid"), 1);
    EXPECT_EQ(Of(32, "lid"), 4);
}

TEST_F(RoadHunterRoomCodeTest, TheCodesGiveTheirSettings) {
    // The noCam, hide and spawn of code 20 have no row below, as the camera test covers them.
    EnterAs(rm::rm_stage_road, 1);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } rows[] = {
        {0, "car", 1},          {2, "drawfx", 1},       {3, "tid", 1},           {4, "unlockid", 2},
        {6, "lid", 2},          {7, "unlockid", 4},     {9, "ladderkill", 1},    {15, "ladderkill", 1},
        {16, "myid", 2},        {16, "unlockid", 3},    {16, "elements", 3},     {17, "myid", 3},
        {18, "myid", 1},        {18, "elements", 3},    {19, "car", 1},          {20, "unlockid", 1},
        {21, "unlockid", 3},    {21, "spawn", 1},       {23, "destination", rm::rm_stage_road},
        {24, "lid", 3},         {25, "unlockid", 1},    {27, "unlockid", 3},     {28, "unlockid", 2},
        {29, "unlockid", 4},    {30, "destination", rm::rm_stage_road},          {31, "destination", rm::rm_stage_lab},
        {33, "ladderkill", 1},
    };
    for (const auto& r : rows) EXPECT_EQ(Of(r.n, r.variable), r.value) << "code " << r.n << " " << r.variable;
}

TEST_F(RoadHunterRoomCodeTest, TheRoomRainsWithThunder) {
    // Each global starts at a value other than the expected 128, 0 and 1, so one left untouched
    // would fail.
    SetGlobal("rain", 0);
    SetGlobal("snow", 5);
    SetGlobal("thunder", 0);
    EnterAs(rm::rm_stage_road, 0);
    Run(2);
    EXPECT_EQ(GlobalValue("rain").real(), 128);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
}

}  // namespace
