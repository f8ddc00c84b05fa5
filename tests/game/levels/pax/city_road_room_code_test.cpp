// The City Road room code on the real room: which arrival each way in keeps, the
// enemies kept by difficulty, the item by the mode, the scanner kept only for a player
// without one who has not seen its hint, the spawners' enemy, the hidden fading exits,
// the settings by code number, and the room's weather.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests prepare the globals the room's start depends on, enter the City Road and read the
// surviving instances by code number. Besides the previous room and the difficulty, the tutorial
// flags and the inventory decide what stays, so they too must be written before entry. The scanner
// test saves those two and puts them back at its end. Weather is read two frames after entry.
class CityRoadRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from, double hardmode) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_road);
    }
    // A missing instance is reported here and gives -1 instead of a read through null. No expected
    // value in this class is -1, so the comparison at the caller fails too and the loop goes on to
    // the next row.
    static double Of(int32_t n, const char* name) {
        ZMObjectBase* instance = RoomCode_Instance(n);
        EXPECT_NE(instance, nullptr) << "code " << n;
        return instance ? Number(instance, name) : -1;
    }
    // Sets entry 33 of the tutorial flags and the item in the scanner slot.
    static void SetScanner(double hintDone, double item) {
        // Only entry 33 changes; the other tutorial flags keep what they held.
        CValue tutorial = GlobalValue("stage_tutorial");
        tutorial[33] = hintDone;
        SetGlobal("stage_tutorial", tutorial);
        CValue inventory = GlobalValue("invdata");
        // The slot is put back into the inventory and the inventory into its global, so the new
        // item arrives whether or not reading an entry gives a copy. Slot 5 holds the scanner and
        // its element 2 the item id, with 0 for none.
        CValue slot = inventory[5];
        slot[2] = item;
        inventory[5] = slot;
        SetGlobal("invdata", inventory);
    }
};

TEST_F(CityRoadRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the Road Hunter", CValue(rm::rm_stage_roboss), 64},
        {"from the Bay Garage", CValue(rm::rm_stage_garage), 6},
        {"from another room", CValue(rm::rm_stage_cave), 6},
        {"after a load (a room index as a number)", CValue(static_cast<double>(rm::rm_stage_roboss)), 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlobal("stage_prev", c.from);
        Enter(rm::rm_stage_road);
        // From the Road Hunter 64 must be live and 6 gone; from anywhere else in the table it is
        // the reverse.
        for (int32_t n : {6, 64}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(CityRoadRoomCodeTest, TheDifficultyKeepsItsEnemiesAndChoosesTheItem) {
    // Runs one step past the last limit, to 3, to show that the limits are minimums and not exact
    // matches.
    for (double hardmode : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "hardmode " << hardmode);
        EnterAs(rm::rm_stage_garage, hardmode);
        // Two groups with different limits: at hardmode 1 these four are live while 59 and 61 are
        // still gone, and from 2 on all six are live.
        for (int32_t n : {5, 9, 57, 58}) EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << "code " << n;
        for (int32_t n : {59, 61}) EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 2) << "code " << n;
        EXPECT_EQ(Of(37, "lid"), 5);
        // The item changes once, between 0 and 1: hardmode 0 gives 1, while 1, 2 and 3 all give
        // 48.
        EXPECT_EQ(Of(37, "myid"), hardmode > 0 ? 48 : 1);
        EXPECT_EQ(Of(8, "ienemy"), obj::o_enemy_v1);
        // Code 9 is one of the instances removed at hardmode 0, where reading its enemy would fail
        // for lack of an instance.
        if (hardmode >= 1) {
            EXPECT_EQ(Of(9, "ienemy"), obj::o_enemy_v1);
        }
    }
}

TEST_F(CityRoadRoomCodeTest, TheScannerLiesOnTheRoadOnlyForAPlayerWithoutOne) {
    // Kept aside because SetScanner overwrites parts of both globals; they are written back after
    // the last case.
    const CValue tutorial = GlobalValue("stage_tutorial");
    const CValue inventory = GlobalValue("invdata");
    const struct {
        const char* what;
        // Both must be 0 for the pickup to stay. The two rows with an item show that any scanner
        // mod counts, 18 as well as the 17 that the pickup itself gives.
        double hintDone, item;
        bool kept;
    } cases[] = {
        {"no scanner, hint not seen", 0, 0, true},
        {"the new game's scanner equipped", 0, 17, false},
        {"another scanner mod equipped", 0, 18, false},
        {"the hint already seen", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the entry, since the pickup is kept or removed as the room starts.
        SetScanner(c.hintDone, c.item);
        EnterAs(rm::rm_stage_garage, 0);
        ASSERT_TRUE(RoomCode_Placed(54));
        ZMObjectBase* pickup = RoomCode_Instance(54);
        EXPECT_EQ(pickup != nullptr, c.kept);
        // The settings can be read only in the case that keeps the pickup; in the others the null
        // pointer is the expected result.
        if (pickup != nullptr) {
            EXPECT_EQ(Number(pickup, "lid"), 9);
            // The same item id as in the case of the new game's scanner, so the pickup gives back
            // exactly that one.
            EXPECT_EQ(Number(pickup, "myid"), 17);
            // Names the same tutorial entry that SetScanner writes, which ties the pickup to the
            // hint that removes it.
            EXPECT_EQ(Number(pickup, "pickupTuto"), 33);
        }
    }
    SetGlobal("stage_tutorial", tutorial);
    SetGlobal("invdata", inventory);
}

TEST_F(CityRoadRoomCodeTest, TheCodesGiveTheirSettings) {
    // Code 37 is left out of the rows because its myid depends on the difficulty; the difficulty
    // test checks it.
    EnterAs(rm::rm_stage_garage, 2);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } rows[] = {
        {0, "drawfx", 1},        {1, "tid", 1},           {2, "platform", 1},      {2, "bottom", 1},
        {3, "tid", 2},           {4, "dontmove", 1},      {7, "tid", 3},           {10, "tid", 4},
        {11, "destination", rm::rm_stage_garage},         {12, "lid", 1},          {13, "double", 1},
        {14, "destination", rm::rm_stage_roboss},         {15, "unlockid", 3},     {16, "unlockid", 2},
        {17, "myid", 1},         {17, "unlockid", 1},     {17, "elements", 4},     {18, "myid", 2},
        {19, "myid", 4},         {20, "myid", 3},         {21, "myid", 2},         {21, "unlockid", 3},
        {21, "tier", 1},         {21, "elements", 4},     {22, "myid", 4},         {23, "myid", 3},
        {24, "myid", 1},         {24, "tier", 1},         {25, "unlockid", 1},     {26, "unlockid", 2},
        {28, "unlockid", 1},     {31, "unlockid", 2},     {33, "unlockid", 1},     {34, "unlockid", 2},
        {35, "unlockid", 1},     {36, "lid", 2},          {36, "myid", 20},        {38, "ladderkill", 1},
        {39, "unlockid", 3},     {40, "unlockid", 4},     {41, "unlockid", 4},     {42, "trigid", 6},
        {43, "num", 2},          {44, "num", 1},          {45, "num", 4},          {46, "num", 3},
        {47, "unlockid", 5},     {48, "ladderkill", 1},   {49, "unlockid", 5},     {49, "spawn", 2},
        {50, "lid", 8},          {51, "tier", 1},         {52, "tier", 1},         {53, "trigid", 46},
        {55, "lid", 10},         {55, "myid", 7},         {56, "lid", 11},         {60, "ladderkill", 1},
        {62, "unlockid", 3},     {62, "noCam", 1},        {63, "unlockid", 4},     {63, "noCam", 1},
        {65, "destination", rm::rm_stage_garage},         {66, "lid", 4},          {66, "myid", 13},
        {67, "lid", 3},          {67, "myid", 11},        {68, "lid", 6},          {69, "lid", 7},
        {69, "myid", 1},         {70, "destination", rm::rm_stage_roboss},         {71, "unlockid", 2},
        {72, "spawn", 1},
    };
    for (const auto& r : rows) EXPECT_EQ(Of(r.n, r.variable), r.value) << "code " << r.n << " " << r.variable;
    // The fading exits start hidden (a step of fading in at most); the plain exits keep their objects' alpha.
    EXPECT_LT(Get(RoomCode_Instance(65), "image_alpha"), 0.05);
    EXPECT_LT(Get(RoomCode_Instance(70), "image_alpha"), 0.05);
    // The table gives 11 the same destination as 65, and 14 the same as 70, so each neighbouring
    // room has one plain and one hidden exit.
    EXPECT_EQ(Get(RoomCode_Instance(11), "image_alpha"), 1);
    EXPECT_EQ(Get(RoomCode_Instance(14), "image_alpha"), 1);
}

TEST_F(CityRoadRoomCodeTest, TheRoomRainsWithThunder) {
    // All three globals start away from their expected values, so the room itself must bring the
    // rain and thunder and clear the snow.
    SetGlobal("rain", 0);
    SetGlobal("snow", 5);
    SetGlobal("thunder", 0);
    EnterAs(rm::rm_stage_garage, 0);
    Run(2);
    EXPECT_EQ(GlobalValue("rain").real(), 144);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
}

}  // namespace
