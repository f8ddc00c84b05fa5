// Adding, removing, moving, finding and counting items in the grid, removal
// by amount from the bag and the storage, and equipping.
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Calls the inventory scripts one at a time on a prepared grid and compares rows, amounts and
// results. Put fills a row, and Row reads it back as five values, the last three being item,
// amount and quality. Low rows hold worn equipment, rows 11 to 35 are the first bag page, and the
// storage is kept apart by item id. scr_inv_delete and scrInvGetDuplicate work on the global slot,
// which has to be set before the call. EquipTest adds a slot instance, since equipping runs on
// one.
class SlotOperationsTest : public InventoryTest {};

TEST_F(SlotOperationsTest, AddingStacksUpTo999ThenStartsANewRow) {
    // An add with quality 0 takes the rarity from the item table, so the stack needs that same
    // quality for the unit to join it.
    const double rarity = El(El(GlobalValue("itemdata"), 12), 1).real();
    Put(11, 12, 998, rarity);
    EXPECT_EQ(Inv("scr_inv_add", {12, 0}).real(), 11);
    EXPECT_EQ(Amount(11), 999);
    // A stack of 999 is full, so this unit opens row 12 with amount 1. The result is the row that
    // took it.
    EXPECT_EQ(Inv("scr_inv_add", {12, 0}).real(), 12);
    EXPECT_EQ(Row(12), (std::array<double, 5>{1, 0, 12, 1, rarity}));
}

TEST_F(SlotOperationsTest, AnotherQualityStartsAnotherStack) {
    Put(11, 12, 5, 1);
    // The first stack has plenty of room; the quality alone keeps the new unit out.
    EXPECT_EQ(Inv("scr_inv_add", {12, 2}).real(), 12);
    EXPECT_EQ(Amount(11), 5);
    EXPECT_EQ(Quality(12), 2);
}

TEST_F(SlotOperationsTest, QualityZeroTakesTheRarityExceptForEquipment) {
    EXPECT_EQ(Inv("scr_inv_add", {19, 0}).real(), 11);  // the Megascan, rarity 4, is equipment
    EXPECT_EQ(Quality(11), 0);
    EXPECT_EQ(Inv("scr_inv_add", {9, 0}).real(), 12);
    EXPECT_EQ(Quality(12), 3);
    EXPECT_EQ(G("highlightColor"), El(GlobalValue("itemcolor"), 3).real());
}

TEST_F(SlotOperationsTest, RefusedItemsStoreNothingAndAnnounceNothing) {
    // Zero, a negative id, an id outside the item table and a fraction are all turned down with
    // the result 0.
    for (double id : {0.0, -3.0, 80.0, 12.5}) {
        SetGlobal("highlight", 0);
        EXPECT_EQ(Inv("scr_inv_add", {id, 0}).real(), 0) << id;
        EXPECT_EQ(G("highlight"), 0) << id;
    }
    EXPECT_EQ(Inv("scr_inv_add", {"text", 0}).real(), 0);
    for (int32_t row = 0; row <= 123; ++row) EXPECT_EQ(Item(row), 0) << row;
}

TEST_F(SlotOperationsTest, AFullBagTakesNothingButStillAnnouncesANewItem) {
    FillBag(16);
    EXPECT_EQ(Inv("scr_inv_add", {7, 0}).real(), 0);
    for (int32_t row = 11; row <= 35; ++row) EXPECT_EQ(Item(row), 16);
    EXPECT_EQ(G("highlight"), 7);
    EXPECT_EQ(El(GlobalValue("itemShow"), 7).real(), 1);
    // itemShow for item 7 was set by the first add although nothing was stored, and it silences
    // the second one.
    SetGlobal("highlight", 0);
    Inv("scr_inv_add", {7, 0});
    EXPECT_EQ(G("highlight"), 0) << "announced once";
}

TEST_F(SlotOperationsTest, TheTeleporterIsAnnouncedEveryTime) {
    for (int i = 0; i < 2; ++i) {
        SetGlobal("highlight", 0);
        Inv("scr_inv_add", {51, 0});
        EXPECT_EQ(G("highlight"), 51);
    }
    // For item 51 this flag stays 0, and so the second add announces it again.
    EXPECT_EQ(El(GlobalValue("itemShow"), 51).real(), 0);
}

TEST_F(SlotOperationsTest, TheReLoaderEquipsItselfAndSelectsFireModeTwo) {
    EXPECT_EQ(Inv("scr_inv_add", {63, 0}).real(), 9);
    EXPECT_EQ(Row(9), (std::array<double, 5>{1, 0, 63, 1, 0}));
    EXPECT_EQ(G("firemode"), 2);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0].first, "Gear synchronized");
    EXPECT_EQ(Popups()[0].second, 16777215);
    // With rows 9-11 taken it goes into the bag like any item.
    Put(10, 61, 1);
    Put(11, 62, 1);
    SetGlobal("firemode", 0);
    EXPECT_EQ(Inv("scr_inv_add", {63, 0}).real(), 12);
    // The fire mode is selected even though this copy lands in the bag and not in a gear row.
    EXPECT_EQ(G("firemode"), 2);
}

TEST_F(SlotOperationsTest, AutoEquipRows) {
    Put(9, 61, 1);
    Put(10, 62, 1);
    EXPECT_EQ(Inv("scrInvAutoEquip", {63, 2}).real(), 11);
    EXPECT_EQ(Row(11), (std::array<double, 5>{1, 0, 63, 1, 2}));
    // Drops the pop-up of the equip that worked, so the empty list below speaks for the refused
    // one.
    ClearCalls();
    EXPECT_EQ(Inv("scrInvAutoEquip", {64, 2}).real(), 0);
    EXPECT_TRUE(Popups().empty());
    Put(1, 26, 1);
    // The result names the mod's row even when that row is taken: 1 comes back, yet the worn 26
    // stays. A result other than 0 does not prove that the item was equipped.
    EXPECT_EQ(Inv("scrInvAutoEquip", {20, 0}).real(), 1);
    EXPECT_EQ(Item(1), 26);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Inv("scrInvAutoEquip", {19, 3}).real(), 5);
    EXPECT_EQ(Item(5), 19);
    for (double id : {0.0, 16.0, 44.0, 50.0, 59.0}) EXPECT_EQ(Inv("scrInvAutoEquip", {id, 0}).real(), 0) << id;
}

TEST_F(SlotOperationsTest, DeletingTakesOneUnitAndClearsTheLast) {
    Put(14, 8, 2, 1);
    SetGlobal("slot", 14);
    Inv("scr_inv_delete");
    // While a unit is left the quality stays at 1. With the last unit the item, amount and quality
    // all go to 0, so an empty row keeps no stale quality.
    EXPECT_EQ(Row(14), (std::array<double, 5>{1, 0, 8, 1, 1}));
    Inv("scr_inv_delete");
    EXPECT_EQ(Row(14), (std::array<double, 5>{1, 0, 0, 0, 0}));
    Put(20, 9, 1, 3);
    m_release.Clear();
    Inv("scr_inv_delete_slot", {20});
    EXPECT_EQ(Row(20), (std::array<double, 5>{1, 0, 0, 0, 0}));
}

TEST_F(SlotOperationsTest, GapClosingMovesItemsUpInAStageOnly) {
    Put(13, 7, 2, 0);
    Put(20, 9, 1, 3);
    EXPECT_EQ(Inv("scr_inv_slotmove_global").real(), 0) << "not in a stage";
    EXPECT_EQ(Item(13), 7);
    SetGlobal("stage", 1);
    // One call moves each of the two items up by a single row, and its result says how many more
    // calls are worth making.
    const int32_t passes = Inv("scr_inv_slotmove_global").toInt();
    EXPECT_GT(passes, 0);
    EXPECT_EQ(Item(12), 7);
    EXPECT_EQ(Item(19), 9);
    // Item 9 has eight rows to go, from 20 to 12, and the first call did one of them, so the
    // returned count must cover the other seven.
    for (int32_t i = 0; i < passes; ++i) Inv("scr_inv_slotmove_global");
    EXPECT_EQ(Row(11), (std::array<double, 5>{1, 0, 7, 2, 0}));
    EXPECT_EQ(Row(12), (std::array<double, 5>{1, 0, 9, 1, 3}));
    for (int32_t row = 13; row <= 35; ++row) EXPECT_EQ(Item(row), 0) << row;
}

TEST_F(SlotOperationsTest, FindingAnItemReachesFurtherWithAScannerMod) {
    Put(35, 44, 1);
    EXPECT_EQ(Inv("scr_inv_get_itemslot", {44}).real(), 0);
    // Item 17 in equipment row 5 is the scanner mod; with it the search gets as far as row 35.
    Put(5, 17, 1);
    EXPECT_EQ(Inv("scr_inv_get_itemslot", {44}).real(), 35);
    Put(12, 44, 1);
    EXPECT_EQ(Inv("scr_inv_get_itemslot", {44}).real(), 35) << "the last row holding it";
}

TEST_F(SlotOperationsTest, CountsWithAndWithoutTheStorage) {
    Put(12, 16, 3);
    Put(20, 16, 5);
    Put(40, 16, 7);
    Put(3, 16, 100);  // equipment rows never count
    Put(25, 16, -4);  // a negative amount holds nothing
    Store(16, 2);
    // The bag gives 3 + 5 and the storage 2, so 10, or 8 for the bag alone. With the second
    // argument at 1, row 40 adds its 7 for 17 and 15.
    EXPECT_EQ(Inv("scr_inv_get_amount", {16, 0}).real(), 10);
    EXPECT_EQ(Inv("scr_inv_get_amount_inventory", {16, 0}).real(), 8);
    EXPECT_EQ(Inv("scr_inv_get_amount", {16, 1}).real(), 17);
    EXPECT_EQ(Inv("scr_inv_get_amount_inventory", {16, 1}).real(), 15);
    Store(16, -6);
    // A negative storage counts as 0 and leaves 3 + 5; taken at face value it would give 2.
    EXPECT_EQ(Inv("scr_inv_get_amount", {16, 0}).real(), 8);
}

TEST_F(SlotOperationsTest, FreeRowsCountTheFirstBagPage) {
    EXPECT_EQ(Inv("scr_inv_freeslots").real(), 25);
    Put(11, 7, 1);
    Put(35, 7, 1);
    Put(36, 7, 1);
    // Rows 11 and 35 are the ends of the page and both count as taken; row 36 lies past it, so 25
    // drops to 23 and not to 22.
    EXPECT_EQ(Inv("scr_inv_freeslots").real(), 23);
}

TEST_F(SlotOperationsTest, DuplicatesOfAtLeastTheQuality) {
    SetGlobal("slot", 14);
    Put(14, 20, 1, 2);
    EXPECT_EQ(Inv("scrInvGetDuplicate", {20, 2}).real(), 0) << "only the used unit";
    // One unit of the row in slot is the one being used. A second unit in the same stack is a real
    // duplicate, and the result is its row.
    Put(14, 20, 2, 2);
    EXPECT_EQ(Inv("scrInvGetDuplicate", {20, 2}).real(), 14);
    Put(14, 20, 1, 2);
    Put(1, 20, 1, 3);
    // The result is the used row 14, not row 1 where the better copy is worn.
    EXPECT_EQ(Inv("scrInvGetDuplicate", {20, 2}).real(), 14) << "a better copy worn";
    Put(30, 20, 1, 1);
    EXPECT_EQ(Inv("scrInvGetDuplicate", {20, 2}).real(), 0) << "a later lower copy decides";
    // Both other copies are taken out, so any result other than 0 could come from row 35 alone.
    Put(30, 0, 0, 0);
    Put(1, 0, 0, 0);
    Put(35, 20, 1, 4);
    EXPECT_EQ(Inv("scrInvGetDuplicate", {20, 2}).real(), 0) << "row 35 is not looked at";
}

// One removal: what rows 35 and 20 and the storage hold before, the three arguments after the item
// id, and what must be left in each place.
struct RemovalCase {
    const char* name;
    double row35, row20, storage;
    double amount, range, fromStorage;
    double left35, left20, leftStorage;
};

// The order is row 35, then the storage, then lower rows. In the first case 4 units are asked: row
// 35 gives its 2, the storage 2 of its 3, and row 20 keeps 5. In the second, row 35 is empty, so
// the storage gives all 3 and row 20 the last one, going from 5 to 4. An amount of 1.7 removes one
// unit.
const RemovalCase kRemovals[] = {
    {"row 35 first, then the storage", 2, 5, 3, 4, 0, 1, 0, 5, 1},
    {"the storage before a lower row", 0, 5, 3, 4, 0, 1, 0, 4, 0},
    {"without the storage", 0, 5, 3, 4, 0, 0, 0, 1, 3},
    {"more than held", 2, 5, 3, 20, 0, 1, 0, 0, 0},
    {"nothing asked", 2, 5, 3, 0, 0, 1, 2, 5, 3},
    {"a negative amount", 2, 5, 3, -2, 0, 1, 2, 5, 3},
    {"a fraction counts whole", 2, 5, 3, 1.7, 0, 0, 1, 5, 3},
};

TEST_F(SlotOperationsTest, RemovalByAmount) {
    for (const RemovalCase& c : kRemovals) {
        Inv("scr_inv_init");
        if (c.row35 > 0) Put(35, 16, c.row35);
        Put(20, 16, c.row20);
        Put(2, 16, 9);
        // Stored with quality 1 so that the check below can see it cleared once the storage is
        // used up.
        Store(16, c.storage, 1);
        Inv("scr_inv_delete_item", {16, c.amount, c.range, c.fromStorage});
        EXPECT_EQ(Amount(35), c.left35) << c.name;
        EXPECT_EQ(Item(35), c.left35 > 0 ? 16 : 0) << c.name;
        EXPECT_EQ(Amount(20), c.left20) << c.name;
        EXPECT_EQ(Stored(16), c.leftStorage) << c.name;
        if (c.leftStorage == 0) { EXPECT_EQ(El(El(GlobalValue("player_storage"), 16), 1).real(), 0) << c.name; }
        // Row 2 holds nine of the same item, and even the case that asks for more than there is
        // must leave worn equipment alone.
        EXPECT_EQ(Row(2), (std::array<double, 5>{1, 0, 16, 9, 0})) << c.name;
    }
}

TEST_F(SlotOperationsTest, RemovalResultAndTheWiderRange) {
    Put(40, 8, 3, 1);
    // Row 40 is out of reach with range 0, so nothing is removed and -1 comes back. With range 1
    // the result is what the row has left, 3 - 1 = 2.
    EXPECT_EQ(Inv("scr_inv_delete_item", {8, 1, 0, 0}).real(), -1);
    EXPECT_EQ(Amount(40), 3);
    EXPECT_EQ(Inv("scr_inv_delete_item", {8, 1, 1, 0}).real(), 2);
    EXPECT_EQ(Amount(40), 2);
    EXPECT_EQ(Inv("scr_inv_delete_item", {8, 0, 1, 0}).real(), -1);
    Put(40, 8, 1, 1);
    Inv("scr_inv_delete_item", {8, 1, 1, 0});
    EXPECT_EQ(Row(40), (std::array<double, 5>{1, 0, 0, 0, 0})) << "the last unit clears the quality too";
}

// Equipping from bag row 14, the slotmid of the slot instance, into an equipment row. The script
// returns 0 when nothing is left for the caller to place, or else the id of the mod handed back.
class EquipTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        m_slot = Make(obj::o_invslot, 0, 0);
        SetInstanceValue(m_slot, "slotmid", 14);
        SetInstanceValue(m_slot, "setDirect", 0);
    }
    CValue Equip(double item, double row, double quality) {
        // The slot instance is the script's self, so the script finds slotmid and reports
        // setDirect there.
        return Call(m_slot, "scrInvEquip", {item, row, quality});
    }
    ZMObjectBase* m_slot = nullptr;
};

TEST_F(EquipTest, ASingleModSwapsWithTheWornOne) {
    Put(14, 26, 1, 3);
    Put(1, 20, 1, 1);
    EXPECT_EQ(Equip(26, 1, 3).real(), 0);
    EXPECT_EQ(Row(1), (std::array<double, 5>{1, 0, 26, 1, 3}));
    EXPECT_EQ(Row(14), (std::array<double, 5>{1, 0, 20, 1, 1}));
    // setDirect at 1 tells that the script has already rewritten row 14 itself; in the stack case
    // below it stays 0.
    EXPECT_EQ(InstanceValue(m_slot, "setDirect").real(), 1);
}

TEST_F(EquipTest, FromAStackTheWornModIsHandedBack) {
    Put(14, 26, 3, 3);
    Put(1, 20, 1, 1);
    // Two units would remain in row 14, so the worn mod cannot be put there, and its id 20 is
    // returned instead.
    EXPECT_EQ(Equip(26, 1, 3).real(), 20);
    EXPECT_EQ(Row(1), (std::array<double, 5>{1, 0, 26, 1, 3}));
    EXPECT_EQ(Amount(14), 3) << "the caller takes the unit";
    EXPECT_EQ(InstanceValue(m_slot, "setDirect").real(), 0);
}

TEST_F(EquipTest, EmptyRowAndTheSameModAlreadyWorn) {
    Put(14, 26, 1, 3);
    EXPECT_EQ(Equip(26, 1, 3).real(), 0);
    EXPECT_EQ(Item(1), 26);
    // The same item in the same quality is already worn, so row 1 stays as it is and the id of the
    // mod comes straight back.
    EXPECT_EQ(Equip(26, 1, 3).real(), 26);
    EXPECT_EQ(Row(1), (std::array<double, 5>{1, 0, 26, 1, 3}));
    EXPECT_EQ(Equip(26, 1, 4).real(), 0) << "another quality is not the same: a single unit swaps";
    // Row 14 now has the quality 3 that was worn before, not the 4 just put on.
    EXPECT_EQ(Row(14), (std::array<double, 5>{1, 0, 26, 1, 3}));
}

}  // namespace
