// The Main Gate room code on the real room: the one arrival kept by the room the player
// comes from, the enemies of each difficulty, the patrols' paths from their own places,
// the two rolled chests, the settings the codes give and the weather.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// EnterGate fixes what the room's codes choose by, the room before and the difficulty, and the
// tests then read the result through the RoomCode helpers by each placement's number.
class MainGateRoomCodeTest : public UtilityTest {
protected:
    // Both globals are written before Enter, so the codes find them when they run during the
    // entry. The difficulty is written on each call, so a loop that enters several times carries
    // nothing over from its last round.
    void EnterGate(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_gateway);
    }
    // Runs after a failed ASSERT too, so a test that stops at difficulty 2 still hands difficulty
    // 0 on. It comes before the base teardown, while the fixture is still up.
    void TearDown() override {
        SetGlobal("hardmode", 0);
        UtilityTest::TearDown();
    }
};

TEST_F(MainGateRoomCodeTest, ExactlyOneArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } cases[] = {
        {"from the Toxic Pit", rm::rm_stage_park, 40},
        {"from the Wastelands", rm::rm_stage_wasteland, 65},
        {"from the virtual world", rm::rm_stage_vr2, 68},
        {"from the Dark Forest", rm::rm_stage_forest, 84},
        {"a load", rm::rm_saveslot, 84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterGate(c.from);
        // Placed is asserted first, so that a null instance can be read as an arrival the code
        // took away and not as a number the room lacks.
        for (int32_t n : {40, 65, 68, 84}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // Comparing two truth values checks both sides at once. From the Toxic Pit, 40 must be
            // there (true and true) while 65, 68 and 84 must be gone (false and false).
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, n == c.kept) << "arrival " << n;
        }
    }
}

TEST_F(MainGateRoomCodeTest, EachDifficultyKeepsItsEnemies) {
    // The sets add up: at difficulty 0 none of these codes stands, at 1 the nine of the first set,
    // at 2 these and the two of the second.
    const std::set<int32_t> fromOne = {16, 18, 19, 22, 53, 54, 56, 78, 83};
    const std::set<int32_t> fromTwo = {17, 42};
    for (double hardmode : {0, 1, 2}) {
        SCOPED_TRACE(hardmode);
        EnterGate(rm::rm_stage_forest, hardmode);
        for (int32_t n : fromOne) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << "code " << n;
        }
        for (int32_t n : fromTwo) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 2) << "code " << n;
        }
    }
}

// The spawners 19 and 22 get their enemy whichever side of the filter it is set.
TEST_F(MainGateRoomCodeTest, EverySpawnerSpawnsKamikazeDrones) {
    // Difficulty 1 is needed here: 19 and 22 are gone at 0, and the first ASSERT below would end
    // the test.
    EnterGate(rm::rm_stage_forest, 1);
    for (int32_t n : {19, 20, 21, 22, 23}) {
        ASSERT_NE(RoomCode_Instance(n), nullptr) << n;
        EXPECT_EQ(Number(RoomCode_Instance(n), "ienemy"), obj::o_enemy_kamika) << "code " << n;
    }
}

TEST_F(MainGateRoomCodeTest, ThePatrolsRunLevelFromTheirOwnPlace) {
    EnterGate(rm::rm_stage_forest);
    const struct {
        int32_t n;
        double dx;
    } patrols[] = {{29, 128}, {33, 128}, {37, 128}, {43, 128}, {30, -128}, {31, -128},
                   {32, -128}, {34, -128}, {35, -128}, {36, -208}};
    // A patrol's path is expected to hold its own place first and then a point dx away at the same
    // height, with a negative dx running west. For code 36 the second point is 208 px left of the
    // first.
    for (const auto& p : patrols) {
        const RoomPlacedInstance* placed = RoomCode_Record(p.n);
        ZMObjectBase* rad = RoomCode_Instance(p.n);
        ASSERT_NE(placed, nullptr) << p.n;
        ASSERT_NE(rad, nullptr) << p.n;
        EXPECT_EQ(Number(rad, "points"), 1) << p.n;
        const CValue cpo = InstanceValue(rad, "cpo");
        // The type and the length must hold before cpo[0] and cpo[1] are read, so these are
        // ASSERTs and not EXPECTs.
        ASSERT_TRUE(cpo.isArray()) << p.n;
        ASSERT_GE(cpo.length(), 2) << p.n;
        const CValue start = cpo[0];
        const CValue end = cpo[1];
        // Measured against the room's record and not the enemy's present x and y, so the check
        // does not depend on where the enemy stands by now.
        EXPECT_EQ(start[0].real(), placed->x) << p.n;
        EXPECT_EQ(start[1].real(), placed->y) << p.n;
        EXPECT_EQ(end[0].real(), placed->x + p.dx) << p.n;
        EXPECT_EQ(end[1].real(), placed->y) << p.n;
    }
}

TEST_F(MainGateRoomCodeTest, TheCodesGiveTheirSettings) {
    // The spy has to exist before the room is entered, since the rolls and texts it counts are
    // asked for during the entry.
    CallSpy spy({"scr_inv_get_drop", "scr_text"});
    EnterGate(rm::rm_stage_forest);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.7);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {7, "destination", rm::rm_stage_wasteland}, {38, "destination", rm::rm_stage_forest},
        {39, "destination", rm::rm_stage_park},
        {0, "myid", 1}, {1, "myid", 2}, {2, "myid", 3}, {3, "myid", 4},
        {0, "unlockid", 1}, {1, "unlockid", 1}, {2, "unlockid", 1}, {3, "unlockid", 1}, {50, "unlockid", 1},
        {51, "unlockid", 1}, {55, "unlockid", 1}, {70, "unlockid", 1}, {71, "unlockid", 1}, {72, "unlockid", 1},
        {74, "unlockid", 1}, {9, "unlockid", 2}, {52, "unlockid", 2}, {25, "unlockid", 3}, {26, "unlockid", 3},
        {26, "spawn", 2}, {44, "unlockid", 4}, {44, "spawn", 1}, {67, "unlockid", 5}, {77, "unlockid", 6},
        {77, "spawn", 2}, {82, "unlockid", 6}, {85, "unlockid", 8}, {86, "unlockid", 8}, {88, "unlockid", 8},
        {85, "noCam", 1}, {86, "noCam", 1},
        {4, "ladderkill", 1}, {27, "ladderkill", 1}, {66, "ladderkill", 1}, {75, "ladderkill", 1},
        {76, "ladderkill", 1},
        {5, "tarx", 400}, {5, "tary", 670}, {6, "tarx", 728}, {6, "tary", 134}, {69, "tarx", 728},
        {69, "tary", 134}, {10, "tarx", 1300}, {10, "tary", 240}, {11, "tarx", 1334}, {11, "tary", 940},
        {41, "tarx", 280}, {41, "tary", 400}, {45, "tarx", 1250}, {45, "tary", 970}, {87, "tarx", 330},
        {87, "tary", 1090},
        {8, "tid", 2}, {15, "tid", 3}, {62, "tid", 4},
        {12, "lid", 1}, {12, "myid", 15}, {14, "lid", 2}, {13, "lid", 3}, {28, "lid", 4}, {63, "lid", 5},
        {64, "lid", 5}, {24, "lid", 6}, {73, "lid", 7}, {80, "lid", 8}, {80, "myid", 49}, {81, "lid", 9},
        {81, "myid", 49}, {81, "myStrength", 3},
        {46, "destroyable", 1}, {47, "destroyable", 1}, {48, "destroyable", 1},
        {58, "platform", 1}, {59, "platform", 1}, {60, "platform", 1}, {79, "hideMe", 1},
    };
    // The entry is from the Dark Forest at difficulty 0, so a code that needs a higher difficulty
    // or another arrival cannot be listed here: its instance would be null and the ASSERT would
    // end the test.
    for (const auto& s : settings) {
        ASSERT_NE(RoomCode_Instance(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(RoomCode_Instance(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The two chests roll their pick-ups with their own arguments.
    std::multiset<std::vector<double>> rolls;
    // A multiset leaves the order of the two rolls open but still counts them, so a third roll or
    // a repeated one fails the comparison.
    for (const CallSpy::Args& a : spy.Calls("scr_inv_get_drop"))
        rolls.insert({a.at(0).real(), a.at(1).real(), a.at(2).real()});
    EXPECT_EQ(rolls, (std::multiset<std::vector<double>>{{3, 4, 2}, {1, 2, 0}}));
    std::multiset<double> texts;
    // Only the first argument, the text's number, is kept. Other texts may be asked for as well,
    // but 73, 72 and 79 must each come exactly once.
    for (const CallSpy::Args& a : spy.Calls("scr_text")) texts.insert(a.at(0).real());
    for (double id : {73, 72, 79}) EXPECT_EQ(texts.count(id), 1u) << "text " << id;
}

// Each teleporter leads to the teleporter nearest its target, never back to itself.
TEST_F(MainGateRoomCodeTest, EveryTeleporterLeadsToAnotherTeleporter) {
    EnterGate(rm::rm_stage_forest);
    const int32_t teleporters[] = {5, 6, 10, 11, 41, 45, 69, 87};
    const struct {
        int32_t from, to;
    } links[] = {{69, 87}, {6, 87}, {87, 5}, {5, 41}, {41, 6}, {11, 45}, {45, 10}, {10, 11}};
    // The links form two closed rings, 87 to 5 to 41 to 6 and back to 87, and 11 to 45 to 10 and
    // back to 11. Teleporter 69 shares its target (728, 134) with 6, so it joins the first ring at
    // 87, and no link leads to 69.
    for (const auto& l : links) {
        ZMObjectBase* from = RoomCode_Instance(l.from);
        ASSERT_NE(from, nullptr) << l.from;
        const double tx = Number(from, "tarx"), ty = Number(from, "tary");
        int32_t nearest = -1;
        double best = 1e18;
        // The teleporter itself is among the candidates, so a target set too near its own place
        // would give its own number and fail.
        for (int32_t n : teleporters) {
            const RoomPlacedInstance* r = RoomCode_Record(n);
            ASSERT_NE(r, nullptr) << n;
            // Squared distances are enough, as they sort in the same order as the distances
            // themselves.
            const double d = (r->x - tx) * (r->x - tx) + (r->y - ty) * (r->y - ty);
            if (d < best) best = d, nearest = n;
        }
        EXPECT_EQ(nearest, l.to) << "teleporter " << l.from;
    }
}

}  // namespace
