// The Mech Deck room code on the real room: exactly one arrival kept by the way
// the player came, the long ferry held for players from Scout Rift, the enemies
// each difficulty keeps, the room's globals and stage id, the random pick-up,
// and the settings of the doors, anchors, path platforms, ladders and notes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Mech Deck from a chosen room and reads the result of its start without running a
// frame. The first two tests vary one input each, the way in or the difficulty, and compare which
// instances are left. The third fixes both and goes through the values: first the room's globals,
// then single variables from one table, then path platforms from a second table with several
// variables per row, and last the texts and the random pick-up.
class MechDeckRoomCodeTest : public UtilityTest {
protected:
    // Enters the room and stops before its first step (the creators bring the player in and go).
    void EnterMechFrom(const CValue& from, double hardmode = 0) {
        // Written before Enter because the arrival, the ferry's wait and the enemies are read
        // straight afterwards, with no frame in between that could still apply a later change.
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_mech);
    }
};

TEST_F(MechDeckRoomCodeTest, TheArrivalAndTheFerryFollowTheWayIn) {
    // Coming from Scout Rift and coming from the world map both keep arrival 0, yet only the first
    // makes the ferry wait. The ferry therefore has its own column and cannot be worked out from
    // the arrival that is kept.
    const struct {
        const char* what;
        CValue from;
        int32_t kept;  // the one arrival of 0, 10 and 107 left
        bool ferryWaits;
    } cases[] = {
        {"from Scout Rift", rm::rm_stage_transit, 0, true},
        {"from Harvester IV", rm::rm_stage_ionPaxTrap, 10, false},
        {"from the Drone Arena", rm::rm_stage_arena, 107, false},
        {"from the world map", rm::rm_stage_desert, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterMechFrom(c.from);
        for (int32_t n : {0, 10, 107}) {
            // All three arrivals must be placed in every case. Without this a mistyped code would
            // look like an arrival the room had removed.
            ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
            // Comparing with c.kept checks all three at once. From Harvester IV, 10 must be alive
            // and 0 and 107 gone, so two arrivals left together fail as surely as none.
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "code " << n;
        }
        ZMObjectBase* ferry = RoomCode_Instance(27);
        ASSERT_NE(ferry, nullptr);
        // When the ferry is not held, the test accepts any wait other than 1 and does not ask for
        // a certain value.
        if (c.ferryWaits) EXPECT_EQ(Number(ferry, "wait"), 1);
        else EXPECT_NE(Number(ferry, "wait"), 1);
        // Code 28 waits whichever way the player came; only 27 depends on it.
        EXPECT_EQ(Number(RoomCode_Instance(28), "wait"), 1);
    }
}

TEST_F(MechDeckRoomCodeTest, EachDifficultyKeepsItsEnemies) {
    // The lists add up with the difficulty: normal mode keeps neither, hard mode 1 keeps the first
    // and hard mode 2 keeps both. A code that moves to another difficulty has to change lists
    // here.
    const std::vector<int32_t> hard1 = {109, 110, 111, 115, 116, 117, 119}, hard2 = {112, 118};
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "hard mode " << hardmode);
        EnterMechFrom(rm::rm_stage_transit, hardmode);
        for (int32_t n : hard1) EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << "code " << n;
        for (int32_t n : hard2) EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 2) << "code " << n;
        // The placed checks run in all three modes, also where the instances are gone, so a null
        // in normal mode is known to mean removed and not unknown.
        for (int32_t n : hard1) EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n;
        for (int32_t n : hard2) EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n;
    }
}

TEST_F(MechDeckRoomCodeTest, TheRoomsGlobalsAndTheCodesSettings) {
    // All three globals start with values the room must replace. If stage_id began at 39, the
    // check below would pass even if the room never set it.
    SetGlobal("rain", 100);
    SetGlobal("snow", 5);
    SetGlobal("stage_id", 1);
    EnterMechFrom(rm::rm_stage_arena);
    // Darkness is a fraction and gets a small tolerance; the whole numbers below are compared
    // exactly.
    EXPECT_NEAR(GlobalValue("darkness").real(), 0.2, 1e-9);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    EXPECT_EQ(GlobalValue("stage_id").real(), 39);
    // The room is entered from the Drone Arena in normal mode, so the table leaves out the three
    // arrivals and every code from the two difficulty lists. Code 27 has no wait row because its
    // value depends on the way in. Note the two distance variables: the early rows check
    // mo_dist_set, while 27 and 28 are checked by mo_dist_max.
    const struct {
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{4}, "destination", rm::rm_stage_transit},
        {{9}, "destination", rm::rm_stage_ionPaxTrap},
        {{106}, "destination", rm::rm_stage_arena},
        {{1, 2, 3}, "noCam", 1},
        {{1, 7}, "unlockid", 2},
        {{2, 6}, "unlockid", 3},
        {{3, 8}, "unlockid", 4},
        {{5, 27, 28}, "unlockid", 1},
        {{11, 13, 15, 17, 21, 23}, "mo_dist_set", 144},
        {{12, 14, 16, 18, 22, 24}, "mo_dist_set", 160},
        {{19, 25}, "mo_dist_set", 56},
        {{20, 26}, "mo_dist_set", 416},
        {{68, 69, 70, 71, 72, 73, 74, 75}, "mo_dist_set", 96},
        {{27}, "mo_dist_max", 752},
        {{28}, "mo_dist_max", 368},
        {{27}, "dir", 1},
        {{28}, "dir", -1},
        {{27, 28}, "move", 1},
        {{29}, "anim", 1},
        {{27, 28, 29, 30, 31, 32, 33, 34, 48, 88, 89, 90, 100}, "platform", 1},
        {{52}, "tid", 1},
        {{53}, "tid", 2},
        {{53}, "lvlup", 1},
        {{101}, "tid", 3},
        {{103}, "tid", 4},
        {{54, 84, 91, 102}, "ladderkill", 1},
        {{55, 92}, "spawn", 2},
        {{85}, "spawn", 1},
        {{55, 56}, "unlockid", 5},
        {{57, 58}, "unlockid", 6},
        {{59}, "tarx", 1250},
        {{59}, "tary", 268},
        {{60}, "tarx", 72},
        {{60}, "tary", 130},
        {{76, 77, 113}, "unlockid", 7},
        {{78, 114, 79, 80, 81, 82}, "unlockid", 8},
        {{79}, "myid", 1},
        {{80}, "myid", 2},
        {{81}, "myid", 3},
        {{82}, "myid", 4},
        {{85, 86}, "unlockid", 9},
        {{92}, "unlockid", 10},
        {{87}, "lid", 1},
        {{93}, "lid", 2},
        {{95}, "lid", 3},
        {{94}, "lid", 4},
        {{104}, "lid", 5},
        {{105}, "lid", 6},
        {{105}, "myid", 40},
        {{121}, "scanOb", obj::obj_47},
        {{122}, "iTerminal", 1},
        {{122, 123}, "unlockid", 11},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // Stops at the first missing instance, since its variables could not be read; wrong
            // values are collected and the loop continues.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    // The path platforms: platform, dir, leg, move_path and move.
    const struct {
        std::vector<int32_t> numbers;
        double dir, leg, move;
    } paths[] = {
        {{35, 42, 47}, -1, 144, 2}, {{36, 39, 44}, 1, 160, 1}, {{37, 41, 46}, -1, 160, 1}, {{38, 40, 45}, 1, 144, 2},
        {{43}, -1, 256, 1},         {{49}, -1, 56, 2},         {{50}, 1, 256, 1},          {{51}, 1, 56, 2},
        {{61, 66}, -1, 96, 1},      {{62, 67}, 1, 96, 2},      {{63, 108}, 1, 96, 1},      {{64, 65}, -1, 96, 2},
        {{97}, -1, 72, 2},          {{98}, 1, 72, 2},          {{99}, 1, 80, 1},           {{120}, -1, 80, 1},
    };
    for (const auto& p : paths) {
        for (int32_t n : p.numbers) {
            ZMObjectBase* platform = RoomCode_Instance(n);
            ASSERT_NE(platform, nullptr) << "code " << n;
            // platform and move_path are 1 for every code in this table, so they are written here
            // and have no column.
            EXPECT_EQ(Number(platform, "platform"), 1) << "code " << n;
            EXPECT_EQ(Number(platform, "dir"), p.dir) << "code " << n;
            // The leg is held in mo_dist_max, not in the mo_dist_set that the first table checks
            // for other codes.
            EXPECT_EQ(Number(platform, "mo_dist_max"), p.leg) << "code " << n;
            EXPECT_EQ(Number(platform, "move_path"), 1) << "code " << n;
            EXPECT_EQ(Number(platform, "move"), p.move) << "code " << n;
        }
    }
    // Texts are compared with the entries scr_text returns, so the test pins the entry number and
    // not the wording. Code 92 keeps its text in showMsg, the two others in noteText.
    EXPECT_EQ(InstanceValue(RoomCode_Instance(83), "noteText"), CallScript("scr_text", {77}));
    EXPECT_EQ(InstanceValue(RoomCode_Instance(96), "noteText"), CallScript("scr_text", {78}));
    EXPECT_EQ(InstanceValue(RoomCode_Instance(92), "showMsg"), CallScript("scr_text", {367}));
    ZMObjectBase* loot = RoomCode_Instance(104);
    ASSERT_NE(loot, nullptr);
    // The item is rolled, so no fixed id can be expected as for code 105 with its 40. The test
    // asks only that the roll has left a value.
    EXPECT_FALSE(InstanceValue(loot, "myid").isUndefined());
}

}  // namespace
