// The Sky Plateau room code on the real room: the arrival kept by the side the
// player comes from, the hard-mode and normal-mode sets, the enemy spared to a
// player who keeps dying, the level-up hint, the drawn item, the lamp's radius
// set before its create event, and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter the plateau with a chosen previous room, mode, death count and level, then check
// which instances remain and what the codes wrote into them. All four globals are set before the
// entry, since the codes read them while the room is built. PlateauPlaced gives the instance of a
// code or null, and that null is how a removed member of a set shows itself. The settings test
// also spies on the light script during the entry, because the lamp's radius has to be in place by
// the time its light is made.
ZMObjectBase* PlateauPlaced(int32_t n) { return RoomCode_Instance(n); }

// These codes stand when hardmode is above 0 and are gone at 0; the normal set below does the
// opposite. A code listed in either set must not be read without regard to the mode.
constexpr int32_t kPlateauHardSet[] = {16, 17, 19, 20, 21, 22, 23, 24, 55};
constexpr int32_t kPlateauNormalSet[] = {53, 54, 57, 58, 59, 60, 61, 62};

class SkyPlateauRoomCodeTest : public UtilityTest {
protected:
    // The defaults mean normal mode, no deaths and level 1. At level 1 the hint of code 45 stands,
    // so a test that wants it gone has to pass a higher level.
    void EnterAs(int32_t from, double hardmode = 0, double died = 0, double level = 1) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("player_died", died);
        SetGlobal("player_level", level);
        // Read before the first step: the creators bring the player in and go,
        // and the button sign and the notes rework their settings as they step.
        Enter(rm::rm_stage_ionCloud);
    }
};

TEST_F(SkyPlateauRoomCodeTest, TheArrivalFollowsTheSideThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        bool west, east;
    } arrivals[] = {
        {"from Cloud Gate", rm::rm_stage_ionRun, false, true},
        {"from the Sky Transit", rm::rm_stage_ionLift, true, false},
        {"a load", rm::rm_saveslot, true, false},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(14));
        EXPECT_EQ(PlateauPlaced(0) != nullptr, a.west);
        EXPECT_EQ(PlateauPlaced(14) != nullptr, a.east);
    }
}

TEST_F(SkyPlateauRoomCodeTest, EachModeKeepsItsOwnSetAndTheHistoryDecidesTwoMore) {
    const struct {
        const char* what;
        double hardmode, died, level;
        // A true spared means that the enemy of code 10 still stands. It goes at four deaths in
        // normal mode but not at three, and nine deaths in hard mode 1 leave it there. The hint
        // follows the level alone: it stands at level 1 and is gone at 2 and 5.
        bool spared, hint;
    } cases[] = {
        {"normal, three deaths, level 1", 0, 3, 1, true, true},
        {"normal, four deaths, level 2", 0, 4, 2, false, false},
        {"hard mode 1, nine deaths", 1, 9, 1, true, true},
        {"hard mode 2, level 5", 2, 0, 5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(rm::rm_stage_ionLift, c.hardmode, c.died, c.level);
        // Modes 1 and 2 count alike here, so both keep the hard set and drop the normal one.
        const bool hard = c.hardmode > 0;
        for (int32_t n : kPlateauHardSet) EXPECT_EQ(PlateauPlaced(n) != nullptr, hard) << "code " << n;
        for (int32_t n : kPlateauNormalSet) EXPECT_EQ(PlateauPlaced(n) != nullptr, !hard) << "code " << n;
        EXPECT_EQ(PlateauPlaced(10) != nullptr, c.spared) << "the enemy of code 10";
        EXPECT_EQ(PlateauPlaced(45) != nullptr, c.hint) << "the level-up hint";
        ASSERT_NE(PlateauPlaced(46), nullptr);
        EXPECT_EQ(Number(PlateauPlaced(46), "trigid"), 460);
        // Code 45 is null in the cases without a hint, so its trigid can be read only behind this
        // condition.
        if (c.hint) {
            EXPECT_EQ(Number(PlateauPlaced(45), "trigid"), 459);
        }
        // Code 57 belongs to the normal set and has no instance in the hard modes. Its text is
        // fetched from scr_text by number, so the test keeps no copy of the words.
        if (!hard) {
            EXPECT_EQ(InstanceValue(PlateauPlaced(57), "noteText"), CallScript("scr_text", {503}));
        }
    }
}

TEST_F(SkyPlateauRoomCodeTest, TheDrawnItemIsDrawnAnewOnEveryEntry) {
    // Two kinds and two strengths allow four different pairs. The set keeps each pair once, so its
    // size tells how many different items the entries drew.
    std::set<std::pair<double, double>> seen;
    for (int i = 0; i < 12; ++i) {
        EnterAs(rm::rm_stage_ionLift);
        ZMObjectBase* item = PlateauPlaced(29);
        ASSERT_NE(item, nullptr);
        const double kind = Number(item, "myid"), strength = Number(item, "myStrength");
        EXPECT_TRUE(kind == 29 || kind == 30) << kind;
        EXPECT_TRUE(strength == 1 || strength == 2) << strength;
        // Only the item and its strength are drawn; lid stays 7 on every entry.
        EXPECT_EQ(Number(item, "lid"), 7);
        seen.insert({kind, strength});
    }
    // If the four pairs were equally likely, twelve equal draws would come up about once in four
    // million runs (4 / 4^12), so a failure points to a draw that no longer varies.
    EXPECT_GT(seen.size(), 1u) << "twelve entries drew the same item";
}

TEST_F(SkyPlateauRoomCodeTest, TheCodesGiveTheirSettings) {
    // The starting values differ from the expected ones, 0.5 against 0 and 0 against 128, so both
    // checks show that the entry wrote them.
    SetGlobal("darkness", 0.5);
    SetGlobal("rain", 0);
    // The spy has to exist before the entry, since the lamp makes its light while the room is
    // being created and an earlier call would go unrecorded.
    CallSpy spy({"scr_light_create_ext"});
    EnterAs(rm::rm_stage_ionLift);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 128);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_ionLift}, {9, "destination", rm::rm_stage_ionRun},
        {2, "dir", 1},        {2, "mo_dist_max", 96}, {2, "move", 2},        {3, "dir", -1},
        {3, "mo_dist_max", 96}, {3, "move", 2},     {4, "unlockid", 1},      {6, "unlockid", 1},
        {56, "unlockid", 1},  {5, "lvlReq", 2},     {7, "lid", 2},           {8, "platform", 1},
        {15, "platform", 1},  {28, "platform", 1},  {30, "platform", 1},     {34, "platform", 1},
        {35, "platform", 1},  {11, "moveDist", 0},  {18, "moveDist", 0},     {25, "moveDist", 0},
        {26, "moveDist", 0},  {27, "moveDist", 0},  {42, "moveDist", 0},     {43, "moveDist", 0},
        {44, "moveDist", 0},  {12, "moveDist", 64}, {39, "moveDist", 64},    {39, "moveDir", -1},
        {13, "lid", 1},       {31, "lid", 4},       {31, "myid", 38},        {31, "myStrength", 1},
        {33, "lid", 5},       {36, "tarx", 1920},   {36, "tary", 80},        {37, "tarx", 440},
        {37, "tary", 320},    {38, "lid", 6},       {38, "myid", 64},        {38, "myStrength", 3},
        {41, "unlockid", 1},  {41, "keytype", 5},   {41, "keytype_set", 5},  {41, "kbtype", 9},
        {41, "kbtype_set", 5}, {41, "showHold", 1}, {47, "iExp", 1},         {48, "lid", 8},
        {48, "iKarma", -2},   {48, "sBig", 1},      {49, "lid", 9},          {49, "sBig", 1},
        {49, "iKarma", 3},    {50, "unlockid", 2},  {51, "unlockid", 2},     {52, "unlockid", 2},
    };
    for (const auto& s : settings) {
        ASSERT_NE(PlateauPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(PlateauPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(InstanceValue(PlateauPlaced(32), "noteText"), CallScript("scr_text", {321}));
    // The radius is there before the lamp's create event, which sizes its light by it
    // (radius / 80), and the lamp has no creation code of its own.
    const RoomPlacedInstance* lamp = RoomCode_Record(40);
    // The record is needed for more than this check: its x and y pick the lamp's own call out of
    // the spy's list below.
    ASSERT_NE(lamp, nullptr);
    EXPECT_GE(lamp->preCreateCode, 0);
    int made = 0;
    for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
        // Other lights may use the same script, so calls made for another place are passed over.
        if (a.at(1).real() != lamp->x || a.at(2).real() != lamp->y) continue;
        // The expected 2 corresponds to a radius of 160, as 160 / 80 = 2.
        EXPECT_DOUBLE_EQ(a.at(3).real(), 2);
        ++made;
    }
    // Without this count the loop would pass even if no call matched the lamp's place. Exactly one
    // also rules out a second light made on the same spot.
    EXPECT_EQ(made, 1);
}

}  // namespace
