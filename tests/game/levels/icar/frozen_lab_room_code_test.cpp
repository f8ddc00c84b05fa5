// The Frozen Lab room code on the real room: exactly one arrival kept by the
// room the player comes from, the light and snow of every start with the ark
// boss's two flags locked again, the consoles and the flyer left out on the
// handheld build, the hard-mode flyer, and the codes' settings by number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the room with a chosen neighbour, hard-mode level and handheld setting, then checks which
// instances stay, what their codes set and which unlock flags survive the start. The flags live in
// row 12 of the global stage_unlock, which the fixture's helpers write before an entry and read
// after it. FrozenLabFrom has to come after such preparations, because the room start acts on the
// globals it finds. Instances are looked up by code number, and null means the instance isn't in
// the room.
constexpr int32_t kFrozenLabStage = 12;

ZMObjectBase* FrozenLabPlaced(int32_t n) { return RoomCode_Instance(n); }

class FrozenLabRoomCodeTest : public UtilityTest {
protected:
    // The handheld argument goes into the global switch_os. All three globals are written on each
    // call, so the cases of a loop don't affect one another.
    void FrozenLabFrom(int32_t room, double hardmode = 0, double handheld = 0) {
        SetGlobal("stage_prev", room);
        SetGlobal("hardmode", hardmode);
        SetGlobal("switch_os", handheld);
        Enter(rm::rm_stage_sky);
    }
    // A flag beyond the end of the row, or a row that isn't an array, reads as 0. A flag that was
    // never stored therefore counts as locked.
    static CValue FrozenLabFlag(int32_t id) {
        const CValue unlock = GlobalValue("stage_unlock");
        const CValue row = unlock[kFrozenLabStage];
        return row.isArray() && row.length() > id ? CValue(row[id]) : CValue(0);
    }
    // Keeps the flags already in the row and starts with an empty value if the table has no row
    // for this stage yet.
    static void FrozenLabSetFlags(std::initializer_list<int32_t> ids) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kFrozenLabStage ? CValue(unlock[kFrozenLabStage]) : CValue();
        for (int32_t id : ids) row[id] = 1;
        // The row goes back into the table and the table back into the global, so the change
        // arrives whether indexing hands out a copy or shared data.
        unlock[kFrozenLabStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(FrozenLabRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Icebreaker", rm::rm_stage_ionIcebreaker, 13},
        {"from the Rooftop", rm::rm_stage_secret3, 40},
        {"from the Icar Portal", rm::rm_stage_ionIcar, 1},
        {"a load", rm::rm_saveslot, 1},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        FrozenLabFrom(a.from);
        for (int32_t n : {1, 13, 40}) {
            // Without this, a number that the room doesn't place would look like an arrival that
            // was correctly removed.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(FrozenLabPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        // Covers the whole room, so an arrival beyond the three numbers would show up as a second
        // creator.
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(FrozenLabRoomCodeTest, EveryStartSetsTheWeatherAndLocksTheBossFlagsAgain) {
    // The weather starts from values that differ from the expected ones, so leftovers can't pass
    // for the work of the room start.
    SetGlobal("darkness", 0.9);
    SetGlobal("rain", 128);
    SetGlobal("snow", 0);
    SetGlobal("thunder", 1);
    SetGlobal("stage_id", kFrozenLabStage);
    // Flags 1 and 2 are set so that their reset can be seen. Flag 3 is the control: it must still
    // be 1 afterwards, which rules out a start that clears the whole row.
    FrozenLabSetFlags({1, 2, 3});
    FrozenLabFrom(rm::rm_stage_ionIcar);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.2);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 64);
    EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
    EXPECT_EQ(FrozenLabFlag(1).real(), 0) << "the first lever's flag";
    EXPECT_EQ(FrozenLabFlag(2).real(), 0) << "the second lever's flag";
    EXPECT_EQ(FrozenLabFlag(3).real(), 1) << "the other flags stay";
    EXPECT_EQ(InstanceCount(obj::o_enemy_arkboss_spawn), 1) << "the spawner sleeps on";
}

TEST_F(FrozenLabRoomCodeTest, TheHandheldBuildLeavesOutTheConsolesAndTheHardModeFlyer) {
    // The consoles depend on the handheld setting alone, the flyer on both values. The row {1, 1,
    // false, false} shows the priority: hard mode would bring the flyer in, but the handheld
    // setting still leaves it out.
    const struct {
        double hardmode, handheld;
        bool consoles, flyer;
    } cases[] = {
        {0, 0, true, false},
        {1, 0, true, true},
        {2, 0, true, true},
        {1, 1, false, false},
        {0, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardmode " << c.hardmode << " handheld " << c.handheld);
        FrozenLabFrom(rm::rm_stage_ionIcar, c.hardmode, c.handheld);
        for (int32_t n : {34, 35, 44, 61}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(FrozenLabPlaced(n) != nullptr, c.consoles) << "code " << n;
        }
        // Asserted apart from the consoles because the flyer has its own expected value; again a
        // null counts as absence once the placement is known to exist.
        ASSERT_TRUE(RoomCode_Placed(60));
        EXPECT_EQ(FrozenLabPlaced(60) != nullptr, c.flyer);
    }
}

TEST_F(FrozenLabRoomCodeTest, TheCodesGiveTheirSettings) {
    FrozenLabFrom(rm::rm_stage_ionIcar);
    // Code 5 waits on two flags, unlockid 1 and unlockid2 2, and these are the flags that codes 14
    // and 15 carry, one each. Renumbering one side means changing the other. The entry uses hard
    // mode 0 and no handheld, so codes 34, 35, 44 and 61 are present but code 60 isn't and can't
    // be listed.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {16, "destination", rm::rm_stage_ionIcar}, {17, "destination", rm::rm_stage_ionIcebreaker},
        {33, "destination", rm::rm_stage_secret3},
        {0, "tid", 3},  {6, "tid", 1},  {19, "tid", 2},  {30, "tid", 4},  {30, "lvlup", 1},
        {2, "mo_dist_max", 96},   {2, "dir", 1},   {2, "bottom", 1},  {2, "move", 2},  {2, "platform", 1},
        {20, "mo_dist_max", 192}, {20, "dir", -1}, {20, "bottom", 1}, {20, "move", 2}, {20, "platform", 1},
        {3, "dkn", 0.6}, {4, "dkn", 0}, {51, "dkn", 1}, {52, "dkn", 0.2}, {53, "dkn", 1}, {54, "dkn", 1},
        {55, "dkn", 0},  {56, "dkn", 0.6},
        {5, "unlockid", 1}, {5, "unlockid2", 2},
        {14, "unlockid", 1}, {14, "iDestroy", 1}, {15, "unlockid", 2}, {15, "iDestroy", 1},
        {7, "unlockid", 3}, {11, "unlockid", 3}, {12, "unlockid", 3}, {50, "unlockid", 3},
        {18, "unlockid", 4}, {21, "unlockid", 4}, {22, "unlockid", 5}, {23, "unlockid", 5},
        {28, "unlockid", 6}, {28, "spawn", 1}, {29, "unlockid", 7}, {29, "spawn", 2},
        {31, "unlockid", 8}, {32, "unlockid", 8},
        {36, "unlockid", 9}, {37, "unlockid", 9}, {38, "unlockid", 9}, {39, "unlockid", 9}, {65, "unlockid", 9},
        {69, "iTerminal", 1}, {69, "unlockid", 10}, {70, "unlockid", 10}, {71, "unlockid", 10},
        {24, "lid", 3}, {25, "lid", 10}, {26, "lid", 9}, {27, "lid", 8}, {47, "lid", 5}, {72, "lid", 11},
        {49, "lid", 6}, {62, "lid", 1}, {63, "lid", 2},
        {64, "myid", 46}, {64, "lid", 7}, {66, "lid", 4}, {66, "myid", 9},
        {41, "snow", 1}, {42, "snow", 1}, {42, "ladderkill", 1}, {43, "snow", 1},
        {67, "ladderkill", 1}, {68, "ladderkill", 1}, {45, "platform", 1},
        {46, "tarx", 30}, {46, "tary", 100}, {48, "tarx", 870}, {48, "tary", 290},
        {57, "trigid", 66}, {58, "trigid", 67}, {59, "trigid", 68},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = FrozenLabPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        // Compared as doubles with a small tolerance, since values such as 0.6 and 0.2 have no
        // exact binary form.
        EXPECT_DOUBLE_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The one-way lasers keep the camera still and let a player coming from the left through.
    for (int32_t n : {8, 9, 10}) {
        ZMObjectBase* laser = FrozenLabPlaced(n);
        ASSERT_NE(laser, nullptr) << n;
        EXPECT_EQ(Number(laser, "noCam"), 1) << n;
        EXPECT_EQ(Number(laser, "playerpass"), 1) << n;
        // The lasers share flag 3 with codes 7, 11, 12 and 50 of the table above, so they belong
        // to the same link group.
        EXPECT_EQ(Number(laser, "unlockid"), 3) << n;
    }
    // Each teleporter's target is nearest the other one.
    const double towardsC = std::hypot(Get(FrozenLabPlaced(48), "x") - 30, Get(FrozenLabPlaced(48), "y") - 100);
    // The literals repeat the targets from the table: (30, 100) belongs to code 46 and (870, 290)
    // to code 48. A moved target has to be changed in both places.
    const double towardsD = std::hypot(Get(FrozenLabPlaced(46), "x") - 870, Get(FrozenLabPlaced(46), "y") - 290);
    // Code 48 must be nearer to the target of code 46 than code 46 itself is, or that teleporter
    // would lead back to itself. The next line asks the same the other way round.
    EXPECT_LT(towardsC, std::hypot(Get(FrozenLabPlaced(46), "x") - 30, Get(FrozenLabPlaced(46), "y") - 100));
    EXPECT_LT(towardsD, std::hypot(Get(FrozenLabPlaced(48), "x") - 870, Get(FrozenLabPlaced(48), "y") - 290));
}

TEST_F(FrozenLabRoomCodeTest, ThreeChestsHoldAnItemDrawnForTheStage) {
    CallSpy spy({"scr_inv_get_drop_random"});
    // A fixed answer takes the chance out of the draw, so a myid of 73 proves that the chest
    // stores what the script returned. It must be set before the entry, when the draws take place.
    spy.Answer("scr_inv_get_drop_random", [](const CallSpy::Args&) { return CValue(73); });
    FrozenLabFrom(rm::rm_stage_ionIcar);
    for (int32_t n : {49, 62, 63}) {
        ZMObjectBase* chest = FrozenLabPlaced(n);
        ASSERT_NE(chest, nullptr) << n;
        // Counted per chest, so one chest drawing twice can't make up for another that didn't
        // draw.
        EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", chest), 1u) << n;
        EXPECT_EQ(Number(chest, "myid"), 73) << n;
    }
}

}  // namespace
