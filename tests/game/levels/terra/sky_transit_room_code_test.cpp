// The Sky Transit room code on the real room: the arrival kept by the end the
// player comes from, the ride flag cleared on every entry, the normal-mode orb,
// and the settings the codes give (lasers, lever, locks, station door, exits).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room under chosen globals and compares what is left of its numbered placements
// with what their codes should have done. EnterAs has to write the previous room and both
// difficulty globals before Enter, because the outcome of the entry is judged against them.
// TransitPlaced then yields the live instance of a code, where null stands for a placement that
// was not kept. The ride flag lives in a nested global array that two helpers read and write.
ZMObjectBase* TransitPlaced(int32_t n) { return RoomCode_Instance(n); }

constexpr int32_t kTransitStage = 64;

class SkyTransitRoomCodeTest : public UtilityTest {
protected:
    // An entry that was never written reads as 0, the same as a cleared one, so a missing or short
    // row needs no special case in the tests.
    static double TransitFlag(int32_t k) {
        const CValue table = GlobalValue("stage_unlock");
        const CValue row = table[kTransitStage];
        return row.isArray() && row.length() > k ? CValue(row[k]).real() : 0;
    }
    // Writes the row back into the table and the table back into the global, so the change arrives
    // whether or not a CValue copy shares its storage.
    static void SetTransitFlag(int32_t k, double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kTransitStage];
        row[k] = value;
        table[kTransitStage] = row;
        SetGlobal("stage_unlock", table);
    }
    // The defaults put both difficulty globals back to 0, so a call without them is a normal-mode
    // entry even after a hard one.
    void EnterAs(int32_t from, double hardmode = 0, double hardcore = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("hardcore", hardcore);
        Enter(rm::rm_stage_ionLift);
    }
};

TEST_F(SkyTransitRoomCodeTest, TheArrivalFollowsTheEndAndTheRideFlagIsClearedOnEveryEntry) {
    const struct {
        const char* what;
        int32_t from;
        bool plateau, drain;
    } arrivals[] = {
        {"from the Sky Plateau", rm::rm_stage_ionCloud, true, false},
        {"from the Ion Drain", rm::rm_stage_ionFall, false, true},
        {"a load", rm::rm_saveslot, false, true},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        // Raised again before each entry; otherwise the second and third pass would find the 0
        // left by the first and prove nothing.
        SetTransitFlag(1, 1);
        EnterAs(a.from);
        EXPECT_EQ(TransitFlag(1), 0) << "the ride flag of the last visit";
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(11));
        EXPECT_EQ(TransitPlaced(0) != nullptr, a.plateau);
        EXPECT_EQ(TransitPlaced(11) != nullptr, a.drain);
    }
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
}

TEST_F(SkyTransitRoomCodeTest, TheOrbIsThereInTheNormalDifficultyOnly) {
    // Rows two and three raise one global each, so a condition that looked at only one of the two
    // would fail a row. The orb needs both at 0.
    const struct {
        double hardmode, hardcore;
        bool orb;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {2, 1, false}};
    for (const auto& c : cases) {
        EnterAs(rm::rm_stage_ionFall, c.hardmode, c.hardcore);
        ASSERT_TRUE(RoomCode_Placed(14));
        EXPECT_EQ(TransitPlaced(14) != nullptr, c.orb) << "hardmode " << c.hardmode << " hardcore " << c.hardcore;
    }
}

TEST_F(SkyTransitRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionFall);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "mDir", 1},          {2, "mDir", -1},         {3, "mDir", 1},          {4, "mDir", -1},
        {5, "mDir", 1},          {6, "mDir", -1},         {7, "unlockid", 1},      {7, "reverse", 0},
        {7, "lockPlayer", 1},    {8, "unlockid", 4},      {9, "liftLockId", 4},    {9, "liftDoor", 1},
        {9, "liftStagePrev", rm::rm_stage_ionCloud},      {10, "liftLockId", 3},   {10, "liftDoor", 1},
        {10, "liftStagePrev", rm::rm_stage_ionFall},      {12, "destination", rm::rm_stage_ionFall},
        {13, "destination", rm::rm_stage_ionCloud},
    };
    // Codes 0, 11 and 14 are left out because their presence depends on how the room is entered.
    // Codes 8 and 9 share lock 4 while code 10 has lock 3, so each lift record pairs its own lock
    // with the room at its end.
    for (const auto& s : settings) {
        ASSERT_NE(TransitPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(TransitPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
