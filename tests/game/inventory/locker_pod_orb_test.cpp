// Lockers (opening in two held steps, one or two items, the Clone Labs reward
// and flags, the looted door), air pods (pay-out by mode, orbs, heal charges,
// the record check and the red pod while souls lie anywhere), the psi orb and
// the souls.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/item_fixture.h"

namespace {

// Fixture for things picked up or opened in a stage. It puts a player at kX, runs two steps before
// the test begins, and gives access to the per-stage tables stage_drop and stage_unlock, where a
// pickup's lid or unlockid is the index of its flag.
class StagePickupTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"scr_inv_get_drop", "scr_inv_loot", "scr_epmod", "scr_psimod"};
    }
    void SetUp() override {
        ItemTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_loot", 2);
        CValue souls;
        // The record has four entries, all 0, so no pod turns red unless a test writes souls into
        // it.
        for (int i = 3; i >= 0; --i) souls[i] = 0;
        SetGlobal("souls", souls);
        m_player = Spawn(kX);
        ASSERT_NE(m_player, nullptr);
        Run(2);
    }
    static ZMObjectBase* Place(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // The player is put back on the same spot before each step, so that movement can't carry it
    // away from the object under test. Up is released at the end, so a later Run counts as steps
    // without the key.
    void Hold(bool up, int frames = 1) {
        SetGlobal("move_up", up ? 1 : 0);
        for (int i = 0; i < frames; ++i) {
            Set(m_player, "x", kX);
            Set(m_player, "y", kStand);
            Run(1);
        }
        SetGlobal("move_up", 0);
    }
    // Puts the changed row back into the table and the table back into the global, so the write
    // reaches the global whether or not reading it gave a copy.
    static void SetFlagIn(const char* table, int index, double value) {
        CValue rows = GlobalValue(table);
        CValue row = rows[kStage];
        row[index] = value;
        rows[kStage] = row;
        SetGlobal(table, rows);
    }
    // A missing row or an index past its end reads as 0, so a flag that was not written yet counts
    // as not set.
    static double FlagIn(const char* table, int index) {
        const CValue row = GlobalValue(table)[kStage];
        return row.isArray() && index < row.length() ? CValue(row[index]).real() : 0;
    }
    static constexpr double kX = 120;
    ZMObjectBase* m_player = nullptr;
};

// The first held step plays the sound and sets active, the second sets done, and the door opens
// from there. The loop then notes the step of each hand-out and the step on which the flag
// appears. One or two items are allowed; with one item at step n the flag comes at n + 30, with
// two at n + 60.
TEST_F(StagePickupTest, ALockerOpensOnTheSecondHeldStepAndHandsOutItsItems) {
    ZMObjectBase* locker = Place(obj::o_stage_locker, kX - 8, kFloor - 32);
    SetInstanceValue(locker, "lid", 4);
    Hold(true);
    std::vector<double> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 57.0), 1);
    EXPECT_EQ(Number(locker, "active"), 1);
    Run(10);
    EXPECT_EQ(Get(locker, "image_index"), 0) << "one held step leaves the door shut";
    // Clearing the calls here makes the next sound check cover the second held step alone.
    m_spy->Clear();
    Hold(true);
    sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 57.0), 0);
    EXPECT_EQ(Number(locker, "done"), 1);
    int frame = 0, flaggedAt = -1;
    std::vector<int> at;
    // The limit of 300 steps ends the loop if the flag doesn't come. flaggedAt is then still -1,
    // and the 30-step check below fails.
    while (frame < 300 && flaggedAt < 0) {
        Run(1);
        ++frame;
        if (m_spy->Count("scr_inv_loot") > at.size()) at.push_back(frame);
        if (FlagIn("stage_drop", 4) == 1) flaggedAt = frame;
    }
    ASSERT_GE(at.size(), 1u);
    ASSERT_LE(at.size(), 2u);
    if (at.size() == 2) { EXPECT_EQ(at[1] - at[0], 30); }
    EXPECT_EQ(flaggedAt - at.back(), 30);
    for (const CallSpy::Args& a : m_spy->Calls("scr_inv_get_drop")) {
        EXPECT_EQ(a[1].real(), 1);
        EXPECT_EQ(a[2].real(), 0);
    }
    EXPECT_EQ(m_spy->Calls("scr_inv_loot")[0][1].real(), 1);
    Run(1);
    EXPECT_EQ(Get(locker, "image_index"), 3);
}

// The flag is set before the locker exists, as on a return to the stage. Three held steps are more
// than the two that open a fresh locker, so active staying 0 shows that the player is ignored.
TEST_F(StagePickupTest, ALootedLockerShowsItsOpenDoorAndIgnoresThePlayer) {
    SetFlagIn("stage_drop", 5, 1);
    ZMObjectBase* locker = Place(obj::o_stage_locker, kX - 8, kFloor - 32);
    SetInstanceValue(locker, "lid", 5);
    Hold(true, 3);
    EXPECT_EQ(Get(locker, "image_index"), 3);
    EXPECT_EQ(Number(locker, "active"), 0);
    EXPECT_EQ(m_spy->Count("scr_inv_loot"), 0u);
}

TEST_F(StagePickupTest, TheCloneLabsRewardByDifficulty) {
    struct Case {
        double hardmode, item, quality;
    };
    // Difficulties 2 and 3 share one reward. The locker stands at 300, away from the player at
    // 120, and its events are performed by hand: the end of the animation sets the loot count to
    // 2, two alarms hand out the items, and the third sets the unlock flag.
    for (const Case& c : {Case{0, 21, 1}, Case{1, 62, 2}, Case{2, 60, 3}, Case{3, 60, 3}}) {
        SetGlobal("hardmode", c.hardmode);
        ZMObjectBase* locker = Place(obj::o_stage_locker, 300, kFloor - 32);
        SetInstanceValue(locker, "isSpecial", 1);
        SetInstanceValue(locker, "lid", 6);
        SetInstanceValue(locker, "unlockid", 3);
        SetInstanceValue(locker, "active", 1);
        SetInstanceValue(locker, "done", 1);
        // The previous round left this flag at 1, so it has to go back to 0 for the check at the
        // end of the round to mean something.
        SetFlagIn("stage_unlock", 3, 0);
        m_spy->Clear();
        Event_Perform(locker, locker, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
        EXPECT_EQ(Number(locker, "loot"), 2);
        Event_Perform(locker, locker, EVENT_ALARM, 0);
        Event_Perform(locker, locker, EVENT_ALARM, 0);
        ASSERT_EQ(m_spy->Count("scr_inv_loot"), 2u);
        const CallSpy::Args& second = m_spy->Calls("scr_inv_loot")[1];
        EXPECT_EQ(second[0].real(), c.item) << c.hardmode;
        EXPECT_EQ(second[2].real(), c.quality) << c.hardmode;
        Event_Perform(locker, locker, EVENT_ALARM, 0);
        EXPECT_EQ(FlagIn("stage_unlock", 3), 1);
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(locker)->m_id)});
    }
    SetGlobal("hardmode", 0);
}

TEST_F(StagePickupTest, AnAirPodPaysByModeAndBurstsIntoOrbs) {
    m_spy->Answer("scr_epmod", [](const CallSpy::Args& a) { return CValue(a[0].real() + 3); });
    struct Case {
        double hardmode, casual, pays;
    };
    // Two charges with room for three: the first pod fills the last place and the other two must
    // not go beyond it.
    SetAt("quickbar", 4, 2);
    SetGlobal("healMax", 3);
    for (const Case& c : {Case{0, 0, 503}, Case{1, 0, 1003}, Case{0, 1, 251}}) {
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("casual", c.casual);
        SetGlobal("player_energy", 0);
        const int orbs = InstanceCount(obj::o_item_coin);
        ZMObjectBase* pod = Place(obj::o_item_airpod, kX, kStand - 10);
        SetInstanceValue(pod, "lid", 7);
        SetFlagIn("stage_drop", 7, 0);
        Run(1);
        EXPECT_EQ(G("player_energy"), c.pays) << c.hardmode << " " << c.casual;
        EXPECT_EQ(Live(obj::o_item_airpod), 0);
        EXPECT_EQ(InstanceCount(obj::o_item_coin) - orbs, 24);
        EXPECT_EQ(FlagIn("stage_drop", 7), 1);
        // Given an object instead of an instance id, the call removes all coins, so none is left
        // to be collected in the next round and change the energy.
        CallBuiltin("instance_destroy", {obj::o_item_coin});
        Run(1);
    }
    EXPECT_EQ(CValue(GlobalValue("quickbar")[4]).real(), 3) << "charges rise to the capacity and stop";
    SetGlobal("casual", 0);
    SetGlobal("hardmode", 0);
}

// Three pods stand out of the player's reach: one without a loot id, one whose flag is 1 and one
// whose flag is 0. While time_room is 1 they stay; at 2 just the last one may remain.
TEST_F(StagePickupTest, PodsGoAfterTheFirstSecondWithoutARecordOrWhenTaken) {
    SetGlobal("time_room", 1);
    ZMObjectBase* none = Place(obj::o_item_airpod, 300, 100);
    ZMObjectBase* taken = Place(obj::o_item_airpod, 340, 100);
    ZMObjectBase* open = Place(obj::o_item_airpod, 380, 100);
    SetInstanceValue(taken, "lid", 8);
    SetInstanceValue(open, "lid", 9);
    SetFlagIn("stage_drop", 8, 1);
    SetFlagIn("stage_drop", 9, 0);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_airpod), 3);
    SetGlobal("time_room", 2);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_airpod), 1);
    (void)none;
}

// The swap works both ways and hands the lid over each time. If it got lost, the pod that comes
// back would have no record of its own and would fall under the removal rule of the test above.
TEST_F(StagePickupTest, WhileSoulsLieAnywhereEveryPodIsRed) {
    SetAt("souls", 1, 40);
    ZMObjectBase* pod = Place(obj::o_item_airpod, 300, 100);
    SetInstanceValue(pod, "lid", 10);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_airpod), 0);
    ASSERT_EQ(Live(obj::o_item_airpod_red), 1);
    ZMObjectBase* red = FirstInstance(obj::o_item_airpod_red);
    EXPECT_EQ(Number(red, "lid"), 10);
    Run(1);
    // The player 180 px away: the pod fades with the distance instead of flickering.
    EXPECT_GT(Get(red, "image_alpha"), 0);
    EXPECT_LT(Get(red, "image_alpha"), 0.3);
    SetAt("souls", 1, 0);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_airpod_red), 0);
    ASSERT_EQ(Live(obj::o_item_airpod), 1);
    EXPECT_EQ(Number(FirstInstance(obj::o_item_airpod), "lid"), 10);
}

// The range is measured to a point 12 pixels above the player's origin and is strict: 64 is
// outside, 63 inside. The step events are performed by hand, so that neither orb moves between
// being placed and being checked.
TEST_F(StagePickupTest, ThePsiOrbFliesFromBelowSixtyFourPixels) {
    SetGlobal("time_room", 5);
    const double px = Get(m_player, "x"), py = Get(m_player, "y") - 12;
    // An orb (a 16 px box from its origin) whose box lies exactly 64 px right of the target.
    ZMObjectBase* at64 = Place(obj::objOrb, px + 64, py);
    // Boxes are whole pixels: a box 63 px away is below the range.
    ZMObjectBase* closer = Place(obj::objOrb, px + 63, py - 100);
    SetGlobal("playerx", px);
    SetGlobal("playery", py + 12);
    Event_Perform(at64, at64, EVENT_STEP, 0);
    EXPECT_EQ(Number(at64, "iLoot"), 0);
    Set(closer, "y", py);
    Event_Perform(closer, closer, EVENT_STEP, 0);
    EXPECT_EQ(Number(closer, "iLoot"), 1);
}

// The player already has djump at 3, and the orb must not push it higher. Taking the orb turns
// iRespawn from 1 into 240 and dims it to a quarter; in the room's first second that count must
// stand still.
TEST_F(StagePickupTest, ThePsiOrbGivesPsiAndJumpsAndRespawns) {
    SetGlobal("time_room", 5);
    SetInstanceValue(m_player, "djump", 3);
    ZMObjectBase* orb = Place(obj::objOrb, Get(m_player, "x"), Get(m_player, "y") - 16);
    SetInstanceValue(orb, "iRespawn", 1);
    Run(1);
    EXPECT_EQ(m_spy->Count("scr_psimod"), 1u);
    EXPECT_EQ(Number(m_player, "djump"), 3);
    EXPECT_EQ(Number(orb, "iRespawn"), 240);
    EXPECT_EQ(Get(orb, "image_alpha"), 0.25);
    // Nothing in the room's first second.
    SetGlobal("time_room", 1);
    Run(5);
    EXPECT_EQ(Number(orb, "iRespawn"), 240);
}

TEST_F(StagePickupTest, SoulsPayBackAndClearTheRecord) {
    SetAt("souls", 1, 77);
    SetGlobal("player_energy", 10);
    ZMObjectBase* souls = Place(obj::o_souls, 400, 100);
    SetInstanceValue(souls, "souls", 77);
    Run(1);
    EXPECT_EQ(Live(obj::o_souls), 1);
    // The souls lie at 400, far from the player at 120, and stay there for a step. With casual on
    // they are collected from that distance, and in full: 10 + 77 = 87, without the halving that
    // pods get.
    SetGlobal("casual", 1);
    Run(1);
    SetGlobal("casual", 0);
    EXPECT_EQ(Live(obj::o_souls), 0);
    EXPECT_EQ(G("player_energy"), 87);
    EXPECT_EQ(CValue(GlobalValue("souls")[1]).real(), 0);
    // No souls still clear the record.
    SetAt("souls", 1, 5);
    souls = Place(obj::o_souls, 400, 100);
    // pickItUp collects this one without casual. It was given no souls, so the energy stays at 87,
    // while the record must still drop from 5 to 0.
    SetInstanceValue(souls, "pickItUp", 1);
    Run(1);
    EXPECT_EQ(G("player_energy"), 87);
    EXPECT_EQ(CValue(GlobalValue("souls")[1]).real(), 0);
}

}  // namespace
