// The Vulcan Heat room code on the real room: exactly one arrival kept by the
// room the player comes from, the room's light and weather on every start, the
// enemies kept by hard mode level, the chests' rolls from the stage's loot
// level (three items only, one at random, one fixed item sharing chest 8's
// loot id), the lava pool put out before its create event, and the settings
// every other code gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room with chosen globals and compares the instances it leaves with tables keyed
// by code number. EnterAs sets the previous room and the hard mode level before the room starts,
// since the codes read them then; a null lookup afterwards means that the instance was not kept.
// The chest test also replaces the two roll functions with fixed answers, so an item id on a chest
// tells which function supplied it. Arrival and hard mode level decide which codes have an
// instance, so a table must fit the entry made before it.
ZMObjectBase* VulcanHeatPlaced(int32_t n) { return RoomCode_Instance(n); }

class VulcanHeatRoomCodeTest : public UtilityTest {
protected:
    // The default of 0 is written as well, so an entry without a level does not inherit the one
    // from an earlier entry in the test.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_inside);
    }
};

TEST_F(VulcanHeatRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartSetsTheWeather) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from the Outlands", rm::rm_stage_stone, 0},
        {"from the Geo Notch", rm::rm_stage_transfer, 4},
        {"from the Spike Canyon", rm::rm_stage_ionByup, 3},
        {"a load", rm::rm_saveslot, 3},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        // Sets the opposite of what is expected on every pass, since the entry before has already
        // left 0 in all three. Darkness likewise goes to 0.9 so that 0.4 can only come from the
        // room start.
        for (const char* weather : {"rain", "snow", "thunder"}) SetGlobal(weather, 1);
        SetGlobal("darkness", 0.9);
        EnterAs(a.from);
        for (int32_t n : {0, 3, 4}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // One comparison covers keeping and removing: from the Geo Notch, 4 must exist while 0
            // and 3 must be null.
            EXPECT_EQ(VulcanHeatPlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
        for (const char* weather : {"rain", "snow", "thunder"}) EXPECT_EQ(GlobalValue(weather).real(), 0) << weather;
    }
}

TEST_F(VulcanHeatRoomCodeTest, TheEnemiesAreKeptByHardModeLevel) {
    // Two thresholds. At level 0 none of the thirteen codes has an instance, at level 1 the nine
    // of the first list do, and at level 2 the four of the second join them.
    const std::vector<int32_t> fromOne = {26, 27, 61, 63, 64, 66, 67, 70, 85}, fromTwo = {62, 65, 68, 69};
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionByup, hardmode);
        for (int32_t n : fromOne) EXPECT_EQ(VulcanHeatPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        for (int32_t n : fromTwo) EXPECT_EQ(VulcanHeatPlaced(n) != nullptr, hardmode >= 2) << "code " << n;
        // Counted by object, as the eye belongs to neither list; one must remain at each of the
        // three levels.
        EXPECT_EQ(InstanceCount(obj::o_enemy_eyeboss), 1) << "the eye stays in every mode";
    }
}

TEST_F(VulcanHeatRoomCodeTest, TheVaultsChestsRollFromTheStageLootLevel) {
    CallSpy spy({"scr_inv_get_drop", "scr_inv_get_drop_random"});
    // The answers 31 and 47 differ from each other and from the fixed 14, so the myid values below
    // show where a chest got its item. They must be registered before entry, when the rolls are
    // made.
    spy.Answer("scr_inv_get_drop", [](const CallSpy::Args&) { return CValue(31); });
    spy.Answer("scr_inv_get_drop_random", [](const CallSpy::Args&) { return CValue(47); });
    EnterAs(rm::rm_stage_ionByup);
    ASSERT_EQ(spy.Count("scr_inv_get_drop"), 3u);
    for (const CallSpy::Args& roll : spy.Calls("scr_inv_get_drop")) {
        // The argument count is asserted before the three are indexed.
        ASSERT_EQ(roll.size(), 3u);
        EXPECT_EQ(roll[0].real(), 0);
        EXPECT_EQ(roll[1].real(), GlobalValue("stage_loot").real());
        EXPECT_EQ(roll[2].real(), 0);
    }
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 1u);
    // Chests 40 to 42 carry 31 from the plain roll, 43 carries 47 from the random one, and 44
    // carries its own 14, so it took neither answer.
    const struct {
        int32_t n;
        double lid, myid;
    } chests[] = {{40, 1, 31}, {41, 2, 31}, {42, 3, 31}, {43, 4, 47}, {44, 5, 14}};
    for (const auto& c : chests) {
        ASSERT_NE(VulcanHeatPlaced(c.n), nullptr) << c.n;
        EXPECT_EQ(Number(VulcanHeatPlaced(c.n), "lid"), c.lid) << "code " << c.n;
        EXPECT_EQ(Number(VulcanHeatPlaced(c.n), "myid"), c.myid) << "code " << c.n;
    }
    // Three plain chests share their loot ids with the vault's.
    for (const auto& [n, lid] : {std::pair{15, 1}, std::pair{33, 2}, std::pair{8, 5}})
        EXPECT_EQ(Number(VulcanHeatPlaced(n), "lid"), lid) << "code " << n;
}

TEST_F(VulcanHeatRoomCodeTest, TheCodesGiveTheirSettings) {
    // This arrival keeps code 3, so codes 0 and 4 have no instance and cannot appear in the table.
    EnterAs(rm::rm_stage_ionByup, 2);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {35, "destination", rm::rm_stage_stone}, {36, "destination", rm::rm_stage_transfer},
        {37, "destination", rm::rm_stage_ionByup},
        {54, "lid", 6}, {55, "lid", 7}, {56, "lid", 8},
        {12, "tid", 2}, {25, "tid", 3}, {31, "tid", 4},
        {21, "tarx", 168}, {21, "tary", 728}, {22, "tarx", 528}, {22, "tary", 536},
        {23, "tarx", 968}, {23, "tary", 728}, {24, "tarx", 818}, {24, "tary", 728},
        {29, "tarx", 1232}, {29, "tary", 120}, {30, "tarx", 40}, {30, "tary", 46},
        {73, "tarx", 1260}, {73, "tary", 320},
        {38, "spawn", 1}, {38, "unlockid", 3}, {48, "spawn", 1}, {48, "unlockid", 5},
        {60, "spawn", 10}, {60, "unlockid", 8}, {60, "noCam", 1},
        {49, "unlockid", 6}, {49, "reverse", 0}, {50, "unlockid", 4}, {50, "reverse", 0},
        {58, "unlockid", 1}, {58, "reverse", 0},
        {11, "unlockid", 4}, {45, "unlockid", 4}, {34, "unlockid", 2}, {39, "unlockid", 2}, {72, "unlockid", 2},
        {47, "unlockid", 5}, {71, "unlockid", 1}, {78, "unlockid", 6}, {79, "unlockid", 6},
        {81, "keyReq", 2}, {81, "unlockid", 9},
        {57, "dir", 1}, {57, "move", 1}, {57, "mo_dist_max", 96},
        {74, "firecd", 0}, {75, "xCutL", 80}, {75, "xCutR", 1280},
        {76, "iRepeat", 1}, {77, "iRepeat", 1},
    };
    // Direction is a sign and distance stays positive: code 13 is expected with moveDir -1 and
    // moveDist 200, not with a distance of -200.
    const struct {
        int32_t n, dir, dist;
    } pads[] = {{2, 1, 64}, {5, -1, 64}, {6, 1, 64}, {7, -1, 64}, {9, -1, 128}, {10, 1, 64}, {13, -1, 200}, {14, 1, 64}};
    for (const auto& p : pads) {
        // The casts are needed because brace initialisation refuses to narrow an int variable to
        // the double in Setting.
        settings.push_back({p.n, "moveDir", double(p.dir)});
        settings.push_back({p.n, "moveDist", double(p.dist)});
    }
    // Code 18 is left out on purpose: it ends with light 1 and is checked by itself at the end of
    // the test.
    for (int32_t n : {1, 16, 17, 19, 20, 28, 80}) settings.push_back({n, "light", 0});
    for (int32_t n : {32, 46, 59}) settings.push_back({n, "ladderkill", 1});
    for (int32_t n : {51, 52, 53}) {
        settings.push_back({n, "playerpass", 1});
        settings.push_back({n, "unlockid", 7});
    }
    for (int32_t n : {82, 83, 84}) settings.push_back({n, "unlockid", 9});
    // Exact comparison is enough here, as the expected values are whole numbers.
    for (const Setting& s : settings) {
        ZMObjectBase* it = VulcanHeatPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The pool of code 18 is put out by a pre-create part, which its create event
    // follows with its own light: that pool keeps its light.
    const RoomPlacedInstance* pool = RoomCode_Record(18);
    ASSERT_NE(pool, nullptr);
    // A negative preCreateCode means that the placement has no such code, so the index is looked
    // up only from 0 upwards. Either way a null stops the test before the name is read.
    const CCode* early = pool->preCreateCode >= 0 ? Code_GetByIndex(pool->preCreateCode) : nullptr;
    ASSERT_NE(early, nullptr);
    EXPECT_STREQ(early->m_name, "tsk_RoomCC_rm_stage_inside_18_PreCreate");
    EXPECT_EQ(Number(VulcanHeatPlaced(18), "light"), 1);
}

}  // namespace
