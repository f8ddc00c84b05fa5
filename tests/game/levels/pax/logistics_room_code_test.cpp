// The Logistics room code on the real room: the arrival kept unless the player
// comes from the Cybercomplex, the instances each difficulty keeps, the patrols
// computed from the enemies' own places, the cleared weather, and the settings
// every code gives (moving blocks, flags, terminals, teleporters, laser mines,
// loot, trader, note, mirror).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Starts Logistics with a chosen previous room and difficulty and checks which instances stay and
// what values their codes give them. The helper sets the globals, enters and runs some frames; the
// tests then fetch instances by code number. Tests about filtering and patrols run 0 frames to see
// the state right after the start, while the weather and settings tests read it after the default
// 2 frames. The large table is checked in hard mode 2, where the most instances are kept.
class LogisticsRoomCodeTest : public UtilityTest {
protected:
    // The previous room and the difficulty must be in place before Enter, since the instances are
    // already filtered when it returns. Tests that need this first state pass 0 for frames.
    void EnterFrom(const CValue& from, double hardmode, int frames = 2) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_platforms);
        Run(frames);
    }
};

TEST_F(LogisticsRoomCodeTest, TheArrivalAndTheHarderModesKeepTheirInstances) {
    // Each of these codes needs hard mode 1 or higher. Code 105 is not among them because it needs
    // hard mode 2, and it gets its own check at the end of each case.
    const std::vector<int32_t> level1 = {86, 94, 98, 99, 103, 104, 106, 107, 108, 111, 112, 113};
    // Arrival and difficulty are told apart by mixing them. Coming from the Cybercomplex removes
    // code 3 in normal mode and in hard mode 1, while the hard mode 1 instances appear in the
    // second of these cases whatever the arrival is. The plain double must count as the same room
    // as the constant.
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        bool arrival, level1, level2;
    } cases[] = {
        {"from Cryo Research, normal mode", rm::rm_stage_production, 0, true, false, false},
        {"from the Cybercomplex, normal mode", rm::rm_stage_tech, 0, false, false, false},
        {"a load after the Cybercomplex (a room index)", double(rm::rm_stage_tech), 1, false, true, false},
        {"from Cryo Research, hard mode 1", rm::rm_stage_production, 1, true, true, false},
        {"from Cryo Research, hard mode 2", rm::rm_stage_production, 2, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterFrom(c.from, c.hardmode, 0);
        // Being placed is asserted apart from being alive, so that a wrong code number cannot pass
        // as an instance the room removed.
        ASSERT_TRUE(RoomCode_Placed(3));
        EXPECT_EQ(RoomCode_Instance(3) != nullptr, c.arrival) << "code 3";
        for (int32_t n : level1) {
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.level1) << "code " << n;
        }
        ASSERT_TRUE(RoomCode_Placed(105));
        EXPECT_EQ(RoomCode_Instance(105) != nullptr, c.level2) << "code 105";
    }
}

TEST_F(LogisticsRoomCodeTest, TheSettingsBeforeAHardModeFilterStillRun) {
    // Hard mode 1 is the lowest mode in which the three lasers and enemy 98 exist. In normal mode
    // there would be no instance to read the values from.
    EnterFrom(rm::rm_stage_production, 1, 0);
    // An unlockid of 0 in this table means that the variable is not checked, not that 0 is
    // expected. So 86 and 94 are compared by their two distances alone, and 103 also by its
    // unlockid 3.
    const struct {
        int32_t n;
        double xdis, ydis, unlockid;
    } lasers[] = {{86, 48, 48, 0}, {94, 112, 96, 0}, {103, -96, 72, 3}};
    for (const auto& l : lasers) {
        ZMObjectBase* laser = RoomCode_Instance(l.n);
        ASSERT_NE(laser, nullptr) << l.n;
        EXPECT_EQ(Number(laser, "xdis"), l.xdis) << l.n;
        EXPECT_EQ(Number(laser, "ydis"), l.ydis) << l.n;
        if (l.unlockid) { EXPECT_EQ(Number(laser, "unlockid"), l.unlockid) << l.n; }
    }
    // The patrols end at the enemy's own place plus 64 and plus 112.
    for (const auto& [n, d] : {std::pair{98, 64}, {101, 112}}) {
        // Enemy 98 is kept from hard mode 1 on, while 101 is not in that list, so the pair covers
        // a filtered and an unfiltered code. Placed at x 200, they would have waypoint_tx 264 and
        // 312.
        ZMObjectBase* enemy = RoomCode_Instance(n);
        ASSERT_NE(enemy, nullptr) << n;
        EXPECT_EQ(Number(enemy, "waypoint_tx"), RoomCode_Record(n)->x + d) << n;
    }
}

TEST_F(LogisticsRoomCodeTest, TheRoomClearsRainAndSnow) {
    // Both start above 0, or the check would also pass in a room that leaves the weather alone.
    SetGlobal("rain", 64);
    SetGlobal("snow", 12);
    EnterFrom(rm::rm_stage_production, 0);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
}

TEST_F(LogisticsRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_production, 2);
    // None of the codes filtered by arrival or difficulty has a row here; the tests above cover
    // those. Some rows belong together: lid1 to lid4 of code 119 are 6 to 9, the same numbers that
    // codes 130 to 133 have as their lid. Codes 90 and 92 have a second number in unlockid2 next
    // to their unlockid.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0}, "bg", 0},
        {{1, 2, 4, 5, 6, 7, 39}, "mo_dist_max", 64},
        {{11}, "mo_dist_max", 128},
        {{1, 2, 4, 5, 6, 7, 11, 39}, "bottom", 1},
        {{1, 2, 4, 5, 6, 7, 11, 39}, "move", 1},
        {{8, 9, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, "platform", 1},
        {{12, 13, 14, 15, 16, 17, 18, 19, 34, 35, 38, 66, 67, 68, 69, 70, 71, 72}, "unlockid", 1},
        {{60, 75}, "unlockid", 2},
        {{36, 62, 63, 64, 65, 102, 123, 124}, "unlockid", 3},
        {{59, 61, 117}, "unlockid", 4},
        {{41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 73, 74}, "unlockid", 5},
        {{79, 80, 91}, "unlockid", 6},
        {{81, 82, 90}, "unlockid", 7},
        {{83, 92, 96, 97}, "unlockid", 8},
        {{90}, "unlockid2", 6},
        {{92}, "unlockid2", 7},
        {{33}, "tid", 1},
        {{40}, "tid", 2},
        {{55}, "tid", 3},
        {{76}, "tid", 4},
        {{56}, "tarx", 32},
        {{56}, "tary", 532},
        {{57}, "tarx", 24},
        {{57}, "tary", 180},
        {{58}, "destination", rm::rm_stage_production},
        {{59}, "spawn", 4},
        {{64}, "myid", 1},
        {{63}, "myid", 2},
        {{65}, "myid", 3},
        {{62}, "myid", 4},
        {{77}, "ladderkill", 1},
        {{78}, "moveDir", 1},
        {{78}, "moveDist", 32},
        {{84, 88, 109, 110}, "xdis", 48},
        {{84, 88, 109, 110}, "ydis", 48},
        {{85}, "xdis", -48},
        {{85}, "ydis", -48},
        {{95}, "ydis", -96},
        {{87}, "xdis", -48},
        {{87}, "ydis", 48},
        {{93}, "xdis", 112},
        {{93}, "ydis", 96},
        {{95}, "xdis", -112},
        {{102}, "xdis", 96},
        {{102}, "ydis", -72},
        {{117}, "xdis", -152},
        {{117}, "ydis", 80},
        {{100}, "dontmove", 1},
        {{37}, "lid", 1},
        {{114}, "lid", 2},
        {{115}, "lid", 3},
        {{116}, "lid", 4},
        {{118}, "lid", 5},
        {{130}, "lid", 6},
        {{131}, "lid", 7},
        {{132}, "lid", 8},
        {{133}, "lid", 9},
        {{126}, "lid", 10},
        {{125}, "lid", 11},
        {{114, 115}, "myid", 49},
        {{116}, "myid", 44},
        {{118}, "myid", 9},
        {{125}, "myid", 15},
        {{126}, "myid", 19},
        {{130, 131, 132, 133}, "myid", 59},
        {{119}, "object", 16},
        {{119}, "lid1", 6},
        {{119}, "lid2", 7},
        {{119}, "lid3", 8},
        {{119}, "lid4", 9},
        {{120, 121, 122, 127, 128, 129}, "destroyable", 1},
        {{134}, "xCutR", 1006},
    };
    // Each row is one variable and one value for a list of codes, so a code with several settings
    // is looked up once per row. The message names code and variable, which is enough to find the
    // failing row.
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // The table gives eight codes bottom and move, but dir is compared for these four alone. Their
    // null checks were made in the table loop, so this line must stay after it.
    for (int32_t n : {1, 4, 5, 7}) EXPECT_EQ(Number(RoomCode_Instance(n), "dir"), 1) << "code " << n;
    ZMObjectBase* note = RoomCode_Instance(89);
    ASSERT_NE(note, nullptr);
    // The text is compared with what scr_text returns for entry 84, so a change of wording does
    // not break the test but a different entry does.
    EXPECT_EQ(InstanceValue(note, "noteText"), CallScript("scr_text", {84}));
}

}  // namespace
