// The Cargo Bay room code on the real room: which arrival each way in keeps, the
// enemies kept by difficulty, the blocks it holds, the loot rolls,
// the darkness switches' weather, the settings by code number, and the room's weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each test enters the Cargo Bay with a chosen previous room and difficulty, then reads the
// instances the room code left, by code number. Some results are there straight after entry, such
// as arrivals, kept drones and settings; the held blocks and the weather are read after some
// frames have run. For the loot, the script calls made during entry are recorded and their
// arguments compared.
class CargoBayRoomCodeTest : public UtilityTest {
protected:
    // Both globals are written before Enter, so the start of the room sees them; writing them
    // afterwards would leave the instances chosen by the values of an earlier entry.
    void EnterAs(int32_t from, double hardmode) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_entrance);
    }
    // Uses EXPECT because an ASSERT cannot return from a function with a result. A missing
    // instance fails here and yields -1, which no caller in this class expects, so the remaining
    // rows are still checked.
    static double Of(int32_t n, const char* name) {
        ZMObjectBase* instance = RoomCode_Instance(n);
        EXPECT_NE(instance, nullptr) << "code " << n;
        return instance ? Number(instance, name) : -1;
    }
};

TEST_F(CargoBayRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the Cybercomplex", CValue(rm::rm_stage_tech), 77},
        {"from the Flooded Lab", CValue(rm::rm_stage_lab), 52},
        {"from another room", CValue(rm::rm_stage_cave), 52},
        {"after a load (a room index as a number)", CValue(static_cast<double>(rm::rm_stage_tech)), 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlobal("stage_prev", c.from);
        Enter(rm::rm_stage_entrance);
        // One of the two must be live and the other gone; a room with no arrival of its own, such
        // as the Storage Hub, falls to 52.
        for (int32_t n : {52, 77}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(CargoBayRoomCodeTest, TheHarderModesKeepTwoDrones) {
    for (double hardmode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "hardmode " << hardmode);
        EnterAs(rm::rm_stage_lab, hardmode);
        // The limit is at 1: with hardmode 0 both codes are gone, with 1 and 2 both are live.
        for (int32_t n : {94, 95}) EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << "code " << n;
    }
}

TEST_F(CargoBayRoomCodeTest, TheHeldBlocksStayWhereTheyArePlaced) {
    EnterAs(rm::rm_stage_lab, 0);
    for (int32_t n : {0, 1, 2}) EXPECT_EQ(Of(n, "move"), 0) << "code " << n;
    // Gives the blocks 60 frames in which they could fall or drift before their heights are
    // compared.
    Run(60);
    for (int32_t n : {3, 20, 23, 42, 100, 117, 131}) {
        // The record gives the height the room data placed the block at, the reference for the
        // check below; it must exist before it is read through.
        const RoomPlacedInstance* held = RoomCode_Record(n);
        ASSERT_NE(held, nullptr) << n;
        EXPECT_EQ(Of(n, "bottom"), 1) << "code " << n;
        // Compared exactly, so even a small drift over the frames run above fails.
        EXPECT_EQ(Get(RoomCode_Instance(n), "y"), held->y) << "code " << n << " stays";
    }
    for (int32_t n : {10, 11, 44}) EXPECT_EQ(Of(n, "water"), 1) << "code " << n;
}

TEST_F(CargoBayRoomCodeTest, TheContainersRollFromTheStageLootLevel) {
    // The spy has to exist before the room is entered, because the rolls of interest are made
    // while the room starts.
    CallSpy spy({"scr_inv_get_drop", "scr_inv_get_drop_random"});
    EnterAs(rm::rm_stage_lab, 0);
    // Read after entry, so that it is the loot level in force in this room rather than one left by
    // an earlier one.
    const double loot = GlobalValue("stage_loot").real();
    int rolls = 0;
    // Counts only rolls with the arguments 1, the stage loot level and 0; calls with other
    // arguments are passed over.
    for (const CallSpy::Args& a : spy.Calls("scr_inv_get_drop"))
        if (a.at(0).real() == 1 && a.at(1).real() == loot && a.at(2).real() == 0) ++rolls;
    // A lower bound, so more rolls with the same arguments do not fail the test.
    EXPECT_GE(rolls, 2);
    EXPECT_GE(spy.Count("scr_inv_get_drop_random"), 1u);
    EXPECT_EQ(Of(90, "lid"), 1);
    EXPECT_EQ(Of(91, "lid"), 8);
    EXPECT_EQ(Of(93, "lid"), 9);
    // The item itself comes from a roll, so only its being a real id above 0 can be checked.
    for (int32_t n : {90, 91, 93}) EXPECT_GT(Of(n, "myid"), 0) << "code " << n;
}

TEST_F(CargoBayRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_lab, 1);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } rows[] = {
        {0, "move", 0},          {3, "bottom", 1},        {9, "bottom", 1},        {12, "bottom", 1},
        {13, "mo_dist_max", 96}, {13, "move", 1},         {14, "mo_dist_max", 64}, {15, "platform", 1},
        {16, "bottom", 1},       {17, "tid", 1},          {21, "tid", 3},          {22, "tnd", 0},
        {22, "rai", 0},          {43, "platform", 1},     {45, "tid", 2},          {53, "mo_dist_max", 48},
        {53, "move", 2},         {53, "platform", 1},     {54, "lid", 3},          {55, "unlockid", 1},
        {56, "lid", 2},          {60, "unlockid", 2},     {61, "unlockid", 2},     {67, "tnd", 1},
        {67, "rai", 64},         {69, "ladderkill", 1},   {69, "bottom", 1},       {70, "unlockid", 4},
        {72, "unlockid", 5},     {73, "unlockid", 5},     {74, "lid", 6},          {75, "lid", 5},
        {76, "lid", 7},          {79, "platform", 1},     {80, "tid", 4},          {81, "destination", rm::rm_stage_tech},
        {82, "destination", rm::rm_stage_lab},            {83, "unlockid", 3},     {83, "spawn", 2},
        {84, "unlockid", 1},     {85, "unlockid", 2},     {86, "unlockid", 3},     {87, "unlockid", 4},
        {88, "unlockid", 5},     {92, "lid", 4},          {92, "myid", 3},         {96, "tnd", 0},
        {97, "rai", 0},          {98, "unlockid", 6},     {99, "unlockid", 6},     {118, "tnd", 0},
        {119, "rai", 0},         {120, "unlockid", 7},    {123, "unlockid", 7},    {124, "unlockid", 7},
        {126, "trigid", 66},     {127, "trigid", 67},     {129, "trigid", 68},     {130, "lid", 10},
        {130, "myid", 3},        {134, "xCutR", 1230},
    };
    for (const auto& r : rows) EXPECT_EQ(Of(r.n, r.variable), r.value) << "code " << r.n << " " << r.variable;
    // These codes have no setting in the table; the test asks only that the start leaves them in
    // the room.
    for (int32_t n : {89, 128, 133}) EXPECT_NE(RoomCode_Instance(n), nullptr) << "code " << n;
}

TEST_F(CargoBayRoomCodeTest, TheRoomThundersWithoutRain) {
    // Each of the three globals starts at a value other than the one expected below, so none can
    // pass by being left alone.
    SetGlobal("rain", 96);
    SetGlobal("snow", 5);
    SetGlobal("thunder", 0);
    EnterAs(rm::rm_stage_lab, 0);
    Run(2);
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

}  // namespace
