// The Constructor room code on the real room: the arrival kept by the room the
// player comes from, the lever's barrier that stays gone once the lever has been
// pulled, and the settings the codes give (exits, explosive crates, the crate
// spawner, links, the terminal game, teleporters, still pads, pick-ups, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter the room under a chosen previous room and read back what its codes left. Two
// globals steer this: stage_prev picks the arrival, and row 75 of stage_unlock holds the stage's
// flags, indexed by the same number an instance carries as unlockid. Both must be written before
// the entry, so a changed flag shows only after the next EnterAs.
constexpr int32_t kConstructorStage = 75;

ZMObjectBase* ConstructorPlaced(int32_t n) { return RoomCode_Instance(n); }

class ConstructorRoomCodeTest : public UtilityTest {
protected:
    // Reads the stage's row, changes one flag and stores row and array back, so the row's other
    // flags stay as they were. Index 75 is read only when the array has at least 76 entries; with
    // a shorter one the row starts from an empty value.
    static void SetConstructorUnlock(int32_t flag, double value) {
        CValue a = GlobalValue("stage_unlock");
        CValue row = a.isArray() && a.length() > kConstructorStage ? CValue(a[kConstructorStage]) : CValue();
        row[flag] = value;
        a[kConstructorStage] = row;
        SetGlobal("stage_unlock", a);
    }
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionRuins);
    }
};

TEST_F(ConstructorRoomCodeTest, TheArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        bool right, left;
    } cases[] = {
        {"from Kruger Lab", rm::rm_stage_ionCharger, false, true},
        {"from Ion Station", rm::rm_stage_ionLab, true, false},
        {"a load", rm::rm_saveslot, true, false},
    };
    // A load gives the same arrival as Ion Station: code 0 stays and code 1 goes. Only Kruger Lab
    // turns this round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(1));
        EXPECT_EQ(ConstructorPlaced(0) != nullptr, c.right);
        EXPECT_EQ(ConstructorPlaced(1) != nullptr, c.left);
    }
}

// Codes 5 and 6 both react to link 1, yet only 5 may vanish. The first entry proves that 5 is
// there while the flag is unset, so its later absence comes from the flag.
TEST_F(ConstructorRoomCodeTest, TheLeversBarrierStaysGoneOnceTheLeverIsPulled) {
    EnterAs(rm::rm_stage_ionLab);
    ASSERT_NE(ConstructorPlaced(5), nullptr);
    EXPECT_EQ(Number(ConstructorPlaced(5), "unlockid"), 1);
    SetConstructorUnlock(1, 1);
    // The second pass shows that the removal holds on a repeated entry, with the flag set just
    // once before the loop.
    for (int entry = 0; entry < 2; ++entry) {
        EnterAs(rm::rm_stage_ionCharger);
        EXPECT_TRUE(RoomCode_Placed(5));
        EXPECT_EQ(ConstructorPlaced(5), nullptr) << "entry " << entry;
        EXPECT_NE(ConstructorPlaced(6), nullptr) << "the lever on the same link keeps itself";
    }
    // Clears the flag so it does not stay set in the global. The checks in the loop are EXPECTs,
    // which do not leave the test, so this line is reached after a failed one too.
    SetConstructorUnlock(1, 0);
}

TEST_F(ConstructorRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionLab);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
    for (const char* weather : {"rain", "snow", "thunder"})
        EXPECT_DOUBLE_EQ(GlobalValue(weather).real(), 0) << weather;
    // A repeated unlockid is intended, as it ties instances together: 7 and 20 share link 2, 12
    // and 26 share link 3. The lid values 1 to 7 are each used once.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "isExplosive", 1},  {13, "isExplosive", 1}, {14, "isExplosive", 1},
        {3, "destination", rm::rm_stage_ionLab},        {10, "destination", rm::rm_stage_ionCharger},
        {4, "blockAddon", 1},   {6, "unlockid", 1},     {7, "unlockid", 2},    {20, "unlockid", 2},
        {8, "lid", 1},          {9, "lid", 2},          {11, "lid", 3},        {17, "lid", 4},
        {18, "lid", 5},         {19, "lid", 6},         {12, "unlockid", 3},   {12, "gameType", 1},
        {15, "tarx", 2000},     {15, "tary", 150},      {16, "tarx", 1600},    {16, "tary", 400},
        {21, "moveIt", 0},      {22, "moveIt", 0},      {23, "moveIt", 0},     {24, "moveIt", 0},
        {25, "myStrength", 2},  {25, "myid", 27},       {25, "lid", 7},        {26, "unlockid", 3},
    };
    for (const auto& s : settings) {
        ASSERT_NE(ConstructorPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(ConstructorPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
