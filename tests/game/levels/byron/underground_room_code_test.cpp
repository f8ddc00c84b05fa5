// The Underground room code on the real room: exactly one of the three arrivals
// kept by the room the player came from, the dark, dry and quiet room on every
// start, the hard-mode flyers, the chest of the stage's
// loot level, the walker's turn, the two wheelers' loop and the settings every
// other code gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks what the room's codes leave behind once the room is entered. A test writes the globals
// the codes read, enters through EnterFrom, then looks up instances by code number and compares
// their presence or variables with a table held in the test. A null lookup stands for an instance
// that entry did not keep, so the presence tests first assert RoomCode_Placed, which stays true
// for a removed instance and tells it from a number the room does not place. Globals and call
// spies must be in place before entry, because the codes run during it.
ZMObjectBase* UndergroundPlaced(int32_t n) { return RoomCode_Instance(n); }

class UndergroundRoomCodeTest : public UtilityTest {
protected:
    // Writes hardmode even when the caller leaves it out, so a level set by an earlier entry in
    // the same test does not carry over.
    void EnterFrom(int32_t room, double hardmode = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        // Has to come last: the codes read both globals while the room starts.
        Enter(rm::rm_stage_dungeon);
    }
};

TEST_F(UndergroundRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartIsDarkDryAndQuiet) {
    // Code 3 is the fallback. It is expected for the Metal Abyss, for a load and for -1, while 14
    // and 11 each need their own previous room.
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from Heat City", rm::rm_stage_ionByCity, 14},
        {"from the Dusty Ruins", rm::rm_stage_secret, 11},
        {"from the Metal Abyss", rm::rm_stage_pool, 3},
        {"a load", rm::rm_saveslot, 3},
        {"no room", -1, 3},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        // These values differ from the expected 0.7, 0 and 0, so a pass proves that this entry
        // wrote them. They are set again for each arrival because the previous pass left the
        // expected values behind.
        SetGlobal("darkness", 0.2);
        SetGlobal("rain", 64);
        SetGlobal("thunder", 1);
        EnterFrom(a.from);
        for (int32_t n : {3, 11, 14}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // Checks both directions at once: from Heat City, 14 must exist while 3 and 11 must be
            // null.
            EXPECT_EQ(UndergroundPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        // Counts by object instead of by code number, so an arrival placed under a number outside
        // the three would show up too.
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.7);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        EXPECT_EQ(GlobalValue("thunder").real(), 0);
    }
}

TEST_F(UndergroundRoomCodeTest, TheTwoFlyersOfCodes49And50AreThereInHardModeOnly) {
    // Level 2 shows that the rule is a threshold and not a match on 1: the pair is absent at 0 and
    // present at 1 and 2.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterFrom(rm::rm_stage_pool, hardmode);
        for (int32_t n : {49, 50}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(UndergroundPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(UndergroundRoomCodeTest, Code58DrawsItsItemFromTheStagesLootLevel) {
    SetGlobal("stage_loot", 4);
    // Created before entry because the chest's roll happens while the room starts.
    CallSpy spy({"scr_inv_get_drop"});
    EnterFrom(rm::rm_stage_pool);
    // Stops the test here on any other count, since the next line takes element 0 of the recorded
    // calls.
    ASSERT_EQ(spy.Count("scr_inv_get_drop"), 1u);
    const CallSpy::Args& asked = spy.Calls("scr_inv_get_drop")[0];
    EXPECT_EQ(asked.at(0).real(), 1);
    // Compared with the global as it stands after entry, not with the literal 4, so the check does
    // not rely on 4 surviving the room start.
    EXPECT_EQ(asked.at(1).real(), GlobalValue("stage_loot").real()) << "the level as the chest was made";
    EXPECT_EQ(asked.at(2).real(), 0);
    ZMObjectBase* chest = UndergroundPlaced(58);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(Number(chest, "lid"), 7);
    EXPECT_FALSE(InstanceValue(chest, "myid").isUndefined());
}

TEST_F(UndergroundRoomCodeTest, TheWalkerTurns32PxRightOfItsPlaceAndTheWheelersLoopFromOppositeCorners) {
    EnterFrom(rm::rm_stage_pool);
    const RoomPlacedInstance* walker = RoomCode_Record(73);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(UndergroundPlaced(73), nullptr);
    // Measured from the placement record, because the instance's own x can change once it walks. A
    // walker placed at x 500 would need a waypoint of 532.
    EXPECT_EQ(Number(UndergroundPlaced(73), "waypoint_tx"), walker->x + 32);
    // Both rows describe the same 128 by 32 rectangle in the same turning direction. The second
    // starts two corners further on, at (864, 272) instead of (736, 240), which is 160 px along a
    // loop of 320.
    const struct {
        int32_t n;
        double corners[4][2];
    } loops[] = {
        {68, {{736, 240}, {864, 240}, {864, 272}, {736, 272}}},
        {69, {{864, 272}, {736, 272}, {736, 240}, {864, 240}}},
    };
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.n);
        ZMObjectBase* wheeler = UndergroundPlaced(loop.n);
        ASSERT_NE(wheeler, nullptr);
        // Agrees with the last corner index, not with the number of corners: the array below holds
        // 4 entries, 0 to 3.
        EXPECT_EQ(Number(wheeler, "points"), 3);
        const CValue cpo = InstanceValue(wheeler, "cpo");
        ASSERT_TRUE(cpo.isArray());
        // Type and length are asserted before the loop indexes the array.
        ASSERT_EQ(cpo.length(), 4);
        for (int i = 0; i < 4; ++i) {
            // An entry of cpo is itself an array, with x at 0 and y at 1.
            EXPECT_EQ(CValue(CValue(cpo[i])[0]).real(), loop.corners[i][0]) << "corner " << i;
            EXPECT_EQ(CValue(CValue(cpo[i])[1]).real(), loop.corners[i][1]) << "corner " << i;
        }
    }
}

TEST_F(UndergroundRoomCodeTest, TheCodesGiveTheirSettings) {
    // Coming from the Metal Abyss keeps arrival 3, so codes 11 and 14 have no instance here and
    // must stay out of the table.
    EnterFrom(rm::rm_stage_pool, 1);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    // A vector, so that the loops below can add groups of codes that share one variable and value.
    std::vector<Setting> settings = {
        {0, "lid", 1},          {1, "dkn", 0.6},         {2, "tid", 1},          {2, "super", 0},
        {4, "ladderkill", 1},   {5, "tid", 3},           {6, "lid", 9},          {7, "lid", 3},
        {8, "unlockid", 3},     {9, "unlockid", 3},      {10, "drawfx", 1},      {12, "lid", 2},
        {12, "sBig", 1},        {12, "iKarma", -8},      {13, "destroyable", 1}, {16, "platform", 1},
        {16, "bottom", 1},      {17, "water", 1},        {18, "water", 1},       {30, "unlockid", 3},
        {31, "unlockid", 4},    {32, "unlockid", 1},     {32, "myid", 2},        {33, "unlockid", 1},
        {33, "myid", 1},        {34, "unlockid", 1},     {34, "myid", 3},        {41, "spawn", 1},
        {42, "destination", rm::rm_stage_pool},          {43, "destination", rm::rm_stage_ionByCity},
        {44, "destination", rm::rm_stage_secret},        {48, "lid", 8},         {55, "myid", 9},
        {55, "lid", 4},         {56, "myid", 14},        {56, "lid", 5},         {57, "myid", 18},
        {57, "lid", 6},         {62, "tarx", 370},       {62, "tary", 40},       {63, "tarx", 680},
        {63, "tary", 250},      {64, "destroyable", 1},  {74, "lid", 10},        {75, "myid", 72},
        {75, "myStrength", 3},  {75, "lid", 11},         {76, "lid", 12},        {77, "destroyable", 1},
    };
    for (int32_t n : {15, 19, 20, 21, 22, 25, 27}) settings.push_back({n, "platform", 1});
    for (int32_t n : {35, 36, 51}) settings.push_back({n, "unlockid", 1});
    for (int32_t n : {37, 38, 39, 40}) settings.push_back({n, "unlockid", 2});
    for (int32_t n : {45, 46, 47}) settings.push_back({n, "unlockid", 4});
    for (int32_t n : {52, 53, 54}) settings.push_back({n, "unlockid", 5});
    for (int32_t n : {60, 61}) settings.push_back({n, "unlockid", 6});
    for (int32_t n : {65, 66}) settings.push_back({n, "unlockid", 7});
    for (int32_t n : {70, 71, 72}) settings.push_back({n, "unlockid", 8});
    // The moving blocks: direction, leg, axis and the unlock that starts them (0: none).
    const struct {
        int32_t n;
        double dir, distance, move, unlock;
    } movers[] = {
        {23, 1, 64, 2, 0},  {26, 1, 64, 2, 0},  {28, 1, 64, 2, 0},   {29, 1, 64, 2, 0},
        {24, 1, 104, 1, 2}, {59, 1, 104, 1, 2}, {67, -1, 156, 2, 3},
    };
    // Turns one mover into three or four rows. Code 24 gives dir 1, mo_dist_max 104, move 1 and,
    // as its unlock is not 0, unlockid 2.
    for (const auto& m : movers) {
        settings.push_back({m.n, "dir", m.dir});
        settings.push_back({m.n, "mo_dist_max", m.distance});
        settings.push_back({m.n, "move", m.move});
        if (m.unlock != 0) settings.push_back({m.n, "unlockid", m.unlock});
    }
    for (const Setting& s : settings) {
        ZMObjectBase* it = UndergroundPlaced(s.n);
        // Ends the test at the first code without an instance, before its variable is read.
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_DOUBLE_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The four movers whose unlock is 0 in the table above; the loop there adds no unlockid row
    // for them, so their 0 is checked here.
    for (int32_t n : {23, 26, 28, 29})
        EXPECT_EQ(Number(UndergroundPlaced(n), "unlockid"), 0) << "lift " << n << " runs from the start";
}

}  // namespace
