// The Sewer Access room code on the real room: exactly one arrival kept by the
// room the player comes from, and the settings the codes give (exits, one-way
// shelves, teleporter targets, the lift, the floating blocks, spawners, links,
// pick-ups, falling ladder, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter the sewer from a given room and check which arrival remains and what settings
// the placed instances hold. stage_prev is written before the entry because the choice of arrival
// depends on it, and instances are fetched by code number only afterwards. The larger test asserts
// that an instance exists before it reads a variable, so a missing code ends the test with its
// number.
ZMObjectBase* SewerAccessPlaced(int32_t n) { return RoomCode_Instance(n); }

class SewerAccessRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionSewer);
    }
};

TEST_F(SewerAccessRoomCodeTest, ExactlyOneArrivalIsKeptForEachRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        // A load has no neighbouring room to arrive from and shares code 4 with Root Vent.
        int32_t kept;
    } cases[] = {
        {"from Sub Access", rm::rm_stage_ionDive, 2},
        {"from Ion Armory", rm::rm_stage_ionArmory, 22},
        {"from Root Vent", rm::rm_stage_ionVent, 4},
        {"a load", rm::rm_saveslot, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        // All three arrivals are looked at after each entry, so one too many fails as well as one
        // too few. From Sub Access, code 2 must stand while 4 and 22 must be null.
        for (int32_t n : {2, 4, 22}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(SewerAccessPlaced(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(SewerAccessRoomCodeTest, TheCodesGiveTheirSettings) {
    // Both values are set away from zero first; otherwise the zeros expected after the entry could
    // simply be left over from before it.
    SetGlobal("darkness", 0.5);
    SetGlobal("rain", 64);
    EnterAs(rm::rm_stage_ionVent);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        // The rows hold what differs from code to code. Plain flags shared by a whole group, such
        // as platform and iFall, are checked in the loops after the table.
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_ionDive}, {3, "destination", rm::rm_stage_ionVent},
        {39, "destination", rm::rm_stage_ionArmory},
        {6, "tarx", 1616}, {6, "tary", 400}, {7, "tarx", 400}, {7, "tary", 600},
        {8, "wait", 1}, {8, "dir", -1}, {8, "mo_dist_max", 96}, {8, "move", 2},
        {9, "water", 1}, {10, "water", 1}, {11, "water", 1}, {12, "water", 1}, {13, "water", 1},
        {14, "water", 1}, {15, "water", 1}, {16, "water", 1}, {17, "water", 1}, {18, "water", 1},
        {19, "ienemy", obj::o_enemy_fly}, {20, "ienemy", obj::o_enemy_fly},
        {26, "unlockid", 2}, {36, "unlockid", 2}, {29, "unlockid", 3}, {45, "unlockid", 3},
        {30, "ladderkill", 1}, {31, "unlockid", 1}, {31, "spawn", 4}, {32, "unlockid", 1},
        {34, "lid", 3}, {35, "lid", 2}, {44, "lid", 1}, {44, "myid", 54},
    };
    for (const auto& s : settings) {
        ASSERT_NE(SewerAccessPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(SewerAccessPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // These codes are scattered through the numbering, so they are listed one by one; a new shelf
    // has to be added here by hand.
    for (int32_t n : {0, 5, 21, 23, 24, 25, 27, 28, 33, 37, 38}) {
        ASSERT_NE(SewerAccessPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(SewerAccessPlaced(n), "platform"), 1) << "code " << n;
    }
    // The range includes its upper end, so codes 40, 41, 42 and 43 must all have iFall set.
    for (int32_t n = 40; n <= 43; ++n) {
        ASSERT_NE(SewerAccessPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(SewerAccessPlaced(n), "iFall"), 1) << "code " << n;
    }
}

}  // namespace
