// The Center Road room code on the real room: the arrival kept by the way the
// player came, the enemies each difficulty keeps, the thunder without rain, the
// invisible exit that still leads to the Recycler, and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter Center Road from a given room at a given difficulty and compare what the start
// leaves with tables keyed by code number. One test looks at which instances stay, without running
// frames after entry; the other runs two frames and then reads the weather, the settings and the
// note. The previous room and the difficulty must be set before the room is entered.
class CenterRoadRoomCodeTest : public UtilityTest {
protected:
    // Takes the previous room as a CValue so that a case can pass a room index as a plain number.
    // The frames default to 2; a caller that passes 0 sees the room as entry left it.
    void EnterFrom(const CValue& from, double hardmode, int frames = 2) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_techroad);
        Run(frames);
    }
};

TEST_F(CenterRoadRoomCodeTest, TheArrivalAndTheHarderModesKeepTheirInstances) {
    const struct {
        const char* what;
        CValue from;
        double hardmode;
        // Chooses between the two arrivals: true expects code 19 and not code 2, false the
        // reverse.
        bool fromHub;
        // Together the two lists name 12, 22 and 23 in each row: hardmode 0 removes all three, 1
        // keeps only 12, and 2 keeps all three.
        std::vector<int32_t> kept, removed;
    } cases[] = {
        {"from the Energy Hub", rm::rm_stage_bossroom, 0, true, {}, {12, 22, 23}},
        {"from the Recycler", rm::rm_stage_ionCorridor, 0, false, {}, {12, 22, 23}},
        {"a load after the Energy Hub (a room index)", double(rm::rm_stage_bossroom), 1, true, {12}, {22, 23}},
        {"from the world map, hard mode 2", rm::rm_stage_desert, 2, false, {12, 22, 23}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No frames are run after entry, so nothing that happens in play can be mistaken for a
        // removal by the start.
        EnterFrom(c.from, c.hardmode, 0);
        ASSERT_TRUE(RoomCode_Placed(2) && RoomCode_Placed(19));
        EXPECT_EQ(RoomCode_Instance(19) != nullptr, c.fromHub);
        EXPECT_EQ(RoomCode_Instance(2) != nullptr, !c.fromHub);
        for (int32_t n : c.kept) EXPECT_NE(RoomCode_Instance(n), nullptr) << "code " << n;
        for (int32_t n : c.removed) {
            // Tells a removed instance from a code number the room never held.
            EXPECT_TRUE(RoomCode_Placed(n)) << "code " << n;
            EXPECT_EQ(RoomCode_Instance(n), nullptr) << "code " << n;
        }
    }
}

TEST_F(CenterRoadRoomCodeTest, TheCodesGiveTheirSettings) {
    // Rain and snow start above zero, so the zeros below show that the room cleared them.
    SetGlobal("rain", 100);
    SetGlobal("snow", 4);
    EnterFrom(rm::rm_stage_ionCorridor, 0);
    EXPECT_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(GlobalValue("thunder").real(), 1);
    // Compared with a tolerance, as 0.4 has no exact binary form.
    EXPECT_NEAR(GlobalValue("darkness").real(), 0.4, 1e-9);
    EXPECT_EQ(GlobalValue("snow").real(), 0);
    ZMObjectBase* hidden = RoomCode_Instance(31);
    ASSERT_NE(hidden, nullptr);
    // Full transparency is only half of what matters for this exit; the table below also checks
    // that code 31 leads to the same room as the visible exit 21.
    EXPECT_EQ(Get(hidden, "image_alpha"), 0);
    const struct {
        // One row covers the codes that share a value: the row with 8, 9, 10, 11 and 13 makes five
        // checks of unlockid 1.
        std::vector<int32_t> numbers;
        const char* variable;
        double value;
    } settings[] = {
        {{0}, "tid", 1},
        {{1}, "tid", 2},
        {{3}, "tid", 3},
        {{4}, "tid", 4},
        {{5}, "ladderkill", 1},
        {{6}, "tarx", 3232},
        {{6}, "tary", 80},
        {{7}, "destination", rm::rm_stage_bossroom},
        {{21, 31}, "destination", rm::rm_stage_ionCorridor},
        {{9}, "myid", 1},
        {{10}, "myid", 2},
        {{11}, "myid", 3},
        {{8}, "myid", 4},
        {{8, 9, 10, 11, 13}, "unlockid", 1},
        {{13}, "spawn", 1},
        {{24, 26, 27}, "unlockid", 2},
        {{14, 33}, "unlockid", 3},
        {{15, 16, 17, 34}, "destroyable", 1},
        {{18}, "lid", 1},
        {{20}, "lid", 2},
        {{25, 35}, "lid", 3},
        {{36}, "lid", 4},
        {{37}, "lid", 5},
        {{25}, "myid", 14},
        {{35, 36, 37}, "myid", 2},
        {{28}, "num", 4},
        {{29}, "num", 1},
        {{30}, "num", 2},
    };
    for (const auto& s : settings) {
        for (int32_t n : s.numbers) {
            ZMObjectBase* instance = RoomCode_Instance(n);
            // Stops the test here, because the next line reads through the pointer.
            ASSERT_NE(instance, nullptr) << "code " << n;
            EXPECT_EQ(Number(instance, s.variable), s.value) << "code " << n << " " << s.variable;
        }
    }
    ZMObjectBase* note = RoomCode_Instance(32);
    ASSERT_NE(note, nullptr);
    // The expected text is fetched from the same script the game uses, so the check does not
    // depend on the wording of text 494.
    EXPECT_EQ(InstanceValue(note, "noteText"), CallScript("scr_text", {494}));
}

}  // namespace
