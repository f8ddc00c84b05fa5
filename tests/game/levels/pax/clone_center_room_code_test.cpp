// The Clone Center room code on the real room: which arrival each way in keeps, the
// instances kept by difficulty and homerun mode and those always removed, the homerun
// replacement, the mode's note and item, the Dead End trigger, the loot rolls, the
// settings by code number and the room's rain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter the Clone Center with a chosen previous room, difficulty and homerun mode, then
// compare the instances left by the start with lists and tables of code numbers. A test may enter
// the room several times, so the entry helper writes all three choices each time. Loot is checked
// through a spy on the drop script, since the rolled items vary. Globals that would change later
// rooms, such as homerun, the visited stages and the platform flag, are put back.
constexpr int32_t kHomerunObject = 367;

class CloneCenterRoomCodeTest : public UtilityTest {
protected:
    // A test names only the field it is about: {.hardmode = 2} leaves the previous room at
    // rm_stats and homerun at 0.
    struct Entry {
        int32_t from = rm::rm_stats;
        double hardmode = 0;
        double homerun = 0;
    };
    // Writes every field, defaults included, so a second entry in one test does not inherit the
    // mode of the first.
    void EnterAs(const Entry& e) {
        SetGlobal("stage_prev", e.from);
        SetGlobal("hardmode", e.hardmode);
        SetGlobal("homerun", e.homerun);
        Enter(rm::rm_stage_start);
    }
    // Done here rather than at the end of a test, so homerun is switched off even when an ASSERT
    // ends the test early. It runs before the base class's own clean-up.
    void TearDown() override {
        SetGlobal("homerun", 0);
        UtilityTest::TearDown();
    }
    // Checks first that the room holds each code, as a wrong number would otherwise pass as
    // removed.
    static void ExpectKept(const std::vector<int32_t>& numbers, bool kept) {
        for (int32_t n : numbers) {
            EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n << " is placed";
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, kept) << "code " << n << (kept ? " stays" : " goes");
        }
    }
    // Expected texts come from the game's own text script, so the tests name text numbers and not
    // wordings.
    static std::string Text(int32_t n) { return std::string(CallScript("scr_text", {n}).text()); }
    // A missing note gives a marker with its number, such as (no note 118), so the comparison
    // fails with a readable message instead of reading through null.
    static std::string Note(int32_t n) {
        ZMObjectBase* note = RoomCode_Instance(n);
        return note ? std::string(InstanceValue(note, "noteText").text()) : std::string("(no note ") + std::to_string(n) + ")";
    }
};

// Live from difficulty 1 upwards, so these stay at difficulty 2 together with the next list.
const std::vector<int32_t> kLevel1 = {20, 28, 29, 31, 32, 33, 34};
// Live at difficulty 2 but not yet at 1.
const std::vector<int32_t> kLevel2 = {19, 27, 30, 35, 36};
const std::vector<int32_t> kHomerunOnly = {23, 24, 25, 104, 120};
// Gone in each of the modes tried below, homerun included; the numbers skip 13, which stays in all
// of them.
const std::vector<int32_t> kAlwaysRemoved = {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 98, 154, 156, 158};

TEST_F(CloneCenterRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the Storage Hub", CValue(rm::rm_stage_cave), 2},
        {"from the Flux Booster", CValue(rm::rm_stage_starthide), 3},
        {"from another room", CValue(rm::rm_stage_ionBiomes), 143},
        {"after a load (a room index as a number)", CValue(static_cast<double>(rm::rm_stage_cave)), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlobal("stage_prev", c.from);
        Enter(rm::rm_stage_start);
        // Three arrivals compete here: 2 and 3 belong to one room each, and 143 takes a player
        // coming from elsewhere.
        for (int32_t n : {2, 3, 143}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(CloneCenterRoomCodeTest, TheModesKeepTheirInstances) {
    const struct {
        const char* what;
        Entry entry;
        // Each flag says whether the list of that name must be live; difficulty 2 sets both level
        // flags because the lists add up.
        bool level1, level2, homerun;
    } cases[] = {
        {"normal mode", {.hardmode = 0}, false, false, false},
        {"difficulty 1", {.hardmode = 1}, true, false, false},
        {"difficulty 2", {.hardmode = 2}, true, true, false},
        {"homerun", {.homerun = 1}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.entry);
        ExpectKept(kLevel1, c.level1);
        ExpectKept(kLevel2, c.level2);
        ExpectKept(kHomerunOnly, c.homerun);
        ExpectKept(kAlwaysRemoved, false);
        // These stay in all four modes although their numbers lie among those of the removed and
        // mode-bound codes, which would catch a list that is off by one.
        ExpectKept({13, 21, 22, 26}, true);
        // The reverse of the homerun list: this one is live in the three other modes and goes in
        // homerun, where another object takes its place.
        ExpectKept({103}, !c.homerun);
    }
}

TEST_F(CloneCenterRoomCodeTest, InHomerunModeCode103IsReplacedAtItsPlace) {
    EnterAs({});
    ZMObjectBase* placed = RoomCode_Instance(103);
    ASSERT_NE(placed, nullptr);
    // Copied out as a number now, because code 103 and its instance are gone after the homerun
    // entry below.
    const double depth = Get(placed, "depth");
    // With none present in the normal mode, the one found later can only come from the homerun
    // start.
    EXPECT_EQ(Live(kHomerunObject), 0);
    EnterAs({.homerun = 1});
    EXPECT_EQ(RoomCode_Instance(103), nullptr);
    // Exactly one must exist, so that FirstInstance below is sure to return the replacement.
    ASSERT_EQ(Live(kHomerunObject), 1);
    ZMObjectBase* replacement = FirstInstance(kHomerunObject);
    // The record of the placed code is still there although its instance is gone, and supplies the
    // position the replacement must take over.
    const RoomPlacedInstance* record = RoomCode_Record(103);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Get(replacement, "x"), record->x);
    EXPECT_EQ(Get(replacement, "y"), record->y);
    EXPECT_EQ(Get(replacement, "depth"), depth);
}

TEST_F(CloneCenterRoomCodeTest, TheNoteAndTheItemFollowTheDifficulty) {
    // 0 and 3 both reach the last branch below, so the normal mode and a difficulty above 2 expect
    // the same note.
    for (double hardmode : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "hardmode " << hardmode);
        EnterAs({.hardmode = hardmode});
        const std::string note = Note(118);
        if (hardmode == 1) {
            EXPECT_EQ(note, Text(87));
        } else if (hardmode == 2) {
            // Difficulty 2 has two possible notes, and either one is accepted.
            EXPECT_TRUE(note == Text(88) || note == Text(89)) << note;
        } else {
            EXPECT_EQ(note, Text(80));
        }
        ASSERT_NE(RoomCode_Instance(132), nullptr);
        // The item goes up with the difficulty: 0 gives 3, 1 gives 4 and 2 gives 5. At 3 only the
        // lid is checked.
        if (hardmode <= 2) {
            EXPECT_EQ(Number(RoomCode_Instance(132), "myid"), 3 + hardmode);
        }
        EXPECT_EQ(Number(RoomCode_Instance(132), "lid"), 7);
    }
    // These three notes are read once, from the last entry of the loop, at hardmode 3.
    EXPECT_EQ(Note(117), Text(335));
    EXPECT_EQ(Note(119), Text(240));
    EXPECT_EQ(Note(142), Text(364));
}

TEST_F(CloneCenterRoomCodeTest, TheDeadEndTriggerGoesOnceDeadEndIsVisited) {
    EnterAs({});
    // The trigger must be there before the flag is set; otherwise its absence later would prove
    // nothing.
    ASSERT_NE(RoomCode_Instance(147), nullptr);
    EXPECT_EQ(Number(RoomCode_Instance(147), "trigid"), 363);
    EXPECT_EQ(Number(RoomCode_Instance(147), "unlockid"), 11);
    CValue visited = GlobalValue("stage_visited");
    // Entry 2 is the visited flag the trigger depends on. The room has to be entered again
    // afterwards, as the trigger is kept or removed at the start.
    visited[2] = 1;
    SetGlobal("stage_visited", visited);
    EnterAs({});
    EXPECT_TRUE(RoomCode_Placed(147));
    EXPECT_EQ(RoomCode_Instance(147), nullptr);
    // Cleared again so that later tests find the trigger in the room.
    visited[2] = 0;
    SetGlobal("stage_visited", visited);
}

TEST_F(CloneCenterRoomCodeTest, TheLootRollsAskForTheirQualities) {
    // Set up before entry, because the drops are rolled while the room starts.
    CallSpy spy({"scr_inv_get_drop"});
    EnterAs({});
    // Each call becomes a list of its three arguments, so that a single find compares all three at
    // once.
    std::vector<std::vector<double>> asked;
    for (const CallSpy::Args& a : spy.Calls("scr_inv_get_drop"))
        asked.push_back({a.at(0).real(), a.at(1).real(), a.at(2).real()});
    // Some call must have asked for 0, 1, 0 and another for 1, 1, 0; their order and any further
    // calls do not matter.
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::vector<double>{0, 1, 0}), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::vector<double>{1, 1, 0}), asked.end());
    EXPECT_EQ(Number(RoomCode_Instance(137), "lid"), 16);
    EXPECT_EQ(Number(RoomCode_Instance(138), "lid"), 2);
    // Which item was rolled is left open; only a result above 0 is required.
    for (int32_t n : {137, 138}) EXPECT_GT(Number(RoomCode_Instance(n), "myid"), 0) << n;
    // The start may give either of two strengths, so both are accepted and the value is printed on
    // failure.
    const double strength = Number(RoomCode_Instance(135), "myStrength");
    EXPECT_TRUE(strength == 2 || strength == 3) << strength;
}

TEST_F(CloneCenterRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs({.hardmode = 2});
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } rows[] = {
        {0, "move", 1},          {1, "unlockid", 8},       {1, "unlockup", -72},     {37, "unlockid", 9},
        {38, "ladderkill", 1},   {42, "ladderkill", 1},    {43, "wait", 1},          {43, "mo_dist_max", 64},
        {43, "dir", -1},         {44, "water", 1},         {46, "mo_dist_max", 96},  {46, "move", 2},
        {47, "mo_dist_max", 168}, {48, "dir", 1},          {50, "platform", 1},      {54, "mo_dist_max", 112},
        {54, "dir", 1},          {66, "dir", 1},           {67, "platform", 1},      {68, "destination", rm::rm_stage_starthide},
        {69, "unlockid", 2},     {70, "unlockid", 5},      {72, "unlockid", 6},      {77, "unlockid", 9},
        {78, "lid", 8},          {81, "tid", 2},           {82, "tid", 1},           {83, "tid", 4},
        {84, "tid", 3},          {89, "lid", 13},          {91, "tarx", 1350},       {91, "tary", 800},
        {92, "tarx", 1318},      {92, "tary", 330},        {93, "destination", rm::rm_stage_cave},
        {95, "unlockid", 8},     {95, "reverse", 0},       {99, "spawn", 8},         {99, "unlockid", 10},
        {100, "spawn", 2},       {101, "spawn", 10},       {101, "unlockid", 3},     {105, "type", 0},
        {106, "type", 2},        {108, "type", 1},         {116, "type", 2},         {121, "tid", 3},
        {122, "unlockid_disable", 5}, {123, "unlockid", 9}, {128, "unlockid", 4},    {129, "autospawn", 1},
        {130, "lid", 9},         {131, "lid", 18},         {134, "myid", 7},         {135, "lid", 14},
        {135, "myid", 70},       {136, "myid", 14},        {140, "myid", 13},        {141, "destination", rm::rm_stage_ionBiomes},
        {141, "myid", 1},        {141, "iKeyReq", 1},      {144, "tarx", 1270},      {144, "tary", 128},
        {145, "tarx", 1350},     {145, "tary", 528},       {146, "isRed", 0},        {146, "iKeyReq", 1},
        {148, "ladderkill", 1},  {149, "unlockid", 6},     {153, "ladderkill", 1},   {157, "keytype", 3},
        {157, "kbtype", 6},      {157, "unlockid", 2},     {162, "unlockid", 4},     {163, "trigid", 26},
    };
    for (const auto& r : rows) {
        ZMObjectBase* instance = RoomCode_Instance(r.n);
        // Stops at a missing instance. A fallback value of -1 would not do here, since code 43
        // expects dir to be -1.
        ASSERT_NE(instance, nullptr) << "code " << r.n;
        EXPECT_EQ(Number(instance, r.variable), r.value) << "code " << r.n << " " << r.variable;
    }
}

TEST_F(CloneCenterRoomCodeTest, TheRoomRainsByThePlatformFlag) {
    // The flag alone decides the amount: 0 gives 64 and 1 gives 56.
    for (const auto& [switchOs, rain] : {std::pair{0, 64}, std::pair{1, 56}}) {
        SetGlobal("switch_os", switchOs);
        // Thunder and snow are set again on each pass, since the entry before has already brought
        // them to 0.
        SetGlobal("thunder", 1);
        SetGlobal("snow", 5);
        EnterAs({});
        Run(2);
        EXPECT_EQ(GlobalValue("rain").real(), rain) << switchOs;
        EXPECT_EQ(GlobalValue("thunder").real(), 0);
        EXPECT_EQ(GlobalValue("snow").real(), 0);
    }
    // Put back to 0 because the loop ends with the flag at 1, which would change the rain in later
    // tests.
    SetGlobal("switch_os", 0);
}

}  // namespace
