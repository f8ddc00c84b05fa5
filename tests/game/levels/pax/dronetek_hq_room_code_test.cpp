// The Dronetek HQ room code on the real room: the two fight flags cleared on
// every start with the stage's other flags kept, the home run ended for a new
// game only, the enemies each difficulty keeps, and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each test starts the real room through EnterHq, then reads back globals or the instances that
// the room's numbered codes belong to. Progress travels through the stage_unlock global, whose row
// at this index holds the stage's flags: SetHqFlags fills the row before a start and HqFlag reads
// it afterwards. Any global that a start reacts to has to be set before EnterHq. The difficulty
// and settings checks are tables in which code numbers pick the instances.
constexpr int32_t kDronetekHqStage = 40;

class DronetekHqRoomCodeTest : public UtilityTest {
protected:
    // Enters from the Energy Hub and stops before the first step.
    void EnterHq(double hardmode = 0) {
        SetGlobal("stage_prev", rm::rm_stage_bossroom);
        // Written on every entry, so the mode of an earlier pass in a loop never carries over into
        // the next one.
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_emperor);
    }
    static void SetHqFlags(std::initializer_list<double> flags) {
        CValue unlock = GlobalValue("stage_unlock");
        // The whole row is replaced, so flags beyond the given list read 0: {1, 1, 1, 1, 1} sets
        // entries 0 to 4 and leaves 5 to 15 at 0.
        CValue row = CallBuiltin("array_create", {16, 0});
        int32_t i = 0;
        for (double f : flags) row[i++] = f;
        // The row goes back into the outer array and the array back into the global, so the write
        // does not depend on GlobalValue sharing its storage.
        unlock[kDronetekHqStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
    static double HqFlag(int32_t i) {
        const CValue row = GlobalValue("stage_unlock")[kDronetekHqStage];
        return row[i].real();
    }
};

TEST_F(DronetekHqRoomCodeTest, EveryStartClearsTheFightFlagsAndANewGameEndsTheHomeRun) {
    // With allNew set, a running home run ends (1 becomes 0) and one that is off stays off;
    // without allNew it keeps its 1.
    const struct {
        double allNew, homerunBefore, homerunAfter;
    } cases[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "allNew " << c.allNew << " homerun " << c.homerunBefore);
        // Refilled on each pass because the start before it cleared flags 1 and 2. With all five
        // at 1, a 0 read later must come from the room.
        SetHqFlags({1, 1, 1, 1, 1});
        SetGlobal("allNew", c.allNew);
        SetGlobal("homerun", c.homerunBefore);
        SetGlobal("rain", 50);
        EnterHq();
        EXPECT_EQ(HqFlag(0), 1);
        EXPECT_EQ(HqFlag(1), 0);
        EXPECT_EQ(HqFlag(2), 0);
        EXPECT_EQ(HqFlag(3), 1);
        EXPECT_EQ(HqFlag(4), 1);
        EXPECT_EQ(GlobalValue("homerun").real(), c.homerunAfter);
        // 0.2 has no exact binary form, hence the tolerance; the whole numbers around it are
        // compared exactly.
        EXPECT_NEAR(GlobalValue("darkness").real(), 0.2, 1e-9);
        EXPECT_EQ(GlobalValue("rain").real(), 0);
        EXPECT_EQ(GlobalValue("snow").real(), 0);
    }
}

TEST_F(DronetekHqRoomCodeTest, EachDifficultyKeepsItsEnemies) {
    // Codes 83 and 84 stay in mode 2 only, 88 and 89 in modes 0 and 1, and 99 from mode 1 up, so
    // mode 1 is where 88, 89 and 99 meet.
    const struct {
        double hardmode;
        std::vector<int32_t> kept, removed;
    } cases[] = {
        {0, {88, 89}, {83, 84, 99}},
        {1, {88, 89, 99}, {83, 84}},
        {2, {83, 84, 99}, {88, 89}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hard mode " << c.hardmode);
        EnterHq(c.hardmode);
        for (int32_t n : c.kept) EXPECT_NE(RoomCode_Instance(n), nullptr) << "code " << n;
        for (int32_t n : c.removed) {
            // A number the room does not place would give a null instance too; this check makes
            // the null below mean that the instance was removed.
            EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n), nullptr) << "code " << n;
        }
    }
}

TEST_F(DronetekHqRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterHq();
    std::vector<int32_t> flag3 = {5, 93, 94, 103, 104, 6, 24, 95};
    // Eight codes are named above and 43 to 61 add nineteen, which makes the 27 asserted below.
    for (int32_t n = 43; n <= 61; ++n) flag3.push_back(n);
    std::vector<int32_t> dormant;
    // 9 to 41 are 33 numbers; leaving out 24, 31 and 35 to 38, which have rows of their own in the
    // table, gives 27.
    for (int32_t n = 9; n <= 41; ++n)
        if (n != 24 && n != 31 && (n < 35 || n > 38)) dormant.push_back(n);
    ASSERT_EQ(flag3.size(), 27u);
    ASSERT_EQ(dormant.size(), 27u);
    // A code with several settings stands in several rows: 95 has unlockid 3 through flag3, trigid
    // 64 and character 0.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0}, "destination", rm::rm_stage_bossroom},
        {{1, 2, 3, 85, 86, 4, 7, 8}, "platform", 1},
        {{4, 7, 8}, "unlockid", 2},
        {flag3, "unlockid", 3},
        {{6, 24}, "playerpass", 1},
        {dormant, "deko", 1},
        {{31}, "tid", 3},
        {{35}, "tid", 4},
        {{35}, "lvlup", 1},
        {{36}, "tid", 1},
        {{36}, "super", 1},
        {{37, 74, 103, 104}, "noCam", 1},
        {{37, 38, 72}, "unlockid", 4},
        {{62, 65, 66, 67, 90, 71}, "unlockid", 6},
        {{63}, "xdis", -48},
        {{63}, "ydis", 48},
        {{64}, "xdis", 48},
        {{64, 87}, "ydis", -48},
        {{87}, "xdis", 160},
        {{68, 82, 108, 109}, "unlockid", 7},
        {{69}, "tarx", 550},
        {{69}, "tary", 580},
        {{82, 108, 109}, "tarx", 200},
        {{82, 108, 109}, "tary", 70},
        {{70}, "hidden", 1},
        {{71}, "trigid", 58},
        {{95}, "trigid", 64},
        {{98}, "trigid", 69},
        {{71, 98}, "character", 1},
        {{95}, "character", 0},
        {{73, 74, 75, 76, 77}, "unlockid", 8},
        {{78}, "lid", 2},
        {{78}, "myid", 49},
        {{79, 107}, "unlockid", 11},
        {{80, 105}, "unlockid", 9},
        {{81, 106}, "unlockid", 10},
        {{91}, "num", 1},
        {{92}, "num", 2},
        {{96}, "iExchange", 1},
        {{96}, "iRarity", 4},
        {{96}, "object", 41},
        {{97}, "lid1", 6},
        {{97}, "lid2", 7},
        {{97}, "lid3", 8},
        {{97}, "lid4", 9},
        {{97}, "object", 46},
        {{100}, "unlockid", 12},
        {{110}, "lid", 1},
        {{110}, "sBig", 1},
        {{101}, "lid", 3},
        {{102}, "lid", 4},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // Stops the test here, because the next line reads a variable from the instance.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    const RoomPlacedInstance* walker = RoomCode_Record(42);
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(RoomCode_Instance(42), nullptr);
    // The target is relative to the placement, so it is worked out from the room's record: a
    // walker placed at x 500 would have to aim for 628.
    EXPECT_EQ(Number(RoomCode_Instance(42), "waypoint_tx"), walker->x + 128);
}

}  // namespace
