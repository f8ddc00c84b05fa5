// The Sentinel Hub room code on the real room: one arrival kept by the room the
// player comes from, the guards of the harder modes against the normal-mode
// platform, and the settings the codes give (exits, the two puzzles, links,
// teleporter targets, the guardian, the cryochamber note, the pick-ups).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter the hall from a chosen room and mode and compare what stands there with tables
// keyed by code number. EnterAs has to set stage_prev and hardmode before it enters, because the
// room's codes decide by them which instances stay. SentinelHubPlaced then answers with the
// instance or null, and RoomCode_Placed tells a dropped instance from a code the room does not
// hold. The settings are read in normal mode, which is what EnterAs uses when no mode is given.
ZMObjectBase* SentinelHubPlaced(int32_t n) { return RoomCode_Instance(n); }

class SentinelHubRoomCodeTest : public UtilityTest {
protected:
    // hardmode is written even when the caller leaves it out, so a test that follows the mode loop
    // does not run in that loop's last mode.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionFloor);
    }
};

TEST_F(SentinelHubRoomCodeTest, TheArrivalsFollowTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        // Two flags are needed instead of one kept code, because neither arrival may stay: from
        // Ion Drain both code 0 and code 1 are gone.
        bool west, east;
    } cases[] = {
        {"from Northbridge", rm::rm_stage_ionShortcut, false, true},
        {"from Ion Drain", rm::rm_stage_ionFall, false, false},
        {"from Wind Valley", rm::rm_stage_ionSchlucht, true, false},
        {"a load", rm::rm_saveslot, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        // Both codes must belong to the room before a null instance can count as a dropped
        // arrival.
        ASSERT_TRUE(RoomCode_Placed(0) && RoomCode_Placed(1));
        EXPECT_EQ(SentinelHubPlaced(0) != nullptr, c.west);
        EXPECT_EQ(SentinelHubPlaced(1) != nullptr, c.east);
    }
}

TEST_F(SentinelHubRoomCodeTest, TheGuardsOfTheHarderModesReplaceTheNormalModePlatform) {
    // Modes 1 and 2 must give the same result, so the guards depend on hardmode being at least 1,
    // not on its exact value.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionSchlucht, hardmode);
        for (int32_t n : {4, 37, 38, 39, 40, 41, 42}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(SentinelHubPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
        // Code 76 runs the other way round: it stands at hardmode 0 and is gone at 1 and 2, so the
        // platform and the guards never stand together.
        ASSERT_TRUE(RoomCode_Placed(76));
        EXPECT_EQ(SentinelHubPlaced(76) != nullptr, hardmode == 0);
    }
}

TEST_F(SentinelHubRoomCodeTest, TheCodesGiveTheirSettings) {
    // This entry is in normal mode, so codes 4 and 37 to 42 are absent. The tables below leave
    // them out, since their null checks would end the test.
    EnterAs(rm::rm_stage_ionShortcut);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        // Codes 8 to 11 and codes 32 to 35 each use the myid values 1 to 4 once, in a different
        // order. Swapping two of them changes a puzzle, so each is checked on its own.
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "destination", rm::rm_stage_ionSchlucht}, {3, "destination", rm::rm_stage_ionShortcut},
        {5, "lid", 1}, {15, "lid", 6}, {50, "lid", 3}, {51, "lid", 4}, {75, "lid", 7},
        {6, "ladderkill", 1}, {7, "ladderkill", 1}, {45, "ladderkill", 1}, {64, "ladderkill", 1},
        {8, "myid", 4}, {9, "myid", 1}, {10, "myid", 3}, {11, "myid", 2},
        {12, "tarx", 1150}, {12, "tary", 280}, {13, "tarx", 550}, {13, "tary", 230},
        {46, "tarx", 760}, {46, "tary", 100}, {47, "tarx", 550}, {47, "tary", 230},
        {14, "platform", 1}, {36, "platform", 1},
        {16, "noCam", 1}, {19, "noCam", 1}, {17, "noCam", 1}, {55, "noCam", 1},
        {32, "myid", 1}, {33, "myid", 4}, {34, "myid", 2}, {35, "myid", 3},
        {43, "lid", 2}, {43, "iKarma", -1}, {43, "sBig", 1}, {77, "lid", 2}, {77, "iKarma", 1}, {77, "sBig", 1},
        {44, "spawn", 3}, {63, "spawn", 5}, {49, "ladderkill", 1}, {58, "lockid", 8},
        {70, "moveDist", 128}, {72, "onOff", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(SentinelHubPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(SentinelHubPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The links group the codes.
    const struct {
        int32_t link;
        // An initializer_list only refers to its numbers. Here the lists are initialised in braces
        // as members of links, so the arrays behind them live as long as links and the loop below
        // can still read them.
        std::initializer_list<int32_t> codes;
    } links[] = {
        {1, {8, 9, 10, 11, 18, 56}},
        {2, {16, 19, 59, 62, 65, 66, 67, 68, 69, 71, 73}},
        {3, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 60, 61}},
        {4, {32, 33, 34, 35, 63, 74}},
        {5, {44, 48, 49}},
        {6, {52}},
        {7, {54, 57}},
        {8, {20, 53}},
        {9, {17, 55}},
    };
    // Each row unfolds into one check per code: the row for link 7 expects unlockid 7 on code 54
    // and again on code 57.
    for (const auto& l : links)
        for (int32_t n : l.codes) {
            ASSERT_NE(SentinelHubPlaced(n), nullptr) << n;
            EXPECT_EQ(Number(SentinelHubPlaced(n), "unlockid"), l.link) << "code " << n;
        }
    // No null check is needed here, because the row for link 4 above has already asserted that
    // these four instances exist.
    for (int32_t n : {32, 33, 34, 35}) {
        EXPECT_EQ(Number(SentinelHubPlaced(n), "failUnlock"), 3) << n;
        EXPECT_EQ(Number(SentinelHubPlaced(n), "tier"), 1) << n;
    }
    // Both ends count, so this covers the six codes 78, 79, 80, 81, 82 and 83.
    for (int32_t n = 78; n <= 83; ++n) {
        ASSERT_NE(SentinelHubPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(SentinelHubPlaced(n), "tier"), 1) << n;
    }
}

TEST_F(SentinelHubRoomCodeTest, TheGuardianAndTheNoteGetTheirTalkAndTexts) {
    EnterAs(rm::rm_stage_ionSchlucht);
    ZMObjectBase* guardian = SentinelHubPlaced(52);
    ASSERT_NE(guardian, nullptr);
    const struct {
        const char* variable;
        double value;
    } talk[] = {{"unlockid", 6}, {"lid", 5},     {"hAdd", 16},          {"dialogFirst", 353}, {"dialogSecond", 356},
                {"rewardFromDialog", 1}, {"charId", 11}, {"iKilledUnlock", 6}, {"killSprite", spr::spr_38}};
    // The guardian carries 6 twice, as its own unlockid and as iKilledUnlock, so a change to its
    // link number concerns both rows.
    for (const auto& t : talk) EXPECT_EQ(Number(guardian, t.variable), t.value) << t.variable;
    ZMObjectBase* note = SentinelHubPlaced(74);
    ASSERT_NE(note, nullptr);
    // Building a std::string makes EXPECT_EQ compare the characters, whatever string form text()
    // returns.
    EXPECT_EQ(std::string(InstanceValue(note, "noteText").text()), "Cryochamber Active - Exit West Locked");
    EXPECT_EQ(std::string(InstanceValue(note, "unlockText").text()), "Cryochamber Offline - Exit West Unlocked");
}

}  // namespace
