// Item prices, storing and recycling into the storage, and the companion's
// auto-store of the bag.
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Checks item prices, the storing of single units and the automatic clearing of the bag by calling
// the scripts directly, without a screen. A unit handed to scr_inv_store is added to its row,
// recycled for energy, or refused; the result is 1 for the first two and 0 for a refusal. Each
// storage row holds a count and one quality for the whole stack, so a unit of equipment with
// another quality forces a recycle. Energy starts at 0 and adds up within a test. The auto-store
// tests build on the same setup and run scrDuvStore over prepared bag rows.
class StoreTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"player_energy", "player_energybuff", "player_epmod", "casual", "noob", "hardcore"})
            SetGlobal(name, 0);
        // The old value is dropped first, then five empty entries are written, so no item counts
        // as being on the quickbar until a test puts it there.
        SetGlobal("quickbar", CValue());
        for (int32_t i = 4; i >= 0; --i) SetAt("quickbar", i, 0);
        SetGlobal("invsize", 25);
    }
    double StoreUnit(double item, double quality) {
        return Inv("scr_inv_store", {item, quality}).real();
    }
    // Entry 1 of a storage row is the quality shared by all its units.
    static double StoredQuality(int32_t id) { return El(El(GlobalValue("player_storage"), id), 1).real(); }
    double Price(const CValue& item, const CValue& quality) {
        return Inv("scr_inv_get_price", {item, quality}).real();
    }
};

TEST_F(StoreTest, PricesOfEveryId) {
    // Prices by id for items whose quality does not matter. The zeros at 17 to 43 and 60 to 75 are
    // not used, since equipment is priced by formula, while those at 76 to 79 are real prices of
    // 0.
    const double fixed[80] = {0,    110,  220,  550,  1100, 2200, 5500, 180,  150,  190, 70, 200, 8000, 180,
                              320,  450,  50,   0,    0,    0,    0,    0,    0,    0,   0,  0,   0,    0,
                              0,    0,    0,    0,    0,    0,    0,    0,    0,    0,   0,  0,   0,    0,
                              0,    0,    1200, 1200, 300,  200,  1200, 1200, 1400, 1400, 1400, 1400, 1400, 2000,
                              2000, 2000, 2000, 2000, 0,    0,    0,    0,    0,    0,   0,  0,   0,    0,
                              0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
    for (int id = -1; id <= 80; ++id)
        for (int q = 0; q <= 4; ++q) {
            const bool equip = (id >= 17 && id <= 43) || (id >= 60 && id <= 75);
            // The range test comes first, so ids -1 and 80 never index the table. Equipment runs
            // from 200 at quality 0 to 1000 at quality 4.
            const double want = id < 1 || id > 79 ? 0 : (equip ? 200 + 200 * q : fixed[id]);
            EXPECT_EQ(Price(id, q), want) << id << " at " << q;
        }
    EXPECT_EQ(Price(17, 0), 200);
    EXPECT_EQ(Price(75, 4), 1000);
    EXPECT_EQ(Price(40, 2), 600);
    EXPECT_EQ(Price(0.5, 0), 0);
    // A fractional id is cut down to 12, as rounding to 13 would give 180.
    EXPECT_EQ(Price(12.7, 3), 8000);
    EXPECT_EQ(Price(1000, 0), 0);
}

TEST_F(StoreTest, FirstUnitsAndStacksOfOneQuality) {
    EXPECT_EQ(StoreUnit(25, 3), 1);
    EXPECT_EQ(Stored(25), 1);
    EXPECT_EQ(StoredQuality(25), 3);
    EXPECT_EQ(StoreUnit(25, 3), 1);
    EXPECT_EQ(Stored(25), 2);
    EXPECT_EQ(Sounds(), (std::vector<double>{144, 144}));
    ASSERT_EQ(Popups().size(), 2u);
    EXPECT_EQ(Popups()[0].second, 16777215);
    EXPECT_EQ(G("player_energy"), 0);
}

TEST_F(StoreTest, ABetterUnitRecyclesTheStoredOnes) {
    // Three stored units of quality 1 are worth 400 each, so the better unit pays out 1200 and
    // starts a new stack of one. The popup and the sound come once for the whole exchange, not per
    // recycled unit.
    Store(25, 3, 1);
    EXPECT_EQ(StoreUnit(25, 3), 1);
    EXPECT_EQ(Stored(25), 1);
    EXPECT_EQ(StoredQuality(25), 3);
    EXPECT_EQ(G("player_energy"), 1200);
    EXPECT_EQ(G("player_energybuff"), 1200);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"Gear Duplicate recycled + 1200 Energy", 65280}));
    EXPECT_EQ(Sounds(), (std::vector<double>{144}));
}

TEST_F(StoreTest, AWorseUnitIsRecycledItself) {
    Store(25, 2, 3);
    // The stack keeps its count and quality, and the energy is the price of the incoming unit: 200
    // + 200 * 1.
    EXPECT_EQ(StoreUnit(25, 1), 1);
    EXPECT_EQ(Stored(25), 2);
    EXPECT_EQ(StoredQuality(25), 3);
    EXPECT_EQ(G("player_energy"), 400);
}

// Item 16 is not equipment, so a different quality causes no recycle: the unit joins the stack and
// its quality replaces that of the whole row.
TEST_F(StoreTest, PlainItemsOverwriteTheQuality) {
    Store(16, 4, 0);
    EXPECT_EQ(StoreUnit(16, 2), 1);
    EXPECT_EQ(Stored(16), 5);
    EXPECT_EQ(StoredQuality(16), 2);
    EXPECT_EQ(G("player_energy"), 0);
}

TEST_F(StoreTest, AFullRowRefusesQuietlyButStillRecycles) {
    Store(16, 999, 0);
    EXPECT_EQ(StoreUnit(16, 0), 0);
    EXPECT_EQ(Stored(16), 999);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Sounds().empty());
    Store(25, 999, 1);
    // The same quality would have to be stacked, and the row is full, so it is refused.
    EXPECT_EQ(StoreUnit(25, 1), 0);
    EXPECT_EQ(StoreUnit(25, 0), 1) << "a duplicate of another quality recycles into a full row";
    EXPECT_EQ(G("player_energy"), 200);
    // A better unit empties the full row first, so there is room for it. All 999 units pay 400
    // each, on top of the 200 from the line before.
    EXPECT_EQ(StoreUnit(25, 2), 1);
    EXPECT_EQ(Stored(25), 1);
    EXPECT_EQ(G("player_energy"), 200 + 999 * 400);
}

TEST_F(StoreTest, DamagedCountsNeverPay) {
    Store(25, -5, 1);
    EXPECT_EQ(StoreUnit(25, 3), 1);
    EXPECT_EQ(Stored(25), 1) << "a negative count is no stock: a plain store";
    EXPECT_EQ(G("player_energy"), 0);
    // Writing the row again also puts its quality back to 1, so the next unit is once more the
    // better one.
    Store(25, 5000, 1);
    EXPECT_EQ(StoreUnit(25, 3), 1);
    EXPECT_EQ(G("player_energy"), 999 * 400) << "the refund counts at most 999 units";
}

TEST_F(StoreTest, StorePopupTexts) {
    struct Case {
        double language, item, quality;
        const char* text;
    };
    for (const Case& c : {Case{0, 16, 0, "STOCK Spare Parts stored"}, Case{1, 16, 0, "Spare Parts gelagert"},
                          Case{1, 25, 2, "%s ( SELTEN) gelagert"}, Case{0, 25, 2, "RARE %s stored"}}) {
        SetGlobal("language", c.language);
        // The row is emptied first, so each case is a first store that recycles nothing and shows
        // a single popup.
        Store(static_cast<int32_t>(c.item), 0, 0);
        ClearCalls();
        StoreUnit(c.item, c.quality);
        std::string want = c.text;
        // The item's name is read from the loaded item data; both cases with a placeholder use
        // item 25.
        if (const size_t at = want.find("%s"); at != std::string::npos)
            want.replace(at, 2, Text(El(El(GlobalValue("itemdata"), 25), 0)));
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(Popups()[0].first, want);
    }
}

class AutoStoreTest : public StoreTest {
protected:
    // One pass over the bag, with earlier calls cleared so that sounds and popups belong to this
    // pass.
    void Tidy() {
        ClearCalls();
        Inv("scrDuvStore");
    }
};

TEST_F(AutoStoreTest, CraftingItemsLeaveTheBagUnlessOnTheQuickbar) {
    Put(12, 16, 12, 0);
    Put(13, 7, 3, 0);  // a medkit
    Tidy();
    EXPECT_EQ(Stored(16), 12);
    EXPECT_EQ(Item(12), 0);
    // One sound per unit shows that a stack is stored unit by unit, not in one go.
    EXPECT_EQ(Sounds().size(), 12u);
    EXPECT_EQ(Item(13), 7) << "medkits stay";
    EXPECT_EQ(Stored(7), 0);
    Put(14, 10, 4, 0);
    // The quickbar holds item ids, so this protects item 10 in whichever bag row it lies.
    SetAt("quickbar", 2, 10);
    Tidy();
    EXPECT_EQ(Amount(14), 4);
    EXPECT_EQ(Stored(10), 0);
}

TEST_F(AutoStoreTest, EquipmentCopies) {
    Put(11, 25, 1, 2);
    Tidy();
    EXPECT_EQ(Item(11), 25) << "one copy alone stays";
    Put(15, 25, 1, 3);
    // This replaces the quality 2 copy in row 11, leaving quality 1 there against quality 3 in row
    // 15. The weaker copy is the one that leaves, although it comes first.
    Put(11, 25, 1, 1);
    Tidy();
    EXPECT_EQ(Item(11), 0);
    EXPECT_EQ(Item(15), 25);
    EXPECT_EQ(Stored(25), 1);
    EXPECT_EQ(StoredQuality(25), 1);
    Put(16, 30, 1, 2);
    Put(18, 30, 1, 2);
    Tidy();
    EXPECT_EQ(Item(16), 0) << "of equal copies the earlier slot goes";
    EXPECT_EQ(Item(18), 30);
}

// Row 2 holds the worn piece. Even at the higher quality it does not make the bag's single copy a
// duplicate, so both stay.
TEST_F(AutoStoreTest, WornEquipmentIsNoCopy) {
    Put(2, 25, 1, 4);
    Put(11, 25, 1, 1);
    Tidy();
    EXPECT_EQ(Item(11), 25);
    EXPECT_EQ(Item(2), 25);
}

TEST_F(AutoStoreTest, ARefusedUnitStaysInItsSlot) {
    // There is room for two units, so the third of the five is refused and the rest remain in the
    // row. The refusal ends that row alone, and the next one is still cleared.
    Store(16, 997, 0);
    Put(11, 16, 5, 0);
    Put(12, 11, 2, 0);
    Tidy();
    EXPECT_EQ(Stored(16), 999);
    EXPECT_EQ(Amount(11), 3) << "two stored, three kept";
    EXPECT_EQ(Item(12), 0) << "the walk goes on";
    EXPECT_EQ(Stored(11), 2);
}

}  // namespace
