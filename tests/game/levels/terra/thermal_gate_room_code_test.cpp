// The Thermal Gate room code on the real room: the arrivals kept by the room the
// player comes from, the loot spot that turns into an item once Exo Prison's
// unlock 3 is set (and not again once taken), the waypoint measured from the
// placed enemy, and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Drives the room through entries that differ in the previous room and in two global tables, then
// inspects the placements by code number. Mark edits one entry of such a table, and the change
// shows only after the next EnterFrom, because the room's codes act on entry. The loot spot passes
// through three states in one test: the spot itself, an item in its place, and nothing.
// ItemsAtTheLootSpot finds the item by position, as it is a new instance that GatePlaced does not
// return for the spot's code.
ZMObjectBase* GatePlaced(int32_t n) { return RoomCode_Instance(n); }

constexpr int32_t kGateStage = 68;
constexpr int32_t kGateExoPrison = 123;

class ThermalGateRoomCodeTest : public UtilityTest {
protected:
    // Sets entry [row][column] of a global array of arrays.
    static void Mark(const char* array, int32_t row, int32_t column, const CValue& value) {
        // A row beyond the end of the array starts as an empty value instead of being read out of
        // range, and the write below it creates the entry. All levels are then stored back up to
        // the global.
        CValue a = GlobalValue(array);
        CValue r = a.isArray() && a.length() > row ? CValue(a[row]) : CValue();
        r[column] = value;
        a[row] = r;
        SetGlobal(array, a);
    }
    void EnterFrom(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionJump);
    }
    // The items of kind 74 lying where the loot spot is placed.
    static int ItemsAtTheLootSpot() {
        // The record keeps the placed position even after the instance is gone, so the spot can
        // still be located. The room has to be entered before this is called, as the record is
        // used without a null check.
        const RoomPlacedInstance* spot = RoomCode_Record(7);
        int count = 0;
        for (int i = 0; i < InstanceCount(obj::o_item); ++i) {
            ZMObjectBase* item = Instance_Find(CallBuiltin("instance_find", {obj::o_item, i}).toInt());
            if (item != nullptr && Get(item, "x") == spot->x && Get(item, "y") == spot->y) {
                // These checks do not end the function, so a wrong item at the spot is still
                // counted and reported as well.
                EXPECT_EQ(Number(item, "lid"), 12);
                EXPECT_EQ(Number(item, "myid"), 74);
                EXPECT_EQ(Number(item, "myStrength"), 4);
                EXPECT_EQ(Get(item, "depth"), 200);
                ++count;
            }
        }
        return count;
    }
};

TEST_F(ThermalGateRoomCodeTest, EachArrivalKeepsItsOwnStart) {
    const struct {
        const char* what;
        int32_t from;
        bool first, second;
    } arrivals[] = {
        {"from Reactor Zone", rm::rm_stage_ionSnake, false, true},
        {"from Clone Labs", rm::rm_stage_ionStart, true, false},
        {"a load", rm::rm_saveslot, true, false},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterFrom(a.from);
        ASSERT_TRUE(RoomCode_Record(0) && RoomCode_Record(2));
        EXPECT_EQ(GatePlaced(0) != nullptr, a.first);
        EXPECT_EQ(GatePlaced(2) != nullptr, a.second);
    }
}

TEST_F(ThermalGateRoomCodeTest, TheLootSpotBecomesAnItemOnceExoPrisonIsUnlockedUntilTaken) {
    EnterFrom(rm::rm_stage_ionStart);
    ASSERT_NE(GatePlaced(7), nullptr) << "before the unlock the spot stays";
    EXPECT_EQ(Number(GatePlaced(7), "lid"), 12);
    EXPECT_EQ(ItemsAtTheLootSpot(), 0);
    // The condition sits in another room's row, 123, not in this room's own row 68.
    Mark("stage_unlock", kGateExoPrison, 3, 1);
    EnterFrom(rm::rm_stage_ionStart);
    EXPECT_EQ(GatePlaced(7), nullptr);
    EXPECT_EQ(ItemsAtTheLootSpot(), 1) << "an item of kind 74 in its place";
    // Column 12 is the lid that both the spot and its item carry, which ties the taken mark to
    // this one drop. The unlock stays set, so only this mark can keep the item away.
    Mark("stage_drop", kGateStage, 12, 1);
    // The second pass shows that an entry with the mark set does not itself bring the item back on
    // the next one.
    for (int entry = 0; entry < 2; ++entry) {
        EnterFrom(rm::rm_stage_ionStart);
        EXPECT_EQ(GatePlaced(7), nullptr) << entry;
        EXPECT_EQ(ItemsAtTheLootSpot(), 0) << "taken: nothing comes back, entry " << entry;
    }
}

TEST_F(ThermalGateRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_ionStart);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    ASSERT_NE(GatePlaced(5), nullptr);
    ASSERT_NE(GatePlaced(6), nullptr);
    EXPECT_EQ(Number(GatePlaced(5), "destination"), rm::rm_stage_ionStart);
    EXPECT_EQ(Number(GatePlaced(6), "destination"), rm::rm_stage_ionSnake);
    ASSERT_NE(GatePlaced(1), nullptr);
    // Measured from xstart because the enemy may already have moved from its place: a start at 300
    // would give 492.
    EXPECT_EQ(Number(GatePlaced(1), "waypoint_tx"), Get(GatePlaced(1), "xstart") + 192);
    EXPECT_EQ(Number(GatePlaced(3), "iShield"), 1);
    EXPECT_EQ(Number(GatePlaced(4), "iTail"), 1);
    for (int32_t n = 8; n <= 13; ++n) EXPECT_EQ(Number(GatePlaced(n), "unlockid"), 1) << n;
    EXPECT_EQ(Number(GatePlaced(13), "scanOb"), obj::o_stage_hebel);
    EXPECT_EQ(Number(GatePlaced(13), "corrY"), 8);
    EXPECT_EQ(Number(GatePlaced(14), "lid"), 2);
    ZMObjectBase* item = GatePlaced(15);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Number(item, "lid"), 1);
    EXPECT_EQ(Number(item, "iBlocked"), 1);
    // The kind is drawn, so the test asks only that one was assigned and not which.
    EXPECT_FALSE(InstanceValue(item, "myid").isUndefined()) << "a drawn item";
}

}  // namespace
