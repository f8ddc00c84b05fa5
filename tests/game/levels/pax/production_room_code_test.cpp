// The Production room code on the real room: the instances kept by the way in, the
// hard-mode instances, the loot rolls and their kinds, the shortcut's pop-up, the
// teleporters' ring, the settings by code number, and the room's weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room with chosen globals and reads back what its code left on the numbered
// instances, in the globals and, for loot, in the recorded calls of a script. EnterAs writes the
// way in and the difficulty before the room is entered, and Of reads one variable of an instance
// by its code number. The first test sets stage_prev by itself, because it also has to pass the
// room as a double.
class ProductionRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from, double hardmode) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_industrial);
    }
    // An ASSERT cannot be used in a function that returns a value, so a missing instance is
    // recorded by EXPECT_NE and read as -1. No expected value here is -1, so the caller's
    // comparison fails too, and the test goes on.
    static double Of(int32_t n, const char* name) {
        ZMObjectBase* instance = RoomCode_Instance(n);
        EXPECT_NE(instance, nullptr) << "code " << n;
        return instance ? Number(instance, name) : -1;
    }
};

TEST_F(ProductionRoomCodeTest, TheWayInFromTheSubDockKeepsItsOwnInstances) {
    const struct {
        const char* what;
        CValue from;
        bool fromSubDock;
    } cases[] = {
        {"from the Sub Dock", CValue(rm::rm_stage_underwater), true},
        {"from the Flooded Lab", CValue(rm::rm_stage_lab), false},
        {"from another room", CValue(rm::rm_stage_cave), false},
        {"after a load (a room index as a number)", CValue(static_cast<double>(rm::rm_stage_underwater)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlobal("stage_prev", c.from);
        Enter(rm::rm_stage_industrial);
        // In each case some of these codes must give null; being placed shows that null means
        // removed, not a wrong number.
        for (int32_t n : {1, 60, 76}) ASSERT_TRUE(RoomCode_Placed(n)) << n;
        EXPECT_EQ(RoomCode_Instance(1) != nullptr, !c.fromSubDock);
        EXPECT_EQ(RoomCode_Instance(76) != nullptr, !c.fromSubDock);
        EXPECT_EQ(RoomCode_Instance(60) != nullptr, c.fromSubDock);
    }
}

TEST_F(ProductionRoomCodeTest, TheHarderModesKeepTwoInstances) {
    for (double hardmode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "hardmode " << hardmode);
        EnterAs(rm::rm_stage_lab, hardmode);
        for (int32_t n : {6, 54}) EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << "code " << n;
        // At hardmode 0 code 54 is gone, and Of would report that as a failure.
        if (hardmode >= 1) {
            EXPECT_EQ(Of(54, "unlockid"), 1);
        }
    }
}

TEST_F(ProductionRoomCodeTest, TheItemsRollFromTheStageLootLevel) {
    // The spy must exist before the room is entered, since the rolls are made during entry.
    CallSpy spy({"scr_inv_get_drop"});
    EnterAs(rm::rm_stage_lab, 0);
    const double loot = GlobalValue("stage_loot").real();
    std::vector<double> kinds;
    for (const CallSpy::Args& a : spy.Calls("scr_inv_get_drop")) {
        // Keeps the kind of a roll whose first argument is 1 and whose level is the stage's own.
        // If stage_loot were 3, a call (1, 3, 2) would add 2 and a call (1, 2, 0) would be passed
        // over.
        if (a.at(0).real() != 1 || a.at(1).real() != loot) continue;
        kinds.push_back(a.at(2).real());
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 2.0), 1) << "one roll of gear";
    // This is a lower bound, so further rolls of kind 0 do no harm, while a second roll of kind 2
    // fails the line above.
    EXPECT_GE(std::count(kinds.begin(), kinds.end(), 0.0), 3) << "three rolls of items";
    const struct {
        int32_t n;
        double lid;
    } items[] = {{44, 5}, {46, 11}, {47, 7}, {48, 8}};
    for (const auto& i : items) EXPECT_EQ(Of(i.n, "lid"), i.lid) << "code " << i.n;
    EXPECT_EQ(Of(45, "myid"), 15);
    EXPECT_EQ(Of(45, "lid"), 6);
}

TEST_F(ProductionRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_lab, 1);
    // A row holds one variable, so code 25 takes four: dir, platform, move and mo_dist_max. Code
    // 60 has no row, because entering from rm_stage_lab removes it.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } rows[] = {
        {0, "tid", 1},           {2, "lid", 2},           {3, "lid", 4},           {4, "lid", 3},
        {7, "drawfx", 1},        {8, "lid", 1},           {9, "tid", 2},           {10, "tid", 3},
        {11, "tid", 4},          {12, "lid", 10},         {13, "lid", 9},          {14, "unlockid", 6},
        {14, "spawn", 2},        {15, "bottom", 1},       {21, "bottom", 1},       {22, "platform", 1},
        {24, "bottom", 1},       {25, "dir", 1},          {25, "platform", 1},     {25, "move", 1},
        {25, "mo_dist_max", 360}, {26, "mo_dist_max", 360}, {29, "bottom", 1},     {30, "platform", 1},
        {31, "ladderkill", 1},   {32, "ladderkill", 1},   {33, "destination", rm::rm_stage_lab},
        {34, "destination", rm::rm_stage_underwater},     {35, "tarx", 1192},      {35, "tary", 616},
        {36, "tarx", 304},       {36, "tary", 40},        {37, "tarx", 1248},      {37, "tary", 512},
        {38, "unlockid", 3},     {38, "spawn", 7},        {39, "unlockid", 4},     {40, "unlockid", 5},
        {41, "unlockid", 2},     {42, "unlockid", 1},     {43, "unlockid", 2},     {49, "unlockid", 3},
        {49, "noCam", 1},        {50, "unlockid", 4},     {51, "unlockid", 5},     {52, "unlockid", 2},
        {53, "unlockid", 1},     {55, "unlockid", 1},     {56, "ladderkill", 1},   {57, "ladderkill", 1},
        {58, "platform", 1},     {59, "bottom", 1},       {61, "spawn", 1},        {62, "playerpass", 1},
        {62, "unlockid", 3},     {62, "noCam", 1},        {65, "playerpass", 1},   {66, "noCam", 1},
        {66, "unlockid", 1},     {67, "ladderkill", 1},   {68, "bottom", 1},       {74, "bottom", 1},
        {75, "onOff", 1},
    };
    for (const auto& r : rows) EXPECT_EQ(Of(r.n, r.variable), r.value) << "code " << r.n << " " << r.variable;
    // Both sides are copied into std::string so that characters are compared, not pointers.
    EXPECT_EQ(std::string(InstanceValue(RoomCode_Instance(14), "showMsg").text()),
              std::string(CallScript("scr_text", {367}).text()));
    EXPECT_TRUE(RoomCode_Placed(5));
}

TEST_F(ProductionRoomCodeTest, TheRoomSetsItsRainAndClearsTheSnow) {
    // Both start away from the expected 40 and 0, so an entry that left them alone would fail.
    SetGlobal("rain", 0);
    SetGlobal("snow", 5);
    EnterAs(rm::rm_stage_lab, 0);
    Run(2);
    EXPECT_EQ(GlobalValue("rain").real(), 40);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

}  // namespace
