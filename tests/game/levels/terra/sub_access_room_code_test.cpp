// The Sub Access room code on the real room: exactly one arrival kept by the
// room the player comes from, the trench's bridge kept in normal mode only, and
// the settings the codes give (exits, the lever and the pool's rise, pick-ups,
// the folded ladder, the cycling lasers, the patrol's waypoint, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks the room's codes by entering it with a chosen previous room and hardmode, then looking up
// placements by code number. A null from SubAccessPlaced counts as a placement that was removed,
// which is why the tests on kept or removed objects first assert RoomCode_Placed for the same
// number. The pool test goes further: it enters twice with a different unlock entry in between and
// lets frames run, since the height is read from the moving instance.
ZMObjectBase* SubAccessPlaced(int32_t n) { return RoomCode_Instance(n); }

class SubAccessRoomCodeTest : public UtilityTest {
protected:
    // Both globals are written on every call, so hardmode from an earlier case never carries over
    // into the next entry.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionDive);
    }
};

TEST_F(SubAccessRoomCodeTest, ExactlyOneArrivalIsKeptForEachRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } cases[] = {
        {"from Ion Drain", rm::rm_stage_ionFall, 0},
        {"from Sub Floor", rm::rm_stage_ionSink, 2},
        {"from Sewer Access", rm::rm_stage_ionSewer, 19},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        // All three arrivals are looked up in each case, so a second one left standing fails just
        // as a missing one does. Coming from Sewer Access, 19 must exist while 0 and 2 must be
        // gone.
        for (int32_t n : {0, 2, 19}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(SubAccessPlaced(n) != nullptr, n == c.kept) << "code " << n;
        }
    }
}

TEST_F(SubAccessRoomCodeTest, TheBridgeIsKeptInNormalModeOnly) {
    // The value 2 is tried as well, so a code that removes the bridge only at hardmode 1 would
    // fail. Codes 5 to 13 must go or stay together.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionFall, hardmode);
        for (int32_t n = 5; n <= 13; ++n) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(SubAccessPlaced(n) != nullptr, hardmode == 0) << "code " << n;
        }
    }
}

TEST_F(SubAccessRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionFall);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_ionFall}, {3, "destination", rm::rm_stage_ionSink},
        {18, "destination", rm::rm_stage_ionSewer}, {4, "unlockid", 1}, {17, "unlockid", 1},
        {17, "unlockup", -288}, {14, "lid", 3},    {15, "lid", 1},      {16, "lid", 2},
        {20, "lid", 4},         {30, "lid", 5},    {21, "ladderkill", 1}, {22, "spawn", 8},
        {22, "unlockid", 2},    {23, "onOff", 1},  {24, "onOff", 1},    {25, "onOff", 1},
        {27, "onOff", 1},       {28, "onOff", 1},  {29, "onOff", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(SubAccessPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(SubAccessPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The waypoint is an offset from the patrol's own start, so it is compared with xstart, which
    // stays put when the patrol walks. A start at 500 would give 564.
    ZMObjectBase* patrol = SubAccessPlaced(26);
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(Number(patrol, "waypoint_tx"), Get(patrol, "xstart") + 64);
}

TEST_F(SubAccessRoomCodeTest, OnceTheLeverIsPulledThePoolStandsRisenOnEntry) {
    constexpr int32_t kSubAccessStage = 80;
    EnterAs(rm::rm_stage_ionFall);
    Run(3);
    ASSERT_NE(SubAccessPlaced(17), nullptr);
    // ystart is the reference for both entries: y follows the surface, while the placed height
    // does not change. The second entry expects 288 less, matching the unlockup of code 17; as y
    // grows downwards, a pool placed at 900 would stand at 612.
    const double placed = Get(SubAccessPlaced(17), "ystart");
    EXPECT_NEAR(Get(SubAccessPlaced(17), "y"), placed, 2) << "the lever not pulled (the surface bobs a pixel)";
    CValue unlock = GlobalValue("stage_unlock");
    // A table too short to hold stage 80 gives an empty value here, and the write to entry 1 then
    // starts the row.
    CValue row = unlock.isArray() && unlock.length() > kSubAccessStage ? CValue(unlock[kSubAccessStage]) : CValue();
    row[1] = 1;
    unlock[kSubAccessStage] = row;
    SetGlobal("stage_unlock", unlock);
    EnterAs(rm::rm_stage_ionFall);
    Run(3);
    ASSERT_NE(SubAccessPlaced(17), nullptr);
    EXPECT_NEAR(Get(SubAccessPlaced(17), "y"), placed - 288, 2);
    // Clears the entry again so that the global does not leave this test with the lever pulled.
    row[1] = 0;
    unlock[kSubAccessStage] = row;
    SetGlobal("stage_unlock", unlock);
}

}  // namespace
