// The Wildlands room code on the real room: the arrival kept by the room the
// player comes from (none from elsewhere), the light and weather on every
// start, the hard-mode extra, the chests drawn on each entry, and the settings
// the codes give: exits, link groups, loops and anchors, pads, teleporters,
// terminals, chests, texts, pools, crate, platforms and the ladder's block.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room with a chosen previous room and hard mode, then compares what each numbered
// code left on its instance with tables written out here. EnterAs sets the globals and builds the
// room; WildlandsPlaced then gives the live instance of a code, or null once it is removed. Tests
// that expect a removal ask RoomCode_Placed first, while the tables assert a live instance before
// reading it. A code that is renumbered in the room has to be changed in each table that names it.
ZMObjectBase* WildlandsPlaced(int32_t n) { return RoomCode_Instance(n); }

class WildlandsRoomCodeTest : public UtilityTest {
protected:
    // Writes both globals before the room is built, because the room code decides by them which
    // instances stay. Leaving hardmode out means 0, not the value of the entry before.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_wildlands);
    }
};

TEST_F(WildlandsRoomCodeTest, TheArrivalFollowsTheRoomLeftAndNoneStaysFromElsewhere) {
    const struct {
        const char* what;
        int32_t from;
        bool subZero, iceCity;
    } arrivals[] = {
        {"from Sub Zero", rm::rm_stage_ionSonic, true, false},
        {"from Ice City", rm::rm_stage_ionIcity, false, true},
        {"a load", rm::rm_saveslot, false, false},
    };
    // Two separate flags are needed because a load keeps neither arrival. From Sub Zero code 1
    // must live and code 73 be null, from Ice City the other way round, and after a load both are
    // null though both are still placed.
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        ASSERT_TRUE(RoomCode_Placed(1));
        ASSERT_TRUE(RoomCode_Placed(73));
        EXPECT_EQ(WildlandsPlaced(1) != nullptr, a.subZero);
        EXPECT_EQ(WildlandsPlaced(73) != nullptr, a.iceCity);
    }
}

TEST_F(WildlandsRoomCodeTest, EveryStartClearsTheDarknessRainAndSnow) {
    // Set to values other than 0, so that the zeros below can only come from the entry.
    SetGlobal("darkness", 0.7);
    SetGlobal("rain", 64);
    SetGlobal("snow", 64);
    EnterAs(rm::rm_stage_ionSonic);
    for (const char* weather : {"darkness", "rain", "snow"}) EXPECT_DOUBLE_EQ(GlobalValue(weather).real(), 0) << weather;
}

TEST_F(WildlandsRoomCodeTest, TheExtraIsThereFromHardModeOneUp) {
    // Runs both sides of the limit: at 0 the instance of code 69 must be gone, at 1 and 2 it must
    // stand. The room is rebuilt each time, so the removal at 0 doesn't carry over to 1.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        EnterAs(rm::rm_stage_ionSonic, hardmode);
        ASSERT_TRUE(RoomCode_Placed(69));
        EXPECT_EQ(WildlandsPlaced(69) != nullptr, hardmode >= 1) << "hardmode " << hardmode;
    }
}

TEST_F(WildlandsRoomCodeTest, TwoChestsDrawTheirItemOnEachEntry) {
    for (int entry = 0; entry < 2; ++entry) {
        // Made inside the loop and before the entry: the draws happen while the room is built, and
        // the count of 1 is meant for this entry only.
        CallSpy spy({"scr_inv_get_drop_random"});
        EnterAs(rm::rm_stage_ionSonic);
        for (int32_t n : {55, 56}) {
            ZMObjectBase* chest = WildlandsPlaced(n);
            ASSERT_NE(chest, nullptr) << n;
            EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", chest), 1u) << "code " << n << " entry " << entry;
            // The item is random, so only its being above 0 can be asked for.
            EXPECT_GT(Number(chest, "myid"), 0) << n;
        }
    }
}

TEST_F(WildlandsRoomCodeTest, TheTextsAreTheirTextsInTheLanguageSet) {
    EnterAs(rm::rm_stage_ionSonic);
    const struct {
        int32_t n;
        const char* variable;
        double text;
    } texts[] = {{44, "noteText", 76}, {62, "showMsg", 367}};
    for (const auto& t : texts) {
        ZMObjectBase* it = WildlandsPlaced(t.n);
        ASSERT_NE(it, nullptr) << t.n;
        const CValue shown = InstanceValue(it, t.variable);
        ASSERT_TRUE(shown.isString()) << t.n;
        // The expected text is fetched by its number through scr_text at run time, not written
        // here, so the test holds in whichever language is set.
        EXPECT_EQ(std::string(shown.text()), std::string(Call(it, "scr_text", {t.text}).text())) << t.n;
        // Without this, two empty strings would count as a match above.
        EXPECT_FALSE(std::string(shown.text()).empty()) << t.n;
    }
}

TEST_F(WildlandsRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionIcity);
    // One row per variable, so a code with several settings has several rows: code 7 is checked
    // for tarx 592 and again for tary 288. Numbers and room ids alike are held as double and
    // compared exactly.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "drawfx", 1},       {2, "drawfx", 1},       {3, "drawfx", 1},       {4, "destroyable", 5},
        {5, "tid", 1},          {6, "destination", rm::rm_stage_ionSonic},      {7, "tarx", 592},
        {7, "tary", 288},       {8, "tarx", 184},       {8, "tary", 288},       {9, "tarx", 184},
        {9, "tary", 288},       {14, "moveDir", 1},     {14, "moveDist", 96},   {15, "moveDir", -1},
        {15, "moveDist", 96},   {16, "platform", 1},    {17, "platform", 1},    {18, "unlockid", 10},
        {18, "reverse", 1},     {22, "reverse", 0},     {22, "unlockid", 8},    {23, "tid", 3},
        {23, "lvlup", 1},       {24, "tid", 2},         {25, "platform", 1},    {26, "tarx", 1200},
        {26, "tary", 190},      {27, "tarx", 750},      {27, "tary", 640},      {28, "platform", 1},
        {37, "mo_dist_set", 48}, {38, "mo_dist_set", 256}, {39, "mo_dist_set", 48}, {40, "mo_dist_set", 256},
        {41, "ladderkill", 1},  {42, "tid", 4},         {43, "unlockid", 9},    {43, "spawn", 1},
        {45, "tarx", 1111},     {45, "tary", 580},      {48, "myid", 1},        {49, "myid", 4},
        {50, "myid", 2},        {51, "myid", 3},        {57, "lid", 3},         {57, "myid", 39},
        {59, "lid", 4},         {59, "myid", 12},       {60, "lid", 5},         {60, "myid", 46},
        {61, "lid", 6},         {61, "myid", 46},       {55, "lid", 1},         {56, "lid", 2},
        {70, "destination", rm::rm_stage_ionIcity},     {71, "iTerminal", 1},   {83, "lid", 7},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = WildlandsPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The twelve link groups.
    const struct {
        // The group number is the unlockid that all its members must carry. Codes 18, 22 and 43
        // also stand in the settings table with 10, 8 and 9, so moving one of them to another
        // group means changing both tables.
        double group;
        // Lasts as long as the table, because the braces that fill the member directly extend the
        // life of the list's array. A copy of an initializer_list shares that array and doesn't
        // keep it alive.
        std::initializer_list<int32_t> members;
    } groups[] = {
        {1, {19, 20, 63}}, {2, {12, 78}}, {3, {13, 65, 66, 67}}, {4, {47, 48, 49, 50, 51, 53, 68}},
        {5, {52, 54, 58}}, {6, {46, 79, 81}}, {7, {10, 11, 64}}, {8, {21, 22, 62}},
        {9, {43}}, {10, {18, 74, 75, 76, 77}}, {11, {71, 80}}, {12, {72, 82}},
    };
    for (const auto& g : groups)
        for (int32_t n : g.members) {
            ASSERT_NE(WildlandsPlaced(n), nullptr) << n;
            EXPECT_EQ(Number(WildlandsPlaced(n), "unlockid"), g.group) << "code " << n;
        }
    // The blocks that follow the anchors: their first leg.
    const struct {
        int32_t n;
        // Codes 29 to 32 share the distance 160 and cover both directions with move 1 and 2. The
        // other four come in opposite pairs: 33 and 35 run 96 with dir 1 and -1, 36 and 34 run 256
        // with dir 1 and -1.
        double dir, distance, move;
    } legs[] = {{29, 1, 160, 1}, {30, 1, 160, 2}, {31, -1, 160, 1}, {32, -1, 160, 2},
                {33, 1, 96, 1},  {34, -1, 256, 1}, {35, -1, 96, 1},  {36, 1, 256, 1}};
    for (const auto& l : legs) {
        ZMObjectBase* block = WildlandsPlaced(l.n);
        ASSERT_NE(block, nullptr) << l.n;
        EXPECT_EQ(Number(block, "dir"), l.dir) << l.n;
        EXPECT_EQ(Number(block, "mo_dist_max"), l.distance) << l.n;
        EXPECT_EQ(Number(block, "move"), l.move) << l.n;
        EXPECT_EQ(Number(block, "move_path"), 1) << l.n;
    }
}

}  // namespace
