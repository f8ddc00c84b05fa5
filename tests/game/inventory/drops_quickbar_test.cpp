// Drops beside the player, loot thrown out of a container, the stage's loot
// level and the quickbar assignments.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// The tests run the game's drop, loot and quickbar scripts and read the result from the created
// instances, the globals and the recorded sounds. A drop returns no instance to the test, so
// DropsTest lists the item instances before a call and looks for the one that was not there. Drops
// in one test build on each other: Drop gives each new item a box, which makes its spot taken for
// the next. The base SetUp has to run first, as it builds the inventory and the spy.
class DropsTest : public InventoryTest {
protected:
    // Spied so that the stage loot test can answer any completion it likes.
    std::vector<const char*> MoreSpied() const override { return {"scr_get_progress"}; }
    void SetUp() override {
        InventoryTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
        // itself.
        if (HasFatalFailure()) return;
        SetGlobal("playerx", 200);
        SetGlobal("playery", 216);
        // Every box here is 8 x 8 from its point, less than the 12 px between spots.
        m_dropper = Make(obj::o_marker, 0, 0, spr::spr_70);
    }
    // An object without a record gives an empty list.
    std::vector<ZMObjectBase*> Items() const {
        std::vector<ZMObjectBase*> out;
        const CObject* record = Object_GetByIndex(obj::o_item);
        for (const CObjectInstanceNode* n = record ? record->m_instances.first : nullptr; n; n = n->next)
            out.push_back(n->instance);
        return out;
    }
    // The item instance that is not among `before`.
    ZMObjectBase* Added(const std::vector<ZMObjectBase*>& before) const {
        // When the call created nothing the result is null, which is how a refused drop shows.
        for (ZMObjectBase* it : Items())
            if (std::find(before.begin(), before.end(), it) == before.end()) return it;
        return nullptr;
    }
    // Drops an item; the dropped instance gets the 16 px box the item object
    // would show, so that later drops see it.
    ZMObjectBase* Drop(double item, double quality) {
        // The list must be taken before the script runs, or the new item would count as an old
        // one.
        const auto before = Items();
        Call(m_dropper, "scr_inv_drop", {item, quality});
        ZMObjectBase* it = Added(before);
        if (it) {
            Set(it, "sprite_index", spr::spr_70);
            Set(it, "mask_index", spr::spr_70);
        }
        return it;
    }
    // The self of scr_inv_drop. It stands at (0, 0), so a drop at x 200 can only have its place
    // from the player's globals.
    ZMObjectBase* m_dropper = nullptr;
};

TEST_F(DropsTest, ADropLandsAbovePlayerWithSound) {
    ZMObjectBase* it = Drop(44, 3);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(Get(it, "x"), 200);
    // The player's y of 216 less 16.
    EXPECT_EQ(Get(it, "y"), 200);
    EXPECT_EQ(Get(it, "depth"), 450);
    EXPECT_EQ(Number(it, "myid"), 44);
    EXPECT_EQ(Number(it, "myStrength"), 3);
    EXPECT_EQ(Number(it, "moveOut"), 1);
    EXPECT_EQ(Sounds(), (std::vector<double>{17}));
}

TEST_F(DropsTest, NothingForNoItem) {
    EXPECT_EQ(Drop(0, 0), nullptr);
    EXPECT_EQ(Drop(-1, 0), nullptr);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(DropsTest, OccupiedSpotsPushTheDropAside) {
    Make(obj::o_item, 200, 200, spr::spr_70);  // on the player's spot
    // The player's own spot is taken, so the search goes 12 px to the right first and then 12 px
    // to the left.
    ZMObjectBase* right = Drop(7, 0);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(Get(right, "x"), 212);
    ZMObjectBase* left = Drop(7, 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(Get(left, "x"), 188);
    // A solid block on the right at 24 px sends the next one left.
    Make(obj::obj_184, 224, 200);
    // By now 200, 212 and 188 are held by items and 224 by the block, which leaves 200 - 24 = 176.
    ZMObjectBase* third = Drop(7, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Get(third, "x"), 176);
}

TEST_F(DropsTest, AllSpotsTakenFallsBackToThePlayersSpot) {
    // The nine spots reach 48 px to either side. With all of them taken the item is still dropped,
    // on top of another, so it is not lost.
    for (double dx : {0, 12, -12, 24, -24, 36, -36, 48, -48}) Make(obj::o_item, 200 + dx, 200, spr::spr_70);
    ZMObjectBase* it = Drop(7, 0);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(Get(it, "x"), 200);
}

TEST_F(DropsTest, LootFliesOutOfTheContainer) {
    ZMObjectBase* box = Make(obj::o_marker, 100, 200);
    // The place and the sideways speed vary from call to call, so the limits are checked over 40
    // throws.
    for (int i = 0; i < 40; ++i) {
        const auto before = Items();
        Call(box, "scr_inv_loot", {44, 12, 0});
        ZMObjectBase* it = Added(before);
        ASSERT_NE(it, nullptr);
        // The second argument is the spread around the container: 100 - 12 = 88 up to 100 + 12 =
        // 112.
        EXPECT_GE(Get(it, "x"), 88);
        EXPECT_LE(Get(it, "x"), 112);
        EXPECT_EQ(Get(it, "y"), 184);
        EXPECT_EQ(Get(it, "depth"), 400);
        EXPECT_EQ(Get(it, "vspeed"), -1);
        EXPECT_GE(Get(it, "hspeed"), -3);
        EXPECT_LE(Get(it, "hspeed"), 3);
        EXPECT_EQ(Number(it, "myid"), 44);
        EXPECT_EQ(Number(it, "moveOut"), 1);
        EXPECT_EQ(Number(it, "myStrength"), 0) << "quality 0 leaves the item's own default from its Create";
        EXPECT_EQ(Number(box, "roll"), 0);
        // The container keeps the thrown instance in rloot[1]; both sides are compared as numbers.
        EXPECT_EQ(El(InstanceValue(box, "rloot"), 1).real(), CallBuiltin("real", {CValue::Object(it)}).real());
    }
    // Loot is silent, unlike a drop beside the player.
    EXPECT_TRUE(Sounds().empty());
    const auto before = Items();
    // A spread of 0 pins the item to the container's x, and a quality other than 0 does reach
    // myStrength.
    Call(box, "scr_inv_loot", {12, 0, 3});
    ZMObjectBase* strong = Added(before);
    ASSERT_NE(strong, nullptr);
    EXPECT_EQ(Get(strong, "x"), 100);
    EXPECT_EQ(Number(strong, "myStrength"), 3);
}

TEST_F(DropsTest, StageLootLevelByCompletionAndHardMode) {
    struct Case {
        double hard, progress, level;
    };
    // Completion alone gives 1 at 5, 2 at 7, 3 at 20 and 4 at 39. The hard mode is added and the
    // sum stops at 4: completion 20 with mode 2 would be 3 + 2 = 5 and gives 4.
    for (const Case& c : {Case{0, 5, 1}, Case{1, 5, 2}, Case{2, 5, 3}, Case{0, 7, 2}, Case{2, 12, 4},
                          Case{0, 20, 3}, Case{2, 20, 4}, Case{0, 39, 4}, Case{1, 39, 4}, Case{2, 90, 4}}) {
        SetGlobal("hardmode", c.hard);
        m_spy->Answer("scr_get_progress", [p = c.progress](const CallSpy::Args&) { return CValue(p); });
        EXPECT_EQ(Inv("scr_inv_stageloot").real(), c.level) << c.hard << " " << c.progress;
        EXPECT_EQ(G("stage_loot"), c.level);
    }
}

// Works on the global quickbar array, whose entries 1 to 3 are the slots the scripts may change.
class QuickbarSetTest : public InventoryTest {
protected:
    void Bar(double a, double b, double c) {
        SetAt("quickbar", 1, a);
        SetAt("quickbar", 2, b);
        SetAt("quickbar", 3, c);
        // The fourth entry is a marker. Each comparison includes it, so a script that writes past
        // slot 3 is noticed.
        SetAt("quickbar", 4, 5);
    }
    std::array<double, 4> Entries() const {
        const CValue bar = GlobalValue("quickbar");
        return {El(bar, 1).real(), El(bar, 2).real(), El(bar, 3).real(), El(bar, 4).real()};
    }
};

TEST_F(QuickbarSetTest, SettingMovesTheItemAndSoundsOnChange) {
    Bar(7, 0, 0);
    // Item 7 already sits in slot 1. Setting it to slot 2 has to empty slot 1, so that no item is
    // on the bar twice.
    Inv("scr_quickbar_set", {2, 7});
    EXPECT_EQ(Entries(), (std::array<double, 4>{0, 7, 0, 5}));
    EXPECT_EQ(Sounds(), (std::vector<double>{1}));
    ClearCalls();
    Bar(7, 0, 0);
    // Neither call changes anything: 7 is already in slot 1, and 0 is no slot. Without a change
    // there is no sound.
    Inv("scr_quickbar_set", {1, 7});
    Inv("scr_quickbar_set", {0, 7});
    EXPECT_EQ(Entries(), (std::array<double, 4>{7, 0, 0, 5}));
    EXPECT_TRUE(Sounds().empty());
    Bar(7, 8, 9);
    // Item 0 clears the slot, which counts as a change and is heard.
    Inv("scr_quickbar_set", {3, 0});
    EXPECT_EQ(Entries(), (std::array<double, 4>{7, 8, 0, 5}));
    EXPECT_EQ(Sounds(), (std::vector<double>{1}));
}

TEST_F(QuickbarSetTest, PickUpsFillTheFirstEmptySlot) {
    struct Case {
        std::array<double, 3> before;
        double item;
        std::array<double, 4> after;
    };
    // An item already on the bar stays where it is, even with an empty slot before it, and a full
    // bar is left alone. Items 1 and 56 are not put on the bar at all, while 8, 48 and 54 are.
    const Case cases[] = {
        {{0, 0, 0}, 8, {8, 0, 0, 5}},   {{8, 0, 0}, 8, {8, 0, 0, 5}},  {{45, 0, 0}, 8, {45, 8, 0, 5}},
        {{0, 8, 0}, 8, {0, 8, 0, 5}},   {{7, 9, 44}, 8, {7, 9, 44, 5}}, {{0, 0, 0}, 1, {0, 0, 0, 5}},
        {{0, 0, 0}, 56, {0, 0, 0, 5}},  {{9, 0, 0}, 48, {9, 48, 0, 5}}, {{0, 0, 0}, 54, {54, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        Bar(c.before[0], c.before[1], c.before[2]);
        Inv("scr_inv_autoqb", {c.item});
        EXPECT_EQ(Entries(), c.after) << c.item << " onto " << c.before[0] << "," << c.before[1] << "," << c.before[2];
    }
}

}  // namespace
