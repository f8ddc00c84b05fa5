// The Flooded Lab room code on the real room: one arrival kept by the room the
// player came from, the enemies each difficulty keeps, the marker removed on
// every start, the hint picked by flag 5, the cleared weather, and the settings
// every code gives (water, teleporters, links, spawners, platforms, loot, trader,
// note, exits).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The Flooded Lab's stage number.
constexpr int32_t kFloodedLabStage = 9;

// Enters the lab with a chosen previous room, difficulty and number of steps, and can set one flag
// of the stage's saved progress. SetFlag5 has to run before EnterFrom, because the hint is picked
// as the room starts.
class FloodedLabRoomCodeTest : public UtilityTest {
protected:
    // With frames at 0 the instances are seen just as the room codes left them; the default of 2
    // lets them act first, which already replaces the note's desk and makes the water's background
    // copy.
    void EnterFrom(const CValue& from, double hardmode = 0, int frames = 2) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_lab);
        Run(frames);
    }
    static void SetFlag5(const CValue& value) {
        CValue unlock = GlobalValue("stage_unlock");
        // Index 9 exists only in an array of at least 10 entries. Otherwise an empty value is
        // used, which becomes the row once entry 5 is written; an existing row keeps its other
        // flags.
        CValue row = unlock.isArray() && unlock.length() > kFloodedLabStage ? CValue(unlock[kFloodedLabStage]) : CValue();
        row[5] = value;
        unlock[kFloodedLabStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(FloodedLabRoomCodeTest, ExactlyOneArrivalStaysForEachWayIn) {
    // Code 4 is kept for the Road Hunter and also for the Clone Center, a room with no arrival of
    // its own here. The row with a double passes the Entrance as a plain number, and it must pick
    // 93 just as the room constant does.
    const struct {
        const char* what;
        CValue from;
        int32_t kept;
    } cases[] = {
        {"from the virtual world", rm::rm_stage_vr, 11},
        {"from the Gene Pools", rm::rm_stage_lift, 47},
        {"from the Entrance", rm::rm_stage_entrance, 93},
        {"from Production", rm::rm_stage_industrial, 94},
        {"from the Road Hunter", rm::rm_stage_roboss, 4},
        {"a load after the Entrance (a room index)", double(rm::rm_stage_entrance), 93},
        {"from the world map's teleport (Clone Center)", rm::rm_stage_start, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No step is run, so the arrivals are read before they can bring the player in and go.
        EnterFrom(c.from, 0, 0);
        for (int32_t n : {4, 11, 47, 93, 94}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            // All five arrivals are compared in each case, so a second one left behind fails just
            // as a missing one does.
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(FloodedLabRoomCodeTest, EachDifficultyKeepsItsInstances) {
    // These fourteen stay from mode 1 up, while 106 needs mode 2 and 39 stays in mode 0 only. Mode
    // 1 therefore has the whole list but neither 106 nor 39.
    const std::vector<int32_t> level1 = {29, 30, 45, 49, 53, 54, 84, 85, 86, 87, 88, 105, 107, 108};
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        SetGlobal("homerun", 1);  // no instance here is for the homerun mode
        EnterFrom(rm::rm_stage_roboss, hardmode, 0);
        for (int32_t n : level1) {
            // Shows that the room places the code at all, so that a null instance in mode 0 means
            // removal and not a wrong number.
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << "code " << n;
        }
        ASSERT_TRUE(RoomCode_Placed(106));
        EXPECT_EQ(RoomCode_Instance(106) != nullptr, hardmode >= 2) << "code 106";
        ASSERT_TRUE(RoomCode_Placed(39));
        EXPECT_EQ(RoomCode_Instance(39) != nullptr, hardmode == 0) << "code 39";
        ASSERT_TRUE(RoomCode_Placed(117));
        EXPECT_EQ(RoomCode_Instance(117), nullptr) << "code 117 is removed on every start";
    }
}

TEST_F(FloodedLabRoomCodeTest, TheHintFollowsFlagFive) {
    // Only a flag of exactly 1 picks hint 22. The row with 2 tells this apart from a check for any
    // nonzero value, which would give 22 there as well.
    const struct {
        CValue flag;
        double trigid;
    } cases[] = {{CValue(1), 22}, {CValue(0), 21}, {CValue(2), 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.real());
        SetFlag5(c.flag);
        EnterFrom(rm::rm_stage_roboss, 0, 0);
        ZMObjectBase* hint = RoomCode_Instance(8);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(Number(hint, "trigid"), c.trigid);
    }
}

TEST_F(FloodedLabRoomCodeTest, TheRoomClearsRainAndSnow) {
    // Both start above 0, so the zeros read below cannot simply be values left from before the
    // start.
    SetGlobal("rain", 64);
    SetGlobal("snow", 12);
    EnterFrom(rm::rm_stage_roboss);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

TEST_F(FloodedLabRoomCodeTest, TheCodesGiveTheirSettings) {
    // Read before the first step: the water and the note act on theirs in their first draw.
    EnterFrom(rm::rm_stage_roboss, 2, 0);
    // Each row holds one variable, its value and the codes that share it, and a code may return in
    // other rows: 102 has lid 6 and myid 14, 118 has lid 10 and sBig 1. Codes with the same
    // unlockid form one link, such as 2, 74, 113 and 114 on 1.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0}, "bg", 1},
        {{0, 83}, "unlockid", 4},
        {{0}, "unlockup", -80},
        {{1}, "tarx", 184},
        {{1}, "tary", 32},
        {{64}, "tarx", 186},
        {{64}, "tary", 50},
        {{63, 90}, "tarx", 1168},
        {{63, 90}, "tary", 80},
        {{91}, "tarx", 1020},
        {{91}, "tary", 300},
        {{7, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 41, 119},
         "platform",
         1},
        {{40}, "dir", 1},
        {{40}, "mo_dist_max", 96},
        {{40}, "bottom", 1},
        {{40}, "move", 2},
        {{42, 48, 61, 62}, "ladderkill", 1},
        {{2, 74, 113, 114}, "unlockid", 1},
        {{3, 73}, "unlockid", 2},
        {{69}, "unlockid", 3},
        {{9, 10, 89}, "unlockid", 5},
        {{46, 75}, "unlockid", 6},
        {{79, 80, 81, 82, 109, 110, 111, 112}, "unlockid", 7},
        {{50, 51, 70, 95}, "unlockid", 8},
        {{52, 77}, "unlockid", 9},
        {{58, 76}, "unlockid", 10},
        {{59, 60, 71, 78}, "unlockid", 11},
        {{72}, "unlockid", 12},
        {{69, 70, 72}, "spawn", 1},
        {{71}, "spawn", 6},
        {{80}, "myid", 1},
        {{81}, "myid", 2},
        {{79}, "myid", 3},
        {{44}, "tid", 1},
        {{38}, "tid", 2},
        {{13}, "tid", 3},
        {{55}, "tid", 4},
        {{12}, "lid", 1},
        {{100}, "lid", 2},
        {{99, 104}, "lid", 3},
        {{101}, "lid", 4},
        {{43}, "lid", 5},
        {{102}, "lid", 6},
        {{57}, "lid", 7},
        {{56}, "lid", 8},
        {{103}, "lid", 9},
        {{118}, "lid", 10},
        {{102}, "myid", 14},
        {{118}, "sBig", 1},
        {{96, 97, 98}, "trigid", 47},
        {{115}, "object", 16},
        {{115}, "lid1", 10},
        {{115}, "lid2", 11},
        {{115}, "lid3", 12},
        {{115}, "lid4", 13},
        {{65}, "destination", rm::rm_stage_roboss},
        {{66}, "destination", rm::rm_stage_industrial},
        {{67}, "destination", rm::rm_stage_entrance},
        {{68}, "destination", rm::rm_stage_lift},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // Ends the test at a missing instance, before Number would read from it.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // The rolled loot holds an item.
    for (int32_t n : {99, 100, 101, 103, 104}) {
        ZMObjectBase* item = RoomCode_Instance(n);
        ASSERT_NE(item, nullptr) << "code " << n;
        // The item is rolled, so no exact number can be expected, only one above 0. Code 102 is
        // not in this loop because its myid is fixed at 14 in the table.
        EXPECT_GT(Number(item, "myid"), 0) << "code " << n;
    }
    // The desk is still there because no step has run; after two steps it is gone, as the next
    // test checks.
    ZMObjectBase* note = RoomCode_Instance(116);
    ASSERT_NE(note, nullptr);
    // Compared with what the text script returns for entry 96, so a change to the wording itself
    // does not break the test.
    EXPECT_EQ(InstanceValue(note, "noteText"), CallScript("scr_text", {96}));
}

TEST_F(FloodedLabRoomCodeTest, TheWaterGetsItsBackgroundCopyAndTheNoteItsWorkstation) {
    EnterFrom(rm::rm_stage_roboss, 0, 2);
    ZMObjectBase* water = RoomCode_Instance(0);
    ASSERT_NE(water, nullptr);
    // The table test finds bg at 1 before the first step. Here, two steps later, it has dropped to
    // 0, so later steps do not make another copy.
    EXPECT_EQ(Number(water, "bg"), 0) << "the copy is made once";
    // myBg holds an instance id, not a pointer, so the copy has to be looked up.
    ZMObjectBase* copy = Instance_Find(InstanceValue(water, "myBg").toInt());
    ASSERT_NE(copy, nullptr) << "no background copy";
    EXPECT_EQ(Get(copy, "object_index"), 413);
    // Larger depths are drawn first, which puts the copy behind the instances with a smaller
    // depth.
    EXPECT_EQ(Get(copy, "depth"), 20000);
    // The desk has turned into a workstation at its place, holding the log.
    EXPECT_EQ(RoomCode_Instance(116), nullptr);
    ZMObjectBase* office = FirstInstance(obj::o_stage_office);
    ASSERT_NE(office, nullptr);
    // The placement record outlives the desk's instance, so it can still tell where the desk
    // stood.
    EXPECT_EQ(Get(office, "x"), RoomCode_Record(116)->x);
    EXPECT_EQ(InstanceValue(office, "noteText"), CallScript("scr_text", {96}));
}

}  // namespace
