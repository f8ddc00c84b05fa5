// The Storage Hub room code on the real room: which arrival each way in keeps, the
// instances kept by difficulty and those always removed, the scanner by the mode, the
// patrols' far ends, the drawing depths, the settings by code number, and the room's
// weather, skills flag and tutorial step.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests write the globals the room code reads, enter the real room, and then look up its
// placed instances by code number. The globals have to be set before the entry, because the
// filters act on them while the room starts. A number's record outlives its instance:
// RoomCode_Placed still answers true after the code has removed the instance, while
// RoomCode_Instance then gives null. The tests read the two together to tell a filtered instance
// from a wrong number.
class StorageHubRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from, double hardmode) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_cave);
    }
    // A number the room doesn't have would also give a null instance, so the placed check keeps a
    // mistyped number from passing as one that goes.
    static void ExpectKept(const std::vector<int32_t>& numbers, bool kept) {
        for (int32_t n : numbers) {
            EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n << " is placed";
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, kept) << "code " << n << (kept ? " stays" : " goes");
        }
    }
    // A function that returns a value can't use ASSERT, so a missing instance is recorded as a
    // failure and -1 is returned to let the other rows run. A row that expects -1, such as dir of
    // code 52, still fails then through the null check.
    static double Of(int32_t n, const char* name) {
        ZMObjectBase* instance = RoomCode_Instance(n);
        EXPECT_NE(instance, nullptr) << "code " << n;
        return instance ? Number(instance, name) : -1;
    }
    // The text is copied into a string before the temporary script result ends with the statement.
    static std::string Text(int32_t n) { return std::string(CallScript("scr_text", {n}).text()); }
};

// These need hardmode 1 or more, and the next list needs 2 or more. At hardmode 1 these sixteen
// stay and the five of the next list go.
const std::vector<int32_t> kStorageHubLevel1 = {22, 23, 24, 29, 30, 31, 32, 33, 34, 35, 103, 104, 105, 112, 129, 130};
const std::vector<int32_t> kStorageHubLevel2 = {106, 107, 108, 113, 128};

TEST_F(StorageHubRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    const struct {
        const char* what;
        // A CValue holds the room either as its constant or as a double. Both forms of
        // rm_stage_cavehide must keep code 9.
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the Bay Garage", CValue(rm::rm_stage_garage), 5},
        {"from the Sub Valve", CValue(rm::rm_stage_cavehide), 9},
        {"from the Clone Center", CValue(rm::rm_stage_start), 4},
        {"from another room", CValue(rm::rm_stage_road), 4},
        {"after a load (a room index as a number)", CValue(static_cast<double>(rm::rm_stage_cavehide)), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The global is set directly because EnterAs takes an int32_t, which would turn the last
        // row's double back into an integer. Code 4 is also the fallback: rm_stage_road has no
        // arrival of its own here and ends with 4 kept, 5 and 9 gone.
        SetGlobal("stage_prev", c.from);
        Enter(rm::rm_stage_cave);
        for (int32_t n : {4, 5, 9}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(StorageHubRoomCodeTest, TheDifficultyKeepsItsInstancesAndTheScanner) {
    // Value 3 lies above both thresholds and shows that they mean "at least": both lists stay, as
    // they do at 2.
    for (double hardmode : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "hardmode " << hardmode);
        EnterAs(rm::rm_stage_start, hardmode);
        ExpectKept(kStorageHubLevel1, hardmode >= 1);
        ExpectKept(kStorageHubLevel2, hardmode >= 2);
        ExpectKept({7, 63, 115}, false);
        ExpectKept({13, 14, 16, 17, 18, 19, 20, 21, 133, 141}, true);
        // Only normal mode gives 18; hardmode 1, 2 and 3 all give 19, while lid and pickupTuto
        // stay the same.
        EXPECT_EQ(Of(94, "myid"), hardmode > 0 ? 19 : 18);
        EXPECT_EQ(Of(94, "lid"), 2);
        EXPECT_EQ(Of(94, "pickupTuto"), 33);
    }
}

TEST_F(StorageHubRoomCodeTest, ThePatrolsRunFromWhereTheyStand) {
    // Hardmode 2 is needed here, since 106, 107 and 108 are removed below it, and 103 and 104 at
    // 0.
    EnterAs(rm::rm_stage_start, 2);
    for (int32_t n : {102, 103, 104, 106, 107, 108, 127}) {
        const RoomPlacedInstance* record = RoomCode_Record(n);
        ASSERT_NE(record, nullptr) << n;
        // The far end is measured from the placed x in the room's record, not from a fixed
        // coordinate. A patrol placed at x 200 would turn at 248, or at 264 for code 127.
        EXPECT_EQ(Of(n, "waypoint_tx"), record->x + (n == 127 ? 64 : 48)) << "code " << n;
    }
}

TEST_F(StorageHubRoomCodeTest, TheDecorationsAreDrawnNearer) {
    EnterAs(rm::rm_stage_start, 0);
    // Code 141 is a screen and the room's plain console keeps its object's depth.
    EXPECT_EQ(Get(RoomCode_Instance(25), "depth"), Get(RoomCode_Instance(141), "depth") - 100);
    // The reference depth comes from a live console that none of the four codes touches, so the
    // test doesn't depend on the object's depth number. The walk goes through the object's own
    // instance list; if every console were coded, the pointer would stay null and the assertion
    // below would stop the test.
    ZMObjectBase* console = nullptr;
    const CObject* record = Object_GetByIndex(obj::o_deko_computer);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next) {
        bool coded = false;
        for (int32_t n : {121, 122, 123, 124}) coded = coded || node->instance == RoomCode_Instance(n);
        if (!coded) console = node->instance;
    }
    ASSERT_NE(console, nullptr);
    // A smaller depth is drawn nearer the viewer, so one less puts these consoles just in front of
    // the plain one.
    for (int32_t n : {121, 122, 123, 124}) EXPECT_EQ(Get(RoomCode_Instance(n), "depth"), Get(console, "depth") - 1) << n;
    for (int32_t n : {119, 120, 125, 126}) EXPECT_EQ(Get(RoomCode_Instance(n), "image_index"), 0) << n;
}

TEST_F(StorageHubRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_start, 2);
    // A code that sets several variables has a row for each: 51 is checked for mo_dist_max 120,
    // move 2 and platform 1. Destinations are compared as room indexes.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } rows[] = {
        {0, "drawfx", 1},         {0, "move", 1},           {1, "drawfx", 1},        {3, "move", 1},
        {6, "trigid", 39},        {8, "trigid", 6},         {15, "trigid", 30},      {12, "bottom", 1},
        {26, "unlockid", 6},      {27, "unlockid", 4},      {28, "unlockid", 5},     {37, "bottom", 1},
        {38, "water", 1},         {46, "water", 1},         {47, "platform", 1},     {47, "bottom", 1},
        {49, "platform", 1},      {50, "mo_dist_max", 64},  {50, "move", 1},         {51, "mo_dist_max", 120},
        {51, "move", 2},          {51, "platform", 1},      {52, "dir", -1},         {52, "mo_dist_max", 192},
        {53, "platform", 1},      {54, "dir", 1},           {55, "mo_dist_max", 128}, {56, "dir", 1},
        {57, "mo_dist_max", 64},  {58, "dir", 1},           {62, "platform", 1},     {64, "bottom", 1},
        {65, "unlockid", 1},      {68, "unlockid", 2},      {69, "unlockid", 1},     {70, "unlockid", 3},
        {71, "lid", 8},           {72, "lid", 3},           {73, "lid", 9},          {74, "tid", 3},
        {75, "tid", 1},           {76, "tid", 2},           {77, "tid", 4},          {78, "lid", 1},
        {79, "destination", rm::rm_stage_garage},           {80, "unlockid", 1},     {81, "unlockid", 3},
        {82, "unlockid", 6},      {83, "unlockid", 2},      {84, "myid", 2},         {85, "myid", 3},
        {86, "myid", 1},          {86, "unlockid", 4},      {87, "tier", 1},         {87, "myid", 1},
        {89, "myid", 3},          {89, "unlockid", 5},      {90, "lid", 6},          {90, "myid", 7},
        {91, "myid", 10},         {92, "lid", 4},           {93, "myid", 47},        {95, "lid", 7},
        {96, "lid", 11},          {97, "myid", 14},         {98, "lid", 13},         {99, "lid", 14},
        {109, "tarx", 360},       {109, "tary", 280},       {110, "tarx", 55},       {110, "tary", 580},
        {111, "destination", rm::rm_stage_cavehide},        {116, "num", 1},         {117, "num", 2},
        {118, "num", 3},          {131, "tier", 1},         {132, "destination", rm::rm_stage_start},
        {134, "bottom", 1},       {140, "bottom", 1},       {101, "sprite", 381},
    };
    for (const auto& r : rows) EXPECT_EQ(Of(r.n, r.variable), r.value) << "code " << r.n << " " << r.variable;
    // The expected note is fetched through scr_text at run time, so rewording the text doesn't
    // break the test; only the text number matters.
    EXPECT_EQ(std::string(InstanceValue(RoomCode_Instance(100), "noteText").text()), Text(81));
    EXPECT_EQ(std::string(InstanceValue(RoomCode_Instance(114), "noteText").text()), Text(82));
}

TEST_F(StorageHubRoomCodeTest, TheRoomSetsItsWeatherAndMovesTheTutorialLineOn) {
    // The controller's Create clears the tutorial line in every room, so the room always moves it to 5.
    for (const auto& [before, after] : {std::pair{0.0, 5.0}, std::pair{4.0, 5.0}, std::pair{7.0, 5.0}}) {
        SCOPED_TRACE(testing::Message() << "tutoline " << before);
        SetGlobal("tutoline", before);
        // Each of these globals starts at a value other than the expected one, so a room that left
        // it alone would fail. They are set again on every pass because the previous entry has
        // already changed them.
        SetGlobal("player_skills", 0);
        SetGlobal("thunder", 1);
        SetGlobal("snow", 5);
        SetGlobal("rain", 0);
        EnterAs(rm::rm_stage_start, 0);
        // The values are read after two steps, so they must still hold once the room is running.
        Run(2);
        EXPECT_EQ(GlobalValue("tutoline").real(), after);
        EXPECT_EQ(GlobalValue("player_skills").real(), 1);
        EXPECT_EQ(GlobalValue("rain").real(), 96);
        EXPECT_EQ(GlobalValue("thunder").real(), 0);
        EXPECT_EQ(GlobalValue("snow").real(), 0);
    }
}

}  // namespace
