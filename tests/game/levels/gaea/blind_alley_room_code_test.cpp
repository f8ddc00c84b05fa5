// The Blind Alley room code on the real room: the settings the codes give (exit, chests,
// items, link groups, unlit pools, teleporters, the breakable block), the hard-mode
// enemies, the two items that share one collected slot, and the weather.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Tests the room's codes by preparing globals, entering through EnterAlley and reading the
// instances by code number. This constant is the stage's row in the global stage_drop table, where
// MarkSlot records a slot as taken; that has to happen before entry for the items to react. The
// teleporter test joins the targets the codes give with the placement records and works out by
// distance where each one leads. Hard mode and the marked slot are put back to 0 afterwards.
constexpr int32_t kBlindAlleyStage = 44;

class BlindAlleyRoomCodeTest : public UtilityTest {
protected:
    void EnterAlley(double hardmode = 0) {
        SetGlobal("stage_prev", rm::rm_stage_forest);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_secret2);
    }
    // Clears the level while the fixture is still up, before the base class takes it down, so a
    // test that ended at level 2 does not pass it on.
    void TearDown() override {
        SetGlobal("hardmode", 0);
        UtilityTest::TearDown();
    }
    void MarkSlot(int32_t slot, double taken) {
        // Changes one cell, then stores the row in the table and the table in the global, so the
        // write arrives whether or not the values read here share storage with the global.
        CValue drop = GlobalValue("stage_drop");
        // Row 44 exists only if the table has at least 45 rows. Otherwise the row starts as an
        // empty value and gets its first cell from the next line.
        CValue row = drop.isArray() && drop.length() > kBlindAlleyStage ? CValue(drop[kBlindAlleyStage]) : CValue();
        row[slot] = taken;
        drop[kBlindAlleyStage] = row;
        SetGlobal("stage_drop", drop);
    }
};

TEST_F(BlindAlleyRoomCodeTest, TheCodesGiveTheirSettings) {
    // Both start away from 0, so the zeros checked below must come from the room start.
    SetGlobal("thunder", 1);
    SetGlobal("rain", 64);
    EnterAlley();
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.9);
    EXPECT_DOUBLE_EQ(GlobalValue("thunder").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {8, "destination", rm::rm_stage_forest},
        {0, "lid", 2}, {1, "lid", 4}, {2, "lid", 3}, {3, "lid", 6}, {4, "lid", 5}, {5, "lid", 8},
        {20, "lid", 7}, {21, "lid", 9},
        {26, "myid", 44}, {26, "lid", 10}, {27, "lid", 11}, {27, "myid", 12},
        {28, "lid", 12}, {28, "myid", 12}, {29, "lid", 12}, {29, "myid", 10},
        {6, "unlockid", 1}, {9, "unlockid", 1}, {22, "unlockid", 2}, {23, "unlockid", 2},
        {7, "light", 0}, {13, "light", 0}, {15, "light", 0}, {30, "light", 0},
        {10, "tarx", 31}, {10, "tary", 73}, {11, "tarx", 40}, {11, "tary", 304},
        {12, "tarx", 310}, {12, "tary", 60}, {14, "tarx", 40}, {14, "tary", 70},
        {18, "tarx", 250}, {18, "tary", 80}, {19, "tarx", 30}, {19, "tary", 80},
        {24, "tarx", 40}, {24, "tary", 300}, {31, "tarx", 32}, {31, "tary", 144},
        {32, "tarx", 96}, {32, "tary", 768},
        {25, "destroyable", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(RoomCode_Instance(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(RoomCode_Instance(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

TEST_F(BlindAlleyRoomCodeTest, TheEnemiesOfTheHardModesComeFromDifficultyOne) {
    for (double hardmode : {0, 1, 2}) {
        SCOPED_TRACE(hardmode);
        EnterAlley(hardmode);
        for (int32_t n : {16, 17}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(RoomCode_Instance(n) != nullptr, hardmode >= 1) << n;
        }
    }
}

TEST_F(BlindAlleyRoomCodeTest, TheTwoItemsOfSlotTwelveAreTakenTogether) {
    // Codes 28 and 29 both have lid 12 but different items, myid 12 and 10, so one mark must
    // remove both. Code 27 has lid 11 and serves as the control.
    MarkSlot(12, 1);
    EnterAlley();
    Run(2);
    EXPECT_TRUE(RoomCode_Placed(28));
    EXPECT_TRUE(RoomCode_Placed(29));
    EXPECT_EQ(RoomCode_Instance(28), nullptr);
    EXPECT_EQ(RoomCode_Instance(29), nullptr);
    EXPECT_NE(RoomCode_Instance(27), nullptr) << "slot 11 is not taken";
    // Frees the slot again for later tests. The checks above are all EXPECTs, which do not leave
    // the test on failure, so this line is still reached.
    MarkSlot(12, 0);
}

// Each teleporter leads to the teleporter nearest its target, never to itself.
TEST_F(BlindAlleyRoomCodeTest, EveryTeleporterLeadsToAnotherTeleporter) {
    EnterAlley();
    const int32_t teleporters[] = {10, 11, 12, 14, 18, 19, 24, 31, 32};
    // Links are one-way and may share a goal: 10, 14 and 19 all lead to 32, while 11, 10 and 32
    // form a ring.
    const struct {
        int32_t from, to;
    } links[] = {{11, 10}, {10, 32}, {14, 32}, {19, 32}, {32, 11}, {31, 12}, {12, 19}, {18, 24}, {24, 10}};
    for (const auto& l : links) {
        ZMObjectBase* from = RoomCode_Instance(l.from);
        ASSERT_NE(from, nullptr) << l.from;
        const double tx = Number(from, "tarx"), ty = Number(from, "tary");
        int32_t nearest = -1;
        double best = 1e18;
        for (int32_t n : teleporters) {
            const RoomPlacedInstance* r = RoomCode_Record(n);
            ASSERT_NE(r, nullptr) << n;
            // Squared distance gives the same order as the true one, so no root is needed: an
            // offset of 3 and 4 counts as 25.
            const double d = (r->x - tx) * (r->x - tx) + (r->y - ty) * (r->y - ty);
            // The strict comparison keeps the earlier code in the list when two are equally near.
            if (d < best) best = d, nearest = n;
        }
        EXPECT_EQ(nearest, l.to) << "teleporter " << l.from;
    }
}

}  // namespace
