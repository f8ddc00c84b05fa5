// The Ring of Fire room code on the real room: the dim, dry room on every start,
// the rising fire pillars' heights taken once from their own places, the item's
// strength by the sign of the difficulty, the boss and its hatch, and the
// settings every code gives: the exit, pillars, plug, teleporter, note and loot.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Starts the boss room through EnterWith, always as if arriving from the same room, and reads the
// outcome from globals, instance counts and the variables of instances found by code number. The
// difficulty is written before Enter because the room's codes take it in as they run. Expected
// pillar heights come from the room's placement record, not from the live instance, which can
// move.
ZMObjectBase* RingOfFirePlaced(int32_t n) { return RoomCode_Instance(n); }

class RingOfFireRoomCodeTest : public UtilityTest {
protected:
    void EnterWith(double hardmode) {
        SetGlobal("stage_prev", rm::rm_stage_factory);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionByBoss);
    }
};

TEST_F(RingOfFireRoomCodeTest, EveryStartIsDimAndDryAndTheBossWaitsOverItsArena) {
    // Both globals start out wrong, so the checks pass only if the room start itself writes them.
    SetGlobal("darkness", 0.9);
    SetGlobal("rain", 64);
    EnterWith(0);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    EXPECT_EQ(InstanceCount(obj::objBossBigbot), 1);
    EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
}

TEST_F(RingOfFireRoomCodeTest, TheRisingPillarsTakeTheirHeightsOnceFromTheirPlaces) {
    EnterWith(0);
    for (int32_t n : {1, 3, 5}) {
        SCOPED_TRACE(n);
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ZMObjectBase* pillar = RingOfFirePlaced(n);
        ASSERT_TRUE(placed != nullptr && pillar != nullptr);
        EXPECT_EQ(Number(pillar, "iRepeat"), 1);
        EXPECT_EQ(Number(pillar, "iState"), 1);
        // With a pillar placed at y 500, yy must be 628 and yTar 540, both below the spot where it
        // was placed.
        EXPECT_EQ(Number(pillar, "yy"), placed->y + 128);
        EXPECT_EQ(Number(pillar, "yTar"), placed->y + 40);
        // Lifting the pillar by 200 and running two steps would show heights worked out again from
        // the current y: for a place at 500, yy would turn from 628 into 428.
        Set(pillar, "y", placed->y - 200);
        Run(2);
        EXPECT_EQ(Number(pillar, "yy"), placed->y + 128) << "moving the pillar keeps the heights";
    }
    for (int32_t n : {2, 4, 6}) {
        ASSERT_NE(RingOfFirePlaced(n), nullptr) << n;
        EXPECT_EQ(Number(RingOfFirePlaced(n), "iRepeat"), 1) << "code " << n;
    }
}

TEST_F(RingOfFireRoomCodeTest, TheItemsStrengthFollowsTheSignOfTheDifficulty) {
    const struct {
        // The 2 tells the sign from the value: the strength is 3 plus the sign, so difficulty 2
        // gives 4 and not 5, and -1 gives 2.
        double hardmode, strength;
    } cases[] = {{0, 3}, {1, 4}, {2, 4}, {-1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hardmode);
        EnterWith(c.hardmode);
        ZMObjectBase* item = RingOfFirePlaced(11);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Number(item, "myStrength"), c.strength);
        EXPECT_EQ(Number(item, "myid"), 75);
        EXPECT_EQ(Number(item, "lid"), 1);
    }
}

TEST_F(RingOfFireRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterWith(0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_factory},
        {7, "ladderkill", 1},
        {8, "unlockid", 1},
        {8, "spawn", 10},
        {9, "tarx", 420},
        {9, "tary", 26},
        {12, "sBig", 1},
        {12, "lid", 2},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = RingOfFirePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    ASSERT_NE(RingOfFirePlaced(10), nullptr);
    // The expected note is fetched through scr_text as well, so the test pins the text's number
    // and not its wording.
    EXPECT_EQ(InstanceValue(RingOfFirePlaced(10), "noteText"), CallScript("scr_text", {440}));
}

}  // namespace
