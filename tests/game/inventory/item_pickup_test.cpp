// Items lying in a stage: the quality they settle, the pickup into the bag or
// the storage and its refusals, the new-item list and the tutorial texts, the
// removals by loot record, by room time and by waste, and the label.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/inventory/item_fixture.h"

namespace {

// Places items at a pinned player or elsewhere in the room, runs whole game frames and checks what
// became of the item, the bag rows and the recorded calls. ItemAtPlayer creates an item and lets
// it settle for one frame; PressDown then selects it and holds down for one more. Both go through
// RunAt, which needs a spawned player. Tests clear the spy between the two when they want just the
// effects of the pickup.
class ItemPickupTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"choose", "scr_inv_store"}; }

    // The player standing at x and down pressed for one frame with `item` the selected one.
    void PressDown(ZMObjectBase* item) {
        // Without an item the selection becomes -4, the runtime's value for no instance.
        SetGlobal("itemselect", item ? CallBuiltin("real", {CValue(static_cast<CInstance*>(item)->m_id)}) : CValue(-4));
        SetGlobal("move_down", 1);
        RunAt(1);
        SetGlobal("move_down", 0);
    }
    // Frames with the player held at the test's spot.
    void RunAt(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Fetched again for every frame, and its position and speeds are reset, so falling or
            // drifting can't carry the player away from the item.
            ZMObjectBase* player = Player();
            ASSERT_NE(player, nullptr);
            Set(player, "x", kX);
            Set(player, "y", kStand);
            Set(player, "hspeed", 0);
            Set(player, "vspeed", 0);
            Run(1);
        }
    }
    // An item at the player's feet and one frame for it to settle.
    ZMObjectBase* ItemAtPlayer(double id, double strength = 0, double lid = 0) {
        ZMObjectBase* item = Item(kX, kStand - 4, id, strength, lid);
        RunAt(1);
        return item;
    }
    // The 14 candidates of the quality roll of the last item, limited to 0-4.
    std::vector<double> QualityCandidates() const {
        for (const CallSpy::Args& a : m_spy->Calls("choose")) {
            // The quality roll is recognised by its 14 arguments; other calls of choose are passed
            // over. The first match is returned, so the spy must be cleared before each item.
            if (a.size() != 14) continue;
            std::vector<double> out;
            // Clamping follows what the item does with a negative roll, and sorting makes the
            // comparison independent of the argument order.
            for (const CValue& v : a) out.push_back(std::clamp(v.real(), 0.0, 4.0));
            std::sort(out.begin(), out.end());
            return out;
        }
        return {};
    }

    static constexpr double kX = 120;
};

TEST_F(ItemPickupTest, GearRollsItsQualityByCompletionAndLootLevel) {
    ASSERT_NE(Spawn(kX), nullptr);
    struct Case {
        double progress, loot;
        std::vector<double> candidates;
    };
    // The lists hold all 14 entries, so they check the odds too: at 5% and loot 0, qualities 0, 1
    // and 2 have four chances each and 3 has two, while 14% with loot 1 leaves one chance for 0
    // and adds two for 4.
    for (const Case& c : {Case{5, 0, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}},
                          Case{14, 1, {0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4}},
                          Case{8, -1, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3}}}) {
        m_progress = c.progress;
        SetGlobal("stage_loot", c.loot);
        m_spy->Clear();
        ZMObjectBase* item = Item(200, 100, 21);
        ASSERT_NE(item, nullptr);
        Run(1);
        EXPECT_EQ(QualityCandidates(), c.candidates) << c.progress << "% loot " << c.loot;
        const double q = Number(item, "myStrength");
        EXPECT_TRUE(std::count(c.candidates.begin(), c.candidates.end(), q) > 0) << q;
        EXPECT_EQ(Number(item, "qualityInit"), 1);
    }
    // A negative loot level draws -1 for some entries; it becomes 0.
    SetGlobal("stage_loot", -1);
    // Forces the roll to its third entry, a negative one at this loot level, and gives the first
    // argument for other calls of choose.
    m_spy->Answer("choose", [](const CallSpy::Args& a) { return a.size() == 14 ? a[2] : a[0]; });
    ZMObjectBase* item = Item(200, 100, 62);
    Run(1);
    EXPECT_EQ(Number(item, "myStrength"), 0);
}

TEST_F(ItemPickupTest, OtherItemsCarryTheirTableRarity) {
    ASSERT_NE(Spawn(kX), nullptr);
    const CValue table = GlobalValue("itemdata");
    // The cases below expect item 2 to settle at 1, so the table's rarity for it is checked first.
    ASSERT_EQ(CValue(table[2][1]).real(), 1);
    struct Case {
        double id, given, settled;
    };
    // Items 17, 18, 19 and 2 end at their table rarity whatever was given, so item 2 with 4
    // becomes 1. Items 62 and 21 keep a given quality above 0, and in none of the cases is there a
    // roll.
    for (const Case& c : {Case{17, 0, 2}, Case{18, 0, 3}, Case{19, 0, 4}, Case{2, 4, 1}, Case{2, 0, 1}, Case{62, 3, 3},
                          Case{21, 4, 4}}) {
        m_spy->Clear();
        ZMObjectBase* item = Item(200, 100, c.id, c.given);
        Run(1);
        EXPECT_EQ(Number(item, "myStrength"), c.settled) << c.id << " at " << c.given;
        EXPECT_TRUE(QualityCandidates().empty()) << c.id;
    }
}

TEST_F(ItemPickupTest, DownTakesOnlyTheSelectedItemIntoTheBag) {
    ASSERT_NE(Spawn(kX), nullptr);
    ZMObjectBase* first = ItemAtPlayer(7);
    // Both items lie at the same spot, so just the selection can decide which one is taken.
    ZMObjectBase* second = ItemAtPlayer(2);
    ASSERT_EQ(Number(first, "drawname"), 1);
    m_spy->Clear();
    PressDown(second);
    EXPECT_FALSE(Alive(second));
    EXPECT_TRUE(Alive(first));
    // Row 11 is the first bag row; it gets item 2, one unit and its table rarity of 1 as the
    // quality.
    EXPECT_EQ(Cell(11, 2), 2);
    EXPECT_EQ(Cell(11, 3), 1);
    EXPECT_EQ(Cell(11, 4), 1);
    EXPECT_EQ(Sounds(), std::vector<double>{17});
    EXPECT_EQ(G("stats_loot"), 1);
    // Down with no item selected does nothing.
    PressDown(nullptr);
    EXPECT_TRUE(Alive(first));
    // Nor while the game is stopped or the inventory is open.
    SetGlobal("inventory", 1);
    PressDown(first);
    SetGlobal("inventory", 0);
    EXPECT_TRUE(Alive(first));
    // The same press works once the inventory is closed, and the item goes to row 12, the next
    // free one.
    PressDown(first);
    EXPECT_FALSE(Alive(first));
    EXPECT_EQ(Cell(12, 2), 7);
}

TEST_F(ItemPickupTest, AFullBagLeavesTheItemAndTheCompanionOffersHelpOnce) {
    ASSERT_NE(Spawn(kX), nullptr);
    // Fills all 25 bag rows with another item, so item 2 finds neither a free row nor a stack to
    // join.
    for (int32_t row = 11; row <= 35; ++row) Put(row, 30, 1, 1);
    ZMObjectBase* item = ItemAtPlayer(2);
    m_spy->Clear();
    PressDown(item);
    EXPECT_TRUE(Alive(item));
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Inventory full!", 4235519}}));
    // The pick-up's own sound; the dialogue box then types the offer with its blip.
    const std::vector<double> sounds = Sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0], 103);
    for (size_t i = 1; i < sounds.size(); ++i) EXPECT_EQ(sounds[i], snd::snd_142) << i;
    ASSERT_EQ(Dialogs().size(), 1u);
    // rfind with position 0 tests for a beginning, so the rest of the text may change.
    EXPECT_EQ(Dialogs()[0].rfind("Can i help you", 0), 0u) << Dialogs()[0];
    EXPECT_EQ(G("conversation"), 474);
    EXPECT_EQ(G("duvTimer"), 399);
    EXPECT_EQ(Number(item, "loot"), 1);
    // A second try repeats the popup but not the companion's offer.
    m_spy->Clear();
    PressDown(item);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ItemPickupTest, TheAutomationStoresCraftingItemsAndDuplicates) {
    ASSERT_NE(Spawn(kX), nullptr);
    SetGlobal("player_hack", 2);
    struct Case {
        double id, quality, bagQuality, quickbar;
        bool stored;
    };
    // Item 1 is stored unless it is on the quickbar, and item 3 goes to the bag. Gear 25 of
    // quality 2 is stored when the bag has the same item at quality 2 or 3, but is kept when the
    // bag's copy is at 1 or the item is on the quickbar.
    for (const Case& c : {Case{1, 0, -1, 0, true}, Case{1, 0, -1, 1, false}, Case{3, 0, -1, 0, false},
                          Case{25, 2, 2, 0, true}, Case{25, 2, 3, 0, true}, Case{25, 2, 1, 0, false},
                          Case{25, 2, 3, 25, false}}) {
        for (int32_t row = 11; row <= 35; ++row) Put(row, 0, 0, 0);
        // The copy goes to row 14, leaving rows 11 and 12 free for the pickup; inBag looks at
        // those two and so can't mistake the copy for the new item. A bagQuality of -1 means no
        // copy.
        if (c.bagQuality >= 0) Put(14, c.id, 1, c.bagQuality);
        // A quickbar value of 1 stands for the case's own item; other values are written as they
        // are, so 25 puts item 25 there and 0 leaves the place empty.
        SetAt("quickbar", 1, c.quickbar == 1 ? c.id : c.quickbar);
        ZMObjectBase* item = ItemAtPlayer(c.id, c.quality);
        m_spy->Clear();
        PressDown(item);
        EXPECT_FALSE(Alive(item)) << c.id;
        EXPECT_EQ(m_spy->Count("scr_inv_store"), c.stored ? 1u : 0u) << c.id << " q" << c.quality << " bag " << c.bagQuality;
        const bool inBag = Cell(11, 2) == c.id || Cell(12, 2) == c.id;
        EXPECT_EQ(inBag, !c.stored) << c.id;
    }
    SetAt("quickbar", 1, 0);
}

TEST_F(ItemPickupTest, TheNewItemListAndTheTutorialTexts) {
    ASSERT_NE(Spawn(kX), nullptr);
    CValue list;
    // Gives -1, 5, 6, 7, 8: one free entry at the front, which the pickup of item 9 fills.
    for (int i = 4; i >= 0; --i) list[i] = i == 0 ? -1 : 4 + i;
    SetGlobal("item_new", list);
    ZMObjectBase* item = ItemAtPlayer(9);
    PressDown(item);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CValue(GlobalValue("item_new")[i]).real(), i == 0 ? 9 : 4 + i);
    // The list is now full with 4 to 8. The next pickup drops the first entry and moves the rest
    // up, giving 5, 6, 7, 8, 9.
    SetAt("item_new", 0, 4);
    PressDown(ItemAtPlayer(9));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CValue(GlobalValue("item_new")[i]).real(), 5 + i);

    SetAt("stage_tutorial", 33, 0);
    m_spy->Clear();
    item = ItemAtPlayer(7);
    SetInstanceValue(item, "pickupTuto", 33);
    PressDown(item);
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(CValue(At("stage_tutorial", 33)).real(), 1);
    // The tutorial flag is set by now, so a second item with the same text brings no dialogue.
    m_spy->Clear();
    item = ItemAtPlayer(7);
    SetInstanceValue(item, "pickupTuto", 33);
    PressDown(item);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ItemPickupTest, TheFirstTouchShowsThePickupHint) {
    SetAt("stage_tutorial", 7, 0);
    ASSERT_NE(Spawn(kX), nullptr);
    ItemAtPlayer(7);
    // The hint comes from touching the item alone, as no key is pressed here.
    RunAt(2);
    EXPECT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(CValue(At("stage_tutorial", 7)).real(), 1);
}

TEST_F(ItemPickupTest, RemovalsByLootRecordAndRoomTime) {
    SetAt("stage_tutorial", 7, 1);
    CValue row = GlobalValue("stage_drop")[kStage];
    row[3] = 1;
    row[20] = 1;
    CValue drops = GlobalValue("stage_drop");
    drops[kStage] = row;
    SetGlobal("stage_drop", drops);
    // Flags 3 and 20 are both set, yet just the item with loot id 3 is removed; the one with 20
    // stays.
    ZMObjectBase* looted = Item(200, 100, 7, 0, 3);
    ZMObjectBase* high = Item(240, 100, 7, 0, 20);
    Run(1);
    EXPECT_FALSE(Alive(looted));
    EXPECT_TRUE(Alive(high));
    // Taking an item with a loot id records it.
    ASSERT_NE(Spawn(kX), nullptr);
    ZMObjectBase* one = ItemAtPlayer(7, 0, 5);
    PressDown(one);
    EXPECT_EQ(DropFlag(5), 1);

    // Items without a loot id go in second 3 of the room.
    SetGlobal("time_room", 1);
    ZMObjectBase* early = Item(300, 100, 7);
    // The item gets through a frame of second 1 before the time is moved to 3, which shows that
    // the removal depends on the second and not on the item being new.
    Run(1);
    SetGlobal("time_room", 3);
    Run(1);
    EXPECT_FALSE(Alive(early));
    EXPECT_TRUE(Alive(high));
    SetGlobal("time_room", 4);
    // An item made after second 3 stays, although it has no loot id either.
    ZMObjectBase* late = Item(300, 100, 7);
    Run(2);
    EXPECT_TRUE(Alive(late));
}

TEST_F(ItemPickupTest, AWastedItemInViewIsFlaggedAndGone) {
    ZMObjectBase* item = Item(200, 100, 7, 0, 6);
    SetInstanceValue(item, "canWaste", 1);
    Make(obj::obj_249, 200, 100);
    Run(1);
    EXPECT_FALSE(Alive(item));
    EXPECT_EQ(DropFlag(6), 1);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"ITEM WASTED..", 16777215}}));
    const std::vector<double> sounds = Sounds();
    // Other sounds may play in the same frame, so the test counts sound 120 instead of comparing
    // the whole list.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 120.0), 1);
}

TEST_F(ItemPickupTest, ItemIdsOutsideTheTableAreNeitherShownNorTaken) {
    ASSERT_NE(Spawn(kX), nullptr);
    // The table holds ids 0 to 79, so 80 is the first id past its end.
    ZMObjectBase* item = ItemAtPlayer(80);
    RunAt(2);
    PressDown(item);
    EXPECT_TRUE(Alive(item));
    EXPECT_EQ(Cell(11, 2), 0);
    EXPECT_EQ(Number(item, "mylight"), -1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ItemPickupTest, ThrownItemsGlideToRest) {
    ZMObjectBase* item = Item(200, kFloor - 8, 7, 0, 9);
    // Friction takes 0.05 per frame: 0.3 becomes 0.25 after one frame, 0.1 after four, 0.05 after
    // five and exactly 0 after six.
    Set(item, "hspeed", 0.3);
    Run(1);
    EXPECT_NEAR(Get(item, "hspeed"), 0.25, 1e-6);
    Run(3);
    EXPECT_NEAR(Get(item, "hspeed"), 0.1, 1e-6);
    Run(1);
    EXPECT_NEAR(Get(item, "hspeed"), 0.05, 1e-6);
    Run(1);
    EXPECT_EQ(Get(item, "hspeed"), 0);
}

class ItemLabelTest : public ItemPickupTest {
protected:
    // Replaces the list of the parent class instead of adding to it, so choose is named again and
    // scr_inv_store isn't spied on here.
    std::vector<const char*> MoreSpied() const override { return {"choose", "draw_text_pixel", "draw_sprite_ext"}; }
    // The label texts drawn since the last clear: those naming the item.
    std::vector<CallSpy::Args> Labels(const std::string& name) const {
        std::vector<CallSpy::Args> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel"))
            if (Text(a[0]) == name) out.push_back(a);
        return out;
    }
};

TEST_F(ItemLabelTest, TheLabelShowsFromTheEleventhFrameOnTheSelectedItem) {
    ASSERT_NE(Spawn(kX), nullptr);
    SetAt("stage_tutorial", 7, 1);
    ZMObjectBase* item = ItemAtPlayer(7);
    const double id = static_cast<CInstance*>(item)->m_id;
    SetGlobal("itemselect", id);
    // With the frame inside ItemAtPlayer this makes nine; the checked run below is the tenth and
    // still shows no label.
    for (int i = 0; i < 8; ++i) RunAt(1);
    const std::string name = Text(CValue(CValue(GlobalValue("itemdata")[7])[0]));
    m_spy->Clear();
    SetGlobal("itemselect", id);
    RunAt(1);
    EXPECT_TRUE(Labels(name).empty());
    // The eleventh frame tests the label's visibility and shows it.
    m_spy->Clear();
    // Set again right before the frame, so the result doesn't depend on what the previous frame
    // left in the selection.
    SetGlobal("itemselect", id);
    RunAt(1);
    ASSERT_FALSE(Labels(name).empty());
    const std::vector<CallSpy::Args> lines = Labels(name);
    // The name is drawn at least twice in the frame; the first two calls differ in argument 8,
    // which is 9 and then 11.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0][1].real(), Get(item, "x") + 7);
    EXPECT_EQ(lines[0][2].real(), Get(item, "y") - 57);
    EXPECT_EQ(lines[0][7].real(), 1);
    EXPECT_EQ(lines[0][8].real(), 9);
    EXPECT_EQ(lines[1][8].real(), 11);
    // Another item selected: the glint instead of the label.
    m_spy->Clear();
    SetGlobal("itemselect", -4);
    RunAt(1);
    EXPECT_TRUE(Labels(name).empty());
}

}  // namespace
