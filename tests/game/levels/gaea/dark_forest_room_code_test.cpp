// The Dark Forest room code on the real room: the arrival kept by the room the player
// comes from, the hard-mode enemy, the item whose strength follows the difficulty, the
// settings the codes give (exits, pool, travelling blocks, chests, teleporters, the folded
// ladder, jump pads, link groups) and the weather.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Drives the forest room through one helper: the globals the codes depend on are written, the room
// is entered, and the tests read the results back by code number. RoomCode_Instance gives the live
// object, null when it is not there, while RoomCode_Record gives the placed data with its
// position. The order matters, since the codes act during the entry and a global set afterwards
// would come too late for them. The difficulty is shared global state, so it is written on each
// entry and cleared after each test.
class DarkForestRoomCodeTest : public UtilityTest {
protected:
    // Writes all three globals on every call, so a case that leaves out the difficulty gets 0 and
    // not the values of the case before it.
    void EnterForest(int32_t from, double hardmode = 0, double hardcore = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("hardcore", hardcore);
        Enter(rm::rm_stage_forest);
    }
    // Runs even when a failed ASSERT ends a test halfway through its cases, so a raised difficulty
    // is not left behind in the globals.
    void TearDown() override {
        SetGlobal("hardmode", 0);
        SetGlobal("hardcore", 0);
        UtilityTest::TearDown();
    }
};

TEST_F(DarkForestRoomCodeTest, ExactlyOneArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        // The digits are code numbers of the three arrivals, and each row has a single true, which
        // is what makes the kept arrival unique.
        bool kept0, kept5, kept7;
    } cases[] = {
        {"from the Main Gate", rm::rm_stage_gateway, false, true, false},
        {"from the Blind Alley", rm::rm_stage_secret2, false, false, true},
        {"from the Gaea Bunker", rm::rm_stage_ionWild, true, false, false},
        {"a load", rm::rm_saveslot, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterForest(c.from);
        // Checked first so that a null instance below means the arrival was placed and then
        // dropped, not that the number is unknown to the room.
        for (int32_t n : {0, 5, 7}) ASSERT_TRUE(RoomCode_Placed(n)) << n;
        EXPECT_EQ(RoomCode_Instance(0) != nullptr, c.kept0);
        EXPECT_EQ(RoomCode_Instance(5) != nullptr, c.kept5);
        EXPECT_EQ(RoomCode_Instance(7) != nullptr, c.kept7);
    }
}

TEST_F(DarkForestRoomCodeTest, TheDifficultySetsTheEnemyAndTheItemsStrength) {
    const struct {
        double hardmode, hardcore;
        bool enemy;
        // The rows fit 1 + hardmode + hardcore held at 4: hardmode 1 with hardcore 1 gives 3,
        // while hardmode 3 with hardcore 2 would give 6 and is expected as 4. The enemy follows
        // hardmode alone, so hardcore 1 with hardmode 0 still leaves it out.
        double strength;
    } cases[] = {
        {0, 0, false, 1}, {1, 0, true, 2}, {0, 1, false, 2}, {1, 1, true, 3}, {2, 0, true, 3}, {3, 2, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardmode " << c.hardmode << " hardcore " << c.hardcore);
        EnterForest(rm::rm_stage_ionWild, c.hardmode, c.hardcore);
        ASSERT_TRUE(RoomCode_Placed(43));
        EXPECT_EQ(RoomCode_Instance(43) != nullptr, c.enemy);
        ASSERT_NE(RoomCode_Instance(42), nullptr);
        EXPECT_EQ(Number(RoomCode_Instance(42), "myStrength"), c.strength);
        // The item's id and link stay the same over all six rows; only its strength may move with
        // the difficulty.
        EXPECT_EQ(Number(RoomCode_Instance(42), "myid"), 75);
        EXPECT_EQ(Number(RoomCode_Instance(42), "lid"), 9);
    }
}

TEST_F(DarkForestRoomCodeTest, TheCodesGiveTheirSettings) {
    // The spy has to exist before the room is entered, because the roll it counts happens during
    // the entry.
    CallSpy spy({"scr_inv_get_drop_random"});
    EnterForest(rm::rm_stage_gateway);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 96);
    EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 0);
    // Each row names a code, one variable on its instance and the exact number expected there;
    // room ids are compared as plain numbers too. A code with several settings takes several rows.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {24, "destination", rm::rm_stage_gateway}, {25, "destination", rm::rm_stage_ionWild},
        {26, "destination", rm::rm_stage_secret2}, {1, "tid", 1},
        {2, "drawfx", 1}, {2, "unlockid", 2}, {2, "unlockup", -384}, {15, "unlockid", 2},
        {8, "wait", 1}, {8, "mo_dist_max", 128}, {8, "dir", -1}, {8, "bottom", 1}, {8, "move", 2},
        {9, "mo_dist_max", 112}, {9, "bottom", 1}, {9, "move", 1}, {9, "dir", 1},
        {11, "mo_dist_max", 112}, {11, "bottom", 1}, {11, "move", 1}, {11, "dir", 1},
        {10, "mo_dist_max", 112}, {10, "bottom", 1}, {10, "move", -1}, {10, "dir", -1},
        {12, "ladderkill", 1}, {13, "ladderkill", 1}, {14, "ladderkill", 1},
        {19, "lid", 1}, {19, "myid", 4}, {3, "lid", 2}, {18, "lid", 3}, {6, "lid", 4},
        {20, "lid", 5}, {20, "myid", 46}, {4, "lid", 6}, {40, "lid", 7}, {41, "lid", 8}, {41, "sBig", 1},
        {21, "tarx", 1232}, {21, "tary", 160}, {22, "tarx", 1080}, {22, "tary", 256},
        {23, "tarx", 1080}, {23, "tary", 256},
        {27, "spawn", 4}, {27, "unlockid", 1}, {28, "unlockid", 1},
        {16, "unlockid", 3}, {34, "unlockid", 3}, {17, "unlockid", 4}, {35, "unlockid", 4},
        {29, "unlockid", 5}, {36, "unlockid", 5}, {37, "unlockid", 6}, {38, "unlockid", 6}, {39, "unlockid", 6},
        {30, "moveDir", 1}, {32, "moveDir", 1}, {31, "moveDir", -1}, {33, "moveDir", -1},
        {30, "moveDist", 64}, {31, "moveDist", 64}, {32, "moveDist", 64}, {33, "moveDist", 64},
    };
    for (const auto& s : settings) {
        // Stops the test on a missing instance before its variable is read, whereas a wrong value
        // below only marks its row and lets the rest be compared.
        ASSERT_NE(RoomCode_Instance(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(RoomCode_Instance(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 1u) << "one roll, for chest 18";
}

// The teleporters lead to the teleporter nearest their target: floor -> ledge M -> ledge H -> M.
TEST_F(DarkForestRoomCodeTest, EachTeleporterTargetIsNearestToTheTeleporterItLeadsTo) {
    EnterForest(rm::rm_stage_ionWild);
    const struct {
        int32_t from, to;
    } links[] = {{23, 21}, {21, 22}, {22, 21}};
    for (const auto& l : links) {
        ZMObjectBase* from = RoomCode_Instance(l.from);
        ASSERT_NE(from, nullptr) << l.from;
        // The target comes from the live instance, where the code wrote it; the candidates'
        // positions come from the placed records.
        const double tx = Number(from, "tarx"), ty = Number(from, "tary");
        int32_t nearest = -1;
        // Squared distances are enough to rank the candidates, and the start value lies far above
        // any that a room's coordinates can give. The strict comparison below means a tie would go
        // to the lower code number.
        double best = 1e18;
        for (int32_t n : {21, 22, 23}) {
            const RoomPlacedInstance* r = RoomCode_Record(n);
            ASSERT_NE(r, nullptr) << n;
            const double d = (r->x - tx) * (r->x - tx) + (r->y - ty) * (r->y - ty);
            if (d < best) best = d, nearest = n;
        }
        // The source is itself a candidate, so a target too close to its own teleporter fails
        // here. Teleporters 22 and 23 share the target 1080, 256, so both must come out at 21.
        EXPECT_EQ(nearest, l.to) << "teleporter " << l.from;
    }
}

}  // namespace
