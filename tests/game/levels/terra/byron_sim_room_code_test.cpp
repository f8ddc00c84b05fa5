// The Byron Sim room code on the real room: the arrivals kept by the room the
// player comes from, the vents' bridge kept in normal mode only (the item among
// its codes stays in every mode), the boss's trigger gone once the boss is
// beaten, and the settings the codes give (exits, the unseen one, steps,
// locked teleporters, links, the note, the mirror's cut, pick-ups).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room with chosen globals and checks what its codes leave behind. Each test sets
// the progress it needs, enters through EnterAs, then looks instances up by code number. The order
// matters, because the room's codes have run by the time Enter returns and a global set later
// would not reach them. RoomCode_Placed tells that the room has a code with that number, while
// ByronPlaced gives the instance, or null when it did not stay.
constexpr int32_t kByronPurpleBoss = 14;

ZMObjectBase* ByronPlaced(int32_t n) { return RoomCode_Instance(n); }

// Gives the 19 numbers from 20 to 39 without 33, whose instance is checked separately because it
// stays in hard mode too.
std::vector<int32_t> ByronNormalOnly() {
    std::vector<int32_t> codes;
    for (int32_t n = 20; n <= 39; ++n)
        if (n != 33) codes.push_back(n);
    return codes;
}

class ByronSimRoomCodeTest : public UtilityTest {
protected:
    // Reads the whole boss array, changes one entry and writes the array back, so the flags of the
    // other bosses keep their values.
    static void SetPurpleBeaten(double beaten) {
        CValue bosses = GlobalValue("stage_boss");
        bosses[kByronPurpleBoss] = beaten;
        SetGlobal("stage_boss", bosses);
    }
    // Both globals are written on every call, so a mode left by an earlier entry cannot leak into
    // the next one. Without the second argument the entry is in normal mode.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionPurple);
    }
};

TEST_F(ByronSimRoomCodeTest, TheArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        bool west;
    } cases[] = {
        {"from World Gates", rm::rm_stage_ionBiomes, true},
        {"from Kruger Lab", rm::rm_stage_ionCharger, false},
        {"a load", rm::rm_saveslot, false},
    };
    // Exactly one of codes 0 and 1 stays in each case. A load comes from rm_saveslot, which is not
    // World Gates, so west is false: code 0 must be gone and code 1 present, just as from Kruger
    // Lab.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        // Asserted first, so that a null instance below means the arrival was removed and not that
        // the number is missing from the room.
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(1));
        EXPECT_EQ(ByronPlaced(0) != nullptr, c.west);
        EXPECT_EQ(ByronPlaced(1) != nullptr, !c.west);
    }
}

TEST_F(ByronSimRoomCodeTest, TheBridgeIsKeptInNormalModeOnly) {
    // The room is entered anew for each mode. With 1 or 2 the comparison with 0 is false, so each
    // bridge code must give null, while code 33 must be found in all three passes.
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionBiomes, hardmode);
        for (int32_t n : ByronNormalOnly()) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(ByronPlaced(n) != nullptr, hardmode == 0) << "code " << n;
        }
        ASSERT_NE(ByronPlaced(33), nullptr) << "the item among them stays in every mode";
        EXPECT_EQ(Number(ByronPlaced(33), "lid"), 3);
        EXPECT_EQ(Number(ByronPlaced(33), "myid"), 64);
        EXPECT_EQ(Number(ByronPlaced(33), "myStrength"), 1);
    }
}

TEST_F(ByronSimRoomCodeTest, TheBossTriggerGoesOnceTheBossIsBeaten) {
    EnterAs(rm::rm_stage_ionBiomes);
    // The trigger has to be seen before the flag is set, otherwise its absence afterwards would
    // prove nothing about the boss.
    ASSERT_NE(ByronPlaced(17), nullptr);
    EXPECT_EQ(Number(ByronPlaced(17), "trigid"), 328);
    SetPurpleBeaten(1);
    // A second entry with the same flag shows that the trigger does not come back when the room is
    // entered again.
    for (int entry = 0; entry < 2; ++entry) {
        EnterAs(rm::rm_stage_ionCharger);
        EXPECT_TRUE(RoomCode_Placed(17));
        EXPECT_EQ(ByronPlaced(17), nullptr) << "entry " << entry;
    }
    // Clears the flag again, so that the beaten boss does not stay behind in the global.
    SetPurpleBeaten(0);
}

TEST_F(ByronSimRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionBiomes);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    // One row for each variable, so a code with several settings has several rows: code 5 has its
    // link and both target coordinates. Codes 5 and 9 share the target 1200, 150.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "platform", 1},     {3, "platform", 1},    {19, "platform", 1},   {4, "unlockid", 1},
        {12, "unlockid", 1},    {13, "unlockid", 1},   {5, "unlockid", 1},    {5, "tarx", 1200},
        {5, "tary", 150},       {9, "unlockid", 1},    {9, "tarx", 1200},     {9, "tary", 150},
        {6, "unlockid", 1},     {6, "tarx", 460},      {6, "tary", 220},      {7, "lid", 1},
        {7, "sBig", 1},         {8, "lid", 2},         {18, "lid", 4},        {18, "myid", 50},
        {10, "destination", rm::rm_stage_ionCharger}, {14, "destination", rm::rm_stage_ionCharger},
        {11, "destination", rm::rm_stage_ionBiomes},  {15, "destination", rm::rm_stage_ionBiomes},
    };
    for (const auto& s : settings) {
        // A missing instance ends the test here, before its variables are read, whereas a wrong
        // value only records a failure and the remaining rows are still checked.
        ASSERT_NE(ByronPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(ByronPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(Get(ByronPlaced(14), "image_alpha"), 0) << "the unseen exit";
    EXPECT_EQ(Get(ByronPlaced(10), "image_alpha"), 1);
    EXPECT_EQ(InstanceValue(ByronPlaced(16), "noteText"),
              CValue("Byron Biome Simulation Version 0.8#Damage Protection - Offline#Heat Simulation - Offline"));
    ZMObjectBase* mirror = ByronPlaced(40);
    ASSERT_NE(mirror, nullptr);
    // Compared with the mirror's own start position instead of a number, so the check still holds
    // if the mirror is placed elsewhere.
    EXPECT_EQ(Number(mirror, "xCutL"), Get(mirror, "xstart"));
}

}  // namespace
