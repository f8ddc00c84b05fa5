// The Orbit Lift room code on the real room: the arrival kept by the end the
// player comes from, the ride flag cleared on every entry, the
// hard-mode flyer, and the settings the codes give (station
// door, locks, exits, lever).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real Orbit Lift with chosen values for the previous room and the two hard-mode
// globals, then checks the instances by code number and the stage's flags in stage_unlock. The
// flag helpers reach into that global table, which outlives a room entry, so a test can plant a
// flag before entering and see what the entry made of it.
ZMObjectBase* OrbitLiftPlaced(int32_t n) { return RoomCode_Instance(n); }

constexpr int32_t kOrbitLiftStage = 102;

class OrbitLiftRoomCodeTest : public UtilityTest {
protected:
    // A row that is not an array, or is too short, reads as 0: flag 1 needs a row of at least two
    // cells.
    static double OrbitLiftFlag(int32_t k) {
        const CValue table = GlobalValue("stage_unlock");
        const CValue row = table[kOrbitLiftStage];
        return row.isArray() && row.length() > k ? CValue(row[k]).real() : 0;
    }
    // Each level is written back, the row into the table and the table into the global, so the
    // change does not depend on whether reading them gives a copy.
    static void SetOrbitLiftFlag(int32_t k, double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kOrbitLiftStage];
        row[k] = value;
        table[kOrbitLiftStage] = row;
        SetGlobal("stage_unlock", table);
    }
    // All three globals are set on every call, so one case's hard modes can't leak into the next.
    void EnterAs(int32_t from, double hardmode = 0, double hardcore = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("hardcore", hardcore);
        Enter(rm::rm_stage_ionLiftMoon);
    }
};

TEST_F(OrbitLiftRoomCodeTest, TheArrivalFollowsTheEndAndTheRideFlagIsClearedOnEveryEntry) {
    const struct {
        const char* what;
        int32_t from;
        bool moontrap, other;
    } arrivals[] = {
        {"from Moontrap", rm::rm_stage_ionTower, true, false},
        {"from the Temple of Ai", rm::rm_stage_ionFinale, false, true},
        {"a load", rm::rm_saveslot, false, true},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        // Planted again before each entry; otherwise the first clearing would leave 0 for the
        // later cases and they would prove nothing.
        SetOrbitLiftFlag(1, 1);
        EnterAs(a.from);
        EXPECT_EQ(OrbitLiftFlag(1), 0) << "the ride flag of the last visit";
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(4));
        EXPECT_EQ(OrbitLiftPlaced(0) != nullptr, a.moontrap);
        EXPECT_EQ(OrbitLiftPlaced(4) != nullptr, a.other);
    }
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
}

TEST_F(OrbitLiftRoomCodeTest, TheFlyerIsThereInTheHardModesOnly) {
    const struct {
        double hardmode, hardcore;
        // Either global alone brings the flyer, and a hardmode of 2 counts as well as 1.
        bool flyer;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {2, 1, true}};
    for (const auto& c : cases) {
        EnterAs(rm::rm_stage_ionTower, c.hardmode, c.hardcore);
        ASSERT_TRUE(RoomCode_Placed(7));
        EXPECT_EQ(OrbitLiftPlaced(7) != nullptr, c.flyer) << "hardmode " << c.hardmode << " hardcore " << c.hardcore;
    }
}

TEST_F(OrbitLiftRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionTower);
    const struct {
        int32_t n;
        const char* variable;
        // The lift locks of codes 2 and 3 are flags 3 and 4 of this stage, one for each end, and
        // the lever's unlockid 1 is the ride flag. Arrival 4 and flyer 7 can't be listed, since
        // this entry, from Moontrap with the hard modes off, has neither.
        double value;
    } settings[] = {
        {1, "unlockid", 4},     {2, "liftLockId", 3}, {2, "liftDoor", 1}, {2, "liftStagePrev", rm::rm_stage_ionTower},
        {3, "liftLockId", 4},   {3, "liftDoor", 1},   {3, "liftStagePrev", rm::rm_stage_ionFinale},
        {5, "destination", rm::rm_stage_ionFinale},   {6, "destination", rm::rm_stage_ionTower},
        {8, "unlockid", 1},     {8, "reverse", 0},    {8, "lockPlayer", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(OrbitLiftPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(OrbitLiftPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
