// The Scout Rift room code on the real room: exactly one arrival kept by the
// way the player came, the enemies of the harder modes, the darkness and rain
// cleared with the thunder left alone, the random pick-up, and the settings of
// the exits, flags, jump pads, teleporters, loot and sale stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Each test enters the real room with a chosen previous room and difficulty, then reads the
// instances by code number without running a frame. One test checks which instances survive the
// room start, the other what their codes set. Globals that the room should clear or leave alone
// are given non-zero values before the entry, since the room start acts on what it finds.
class ScoutRiftRoomCodeTest : public UtilityTest {
protected:
    // Enters the room and stops before its first step (the creators bring the player in and go).
    void EnterRiftFrom(const CValue& from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_transit);
    }
};

TEST_F(ScoutRiftRoomCodeTest, TheArrivalAndTheHarderModesKeepTheirInstances) {
    // Codes expected only from hardmode 1 up; hardmode 2 keeps the same list.
    const std::vector<int32_t> hard = {16, 17, 18, 20, 21, 22, 23, 25, 29, 31, 37};
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        // Whether the Mech Deck arrival, code 2, is the one expected to stay. Another way in, such
        // as the world map, falls back to code 0.
        bool fromMech;
    } cases[] = {
        {"from Mech Deck", rm::rm_stage_mech, 0, true},
        {"from Sub Dock, hard mode 1", rm::rm_stage_underwater, 1, false},
        {"a load after Mech Deck (a room index), hard mode 2", double(rm::rm_stage_mech), 2, true},
        {"from the world map", rm::rm_stage_desert, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterRiftFrom(c.from, c.hardmode);
        // Both arrivals must be placed, or a missing one would pass below as one that was removed.
        ASSERT_TRUE(RoomCode_Placed(0) && RoomCode_Placed(2));
        EXPECT_EQ(RoomCode_Instance(2) != nullptr, c.fromMech);
        // The two checks are opposites: from Mech Deck code 2 lives and code 0 is gone, from Sub
        // Dock the other way round. Two arrivals or none would fail.
        EXPECT_EQ(RoomCode_Instance(0) != nullptr, !c.fromMech);
        for (int32_t n : hard) {
            EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, c.hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(ScoutRiftRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("darkness", 0.6);
    SetGlobal("rain", 80);
    SetGlobal("thunder", 1);
    // Difficulty defaults to 0 here, so the table below must not name a code from the hard list,
    // nor code 2, whose arrival is gone when coming from Sub Dock. Such a row would stop at the
    // null check.
    EnterRiftFrom(rm::rm_stage_underwater);
    EXPECT_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    // Thunder was set to 1 before the entry, so this fails if the room clears it along with the
    // rain.
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{1}, "destination", rm::rm_stage_mech},
        {{3}, "destination", rm::rm_stage_underwater},
        {{4, 5, 6, 7, 8, 9, 10}, "unlockid", 1},
        {{11, 12, 13}, "unlockid", 2},
        {{26, 27}, "unlockid", 3},
        {{39}, "unlockid", 4},
        {{44, 45, 46}, "unlockid", 5},
        {{14, 15}, "moveDir", -1},
        {{14, 15}, "moveDist", 48},
        {{19}, "tarx", 580},
        {{19}, "tary", 100},
        {{32}, "tarx", 570},
        {{32}, "tary", 112},
        {{43}, "tarx", 514},
        {{43}, "tary", 1060},
        {{48}, "tarx", 2016},
        {{48}, "tary", 1536},
        {{49}, "tarx", 2024},
        {{49}, "tary", 496},
        {{24}, "lid", 2},
        {{24}, "myid", 33},
        {{28, 30}, "lid", 1},
        {{28, 30, 41}, "myid", 15},
        {{33}, "lid", 3},
        {{33}, "myid", 45},
        {{41}, "lid", 13},
        {{34}, "lid", 6},
        {{34}, "lid1", 4},
        {{34}, "lid2", 5},
        {{34}, "lid3", 6},
        {{35}, "lid", 9},
        {{35}, "lid1", 7},
        {{35}, "lid2", 8},
        {{35}, "lid3", 9},
        {{36}, "lid", 10},
        {{38, 50}, "lid", 11},
        {{38}, "artifactId", 3},
        {{40}, "lid", 12},
        {{47}, "lid", 15},
        {{40, 47}, "sBig", 1},
        {{42}, "lid", 14},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // A missing instance ends the test, because the read below needs one; a wrong value is
            // only recorded and the remaining rows still run.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // The expected message comes from the same text script, so the test holds whatever wording
    // that entry has.
    EXPECT_EQ(InstanceValue(RoomCode_Instance(46), "showMsg"), CallScript("scr_text", {367}));
    // The pick-up is random, so only that some value was given can be checked.
    EXPECT_FALSE(InstanceValue(RoomCode_Instance(36), "myid").isUndefined());
}

}  // namespace
