// Slot places on the two tabs, the match code of a slot against the current
// slot, sorting the bag, and the crafting table, hint and results.
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Fixture for scr_inv_pos, which answers by writing ix and iy on m_control. View fixes the visible
// area that the places are measured from, and Place makes one call and reads the pair back.
class LayoutTest : public InventoryTest {
protected:
    void View(double x, double y, double w, double h) {
        SetGlobal("view_x", x);
        SetGlobal("view_y", y);
        SetGlobal("view_w", w);
        SetGlobal("view_h", h);
    }
    // The tab has to be set before the call, because a row has its place on one tab and none on
    // the other. ix and iy start at -1 so that a call that writes nothing can be told from a real
    // place: a result of (-1, -1) means the variables were left alone. The row is a CValue so that
    // a test can also pass a fraction or a string.
    std::pair<double, double> Place(double tab, const CValue& row) {
        SetGlobal("inventory", tab);
        SetInstanceValue(m_control, "ix", -1);
        SetInstanceValue(m_control, "iy", -1);
        Inv("scr_inv_pos", {row});
        return {InstanceValue(m_control, "ix").real(), InstanceValue(m_control, "iy").real()};
    }
};

TEST_F(LayoutTest, PlacesOfBothTabs) {
    View(0, 0, 320, 180);
    struct Case {
        double tab, row, x, y;
    };
    const Case cases[] = {
        {1, 1, 48, 42},   {1, 2, 18, 57},    {1, 5, 78, 72},    {1, 7, 78, 87},    {1, 8, 33, 102},
        {1, 10, 63, 102}, {1, 11, 242, 42},  {1, 15, 302, 42},  {1, 16, 242, 57},  {1, 35, 302, 102},
        {2, 36, 25, 58},  {2, 37, 55, 58},   {2, 38, 10, 73},   {2, 57, 70, 118},  {2, 58, 105, 58},
        {2, 79, 150, 118}, {2, 80, 185, 58}, {2, 100, 215, 118}, {2, 102, 265, 58}, {2, 123, 310, 118},
    };
    for (const Case& c : cases) EXPECT_EQ(Place(c.tab, c.row), std::make_pair(c.x, c.y)) << c.tab << "/" << c.row;
    // A moved and larger view shows that places hang from the middle of the view, not from its
    // corner. In the first view row 1 sits 112 left of and 48 above the middle (160 - 112 = 48, 90
    // - 48 = 42). Here the middle is (1200, 620), which gives (1088, 572).
    View(1000, 500, 400, 240);
    EXPECT_EQ(Place(1, 1), std::make_pair(1088.0, 572.0));
}

// Pins the ends of the two ranges, 1-35 on tab 1 and 36-123 on tab 2, by asking for the rows just
// outside them. A fractional row, a row given as a string, and tabs 0 and 3 must leave ix and iy
// alone as well.
TEST_F(LayoutTest, RowsWithoutAPlaceLeaveTheCallerAlone) {
    View(0, 0, 320, 180);
    const std::pair<double, double> untouched{-1, -1};
    EXPECT_EQ(Place(1, 36), untouched);
    EXPECT_EQ(Place(1, 0), untouched);
    EXPECT_EQ(Place(2, 35), untouched);
    EXPECT_EQ(Place(2, 124), untouched);
    EXPECT_EQ(Place(1, 3.5), untouched);
    EXPECT_EQ(Place(1, "1"), untouched);
    for (double row : {1.0, 20.0, 40.0}) {
        EXPECT_EQ(Place(3, row), untouched);
        EXPECT_EQ(Place(0, row), untouched);
    }
}

class MatchTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // code below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        m_slot = Make(obj::o_invslot, 0, 0);
    }
    // Dresses m_slot up as the given row and runs scr_inv_remote on it; the answer is relative to
    // the global slot. The item is read at the moment of the call, so Put has to come first, and
    // the one instance can stand for many rows in turn.
    double Code(int32_t row) {
        SetInstanceValue(m_slot, "slotmid", row);
        SetInstanceValue(m_slot, "slotContent", Item(row));
        return Call(m_slot, "scr_inv_remote").real();
    }
    ZMObjectBase* m_slot = nullptr;
};

TEST_F(MatchTest, CodesAgainstTheCurrentSlot) {
    // Cursor on a bag row holding a head mod: only the head row fits.
    Put(12, 26, 1, 0);
    Put(1, 32, 1, 0);
    Put(13, 40, 1, 0);
    // Row 1 answers 1 although it already holds another item, so a worn row is judged by whether
    // it takes the selected item, not by being empty. The selected row asked about itself gives 0,
    // and so does a bag row with a different item.
    SetGlobal("slot", 12);
    EXPECT_EQ(Code(1), 1);
    for (int32_t row = 2; row <= 10; ++row) EXPECT_EQ(Code(row), 0) << row;
    EXPECT_EQ(Code(12), 0);
    EXPECT_EQ(Code(13), 0);
    // Cursor on the head row: fitting bag items 1, the same item 2-4 by quality.
    Inv("scr_inv_init");
    Put(1, 20, 1, 2);
    SetGlobal("slot", 1);
    const std::pair<double, double> bag[] = {{26, 0}, {32, 0}, {38, 0}, {20, 1}, {20, 2}, {20, 3}, {21, 0}, {0, 0}};
    // Rows 11-18 take the eight pairs in order, and item 0 gets amount 0 to stay an empty row. The
    // selected item 20 has quality 2, so its copies with quality 1, 2 and 3 answer 2 for lower, 3
    // for equal and 4 for higher.
    for (int32_t i = 0; i < 8; ++i) Put(11 + i, bag[i].first, bag[i].first > 0 ? 1 : 0, bag[i].second);
    const double codes[] = {1, 1, 1, 2, 3, 4, 0, 0};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(Code(11 + i), codes[i]) << 11 + i;
    for (int32_t row = 2; row <= 10; ++row) EXPECT_EQ(Code(row), 0) << row;
}

// The same-item codes rate the asked row against the selected one, so swapping the two turns the
// answer round: seen from row 12 (quality 1), row 20 (quality 3) is 4, and seen from row 20, row
// 12 is 2.
TEST_F(MatchTest, WeaponsAndSameItemCodes) {
    Put(8, 60, 1, 0);
    Put(9, 66, 1, 0);
    Put(14, 66, 1, 0);
    Put(15, 60, 1, 2);
    Put(16, 12, 1, 0);
    SetGlobal("slot", 8);
    EXPECT_EQ(Code(14), 1) << "a weapon also worn in row 9";
    EXPECT_EQ(Code(15), 4);
    EXPECT_EQ(Code(16), 0);
    // Two stacks of one weapon.
    Inv("scr_inv_init");
    Put(12, 61, 1, 1);
    Put(20, 61, 1, 3);
    SetGlobal("slot", 12);
    EXPECT_EQ(Code(20), 4);
    EXPECT_EQ(Code(12), 0);
    EXPECT_EQ(Code(8), 1);
    SetGlobal("slot", 20);
    EXPECT_EQ(Code(12), 2);
    // The same torso mod worn and in the bag: 3, not 1.
    Put(14, 33, 1, 2);
    Put(4, 33, 1, 2);
    SetGlobal("slot", 14);
    EXPECT_EQ(Code(4), 3);
    // Slot 0 means that nothing is selected, so filled rows answer 0 too. Row 4 gave 3 a moment
    // ago with row 14 selected.
    SetGlobal("slot", 0);
    for (int32_t row : {4, 12, 14, 20}) EXPECT_EQ(Code(row), 0) << row;
}

class SortTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage", 1);
    }
    // Reads one column down a range of rows, by default the 25 bag rows 11-35. Column 2 is the
    // item, 3 the amount and 4 the quality, in the order in which Put takes them.
    std::vector<double> Column(int32_t column, int32_t first = 11, int32_t last = 35) {
        std::vector<double> out;
        for (int32_t row = first; row <= last; ++row) out.push_back(Row(row)[static_cast<size_t>(column)]);
        return out;
    }
    // Fills the expected values up with zeros to the 25 rows that Column returns, so a comparison
    // also proves that the rows behind the sorted items are empty.
    static std::vector<double> Padded(std::vector<double> v) {
        v.resize(25, 0);
        return v;
    }
};

// Mode 1 sorts by item number upwards and mode 0 downwards. The amounts are checked after the
// first sort because a sort that moved the item column alone would pass the item check.
TEST_F(SortTest, ByItemEitherWay) {
    Put(11, 9, 1, 3);
    Put(13, 3, 4, 1);
    Inv("scrInvSort", {1});
    EXPECT_EQ(Column(2), Padded({3, 9}));
    EXPECT_EQ(Column(3), Padded({4, 1})) << "whole rows move";
    Inv("scrInvSort", {0});
    EXPECT_EQ(Column(2), Padded({9, 3}));
}

// The three items differ in amount (5, 20, 2) and quality (0, 1, 3), so each key gives its own
// order. Mode 4 is amount downwards and 5 upwards, mode 2 is quality downwards and 3 upwards. Mode
// 3 is read through the items: 7, 8, 9 stand for qualities 0, 1, 3.
TEST_F(SortTest, ByAmountQualityAndGapsOnly) {
    Put(12, 7, 5, 0);
    Put(15, 8, 20, 1);
    Put(20, 9, 2, 3);
    Inv("scrInvSort", {4});
    EXPECT_EQ(Column(3), Padded({20, 5, 2}));
    Inv("scrInvSort", {5});
    EXPECT_EQ(Column(3), Padded({2, 5, 20})) << "empty rows are the smallest and close up";
    Inv("scrInvSort", {2});
    EXPECT_EQ(Column(4), Padded({3, 1, 0}));
    Inv("scrInvSort", {3});
    EXPECT_EQ(Column(2), Padded({7, 8, 9}));
    Inv("scr_inv_init");
    // Item 9 comes before item 3 on purpose: a sort by item upwards would turn them round, while
    // mode 6 may only move rows 14 and 18 up to 11 and 12.
    Put(14, 9, 1);
    Put(18, 3, 1);
    Inv("scrInvSort", {6});
    EXPECT_EQ(Column(2), Padded({9, 3})) << "order kept, gaps closed";
}

// Three rows share quality 2, so their order 7, 8, 9 after the sort shows that it is stable. Rows
// 0, 3 and 40 lie outside the bag and are compared in full, since a sort that ran past either end
// would disturb them.
TEST_F(SortTest, EqualKeysKeepTheirOrderAndOtherRowsStay) {
    Put(11, 7, 1, 2);
    Put(12, 8, 1, 2);
    Put(13, 9, 1, 2);
    Put(14, 10, 1, 0);
    Put(3, 41, 1, 1);
    Put(40, 12, 6, 2);
    Inv("scrInvSort", {2});
    EXPECT_EQ(Column(2), Padded({7, 8, 9, 10}));
    EXPECT_EQ(Row(3), (std::array<double, 5>{1, 0, 41, 1, 1}));
    EXPECT_EQ(Row(40), (std::array<double, 5>{1, 0, 12, 6, 2}));
    EXPECT_EQ(Row(0), (std::array<double, 5>{0, 0, 0, 0, 0}));
}

class CraftingTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scr_save", "scrConstructorGetStatus"}; }
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        Inv("scr_inv_craftreq_init");
        m_spy->Answer("scr_save", [](const CallSpy::Args&) { return CValue(); });
        // Reports one upgrade as built, the one whose number is in m_built. The number is read
        // when the script asks, so a test can set it after SetUp; the starting value of -1 leaves
        // upgrades 1 and up unbuilt.
        m_spy->Answer("scrConstructorGetStatus", [this](const CallSpy::Args& a) {
            return CValue(a[0].real() == m_built ? 1 : 0);
        });
        SetGlobal("playerx", 300);
        SetGlobal("playery", 200);
        SetGlobal("stats_crafting", 0);
        SetGlobal("player_skillpoints", 0);
        // Both globals are pairs: index 0 belongs to the defender and index 1 to the sentinel, as
        // the drone tests below read them.
        for (const char* name : {"player_drone", "drone_hp"}) {
            CValue pair;
            pair[1] = 0;
            pair[0] = 0;
            SetGlobal(name, pair);
        }
        SetAt("upgrade", 3, 0);
    }
    double Req(const CValue& c, const CValue& level, const CValue& ingredient, const CValue& kind) {
        return Inv("scr_inv_craftreq", {c, level, ingredient, kind}).real();
    }
    double m_built = -1;
};

TEST_F(CraftingTest, RequirementRowsAndClamps) {
    // A row holds the three ingredient items and then their three amounts. Row 5 reads as 8 of
    // item 16, 8 of item 47 and 2 of item 10, the same stock that the hint test stores for the
    // Detox. Row 0 is a filler that keeps the indices equal to the craftable numbers.
    const int32_t table[20][6] = {
        {0, 0, 0, 0, 0, 0},    {16, 1, 13, 8, 8, 2},   {13, 4, 15, 4, 2, 1},  {10, 11, 47, 2, 1, 4},
        {5, 12, 47, 2, 2, 24}, {16, 47, 10, 8, 8, 2},  {16, 13, 47, 5, 2, 4}, {15, 6, 14, 1, 2, 4},
        {12, 14, 5, 1, 1, 2},  {16, 1, 13, 10, 10, 3}, {16, 1, 13, 4, 2, 1},  {16, 1, 13, 6, 3, 2},
        {16, 1, 13, 9, 4, 3},  {13, 4, 15, 2, 1, 1},   {13, 4, 15, 3, 1, 1},  {13, 5, 15, 4, 2, 1},
        {13, 5, 15, 8, 4, 2},  {10, 11, 47, 3, 2, 6},  {10, 11, 47, 5, 3, 7}, {10, 11, 47, 6, 4, 12},
    };
    // Rows by craftable and level.
    auto rowOf = [](int32_t c, int32_t level) {
        // Levels above 0 have rows of their own behind the base rows: 9-12 for craftable 1, 13-16
        // for craftable 2 and 17-19 for craftable 3. Craftable 2 at level 3 is row 12 + 3 = 15.
        if (level > 0 && c == 1) return 8 + level;
        if (level > 0 && c == 2) return 12 + level;
        if (level > 0 && c == 3) return 16 + level;
        return c;
    };
    const std::pair<int32_t, int32_t> keys[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
                                                {8, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2},
                                                {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}};
    // The column is ingredient - 1 + 3 * kind, so ingredient 2 of kind 1 is column 4 counted from
    // 0, the second amount.
    for (const auto& [c, level] : keys)
        for (int32_t ingredient = 1; ingredient <= 3; ++ingredient)
            for (int32_t kind = 0; kind <= 1; ++kind)
                EXPECT_EQ(Req(c, level, ingredient, kind), table[rowOf(c, level)][ingredient - 1 + 3 * kind])
                    << c << "/" << level << "/" << ingredient << "/" << kind;
    EXPECT_EQ(Req(5, 2, 2, 0), 47) << "a level on craftables 4-8 is ignored";
    EXPECT_EQ(Req(0, 0, 1, 0), 16) << "below 1 reads row 1";
    EXPECT_EQ(Req(-4, 0, 1, 1), 8);
    EXPECT_EQ(Req(20, 0, 1, 0), 13) << "above 15 reads row 15";
    EXPECT_EQ(Req(20, 0, 3, 1), 1);
    EXPECT_EQ(Req(9, 0, 1, 1), 10) << "craftables 9-15 read their rows";
    EXPECT_EQ(Req(1, 0, 0, 0), 16) << "ingredient 0 reads column 1";
    // Ingredient 3 of kind 2 would be index 8, and the clamp brings it back to the last index, 5.
    EXPECT_EQ(Req(1, 0, 3, 2), 2) << "kind 2 reads column 6";
    EXPECT_EQ(Req(3, 4, 3, 1), 12) << "past the table: the highest level";
    // The level is held to the craftable's own rows. Without that, 8 + 7 = 15 would land on a row
    // of craftable 2 and give 4 instead of the 9 in row 12.
    EXPECT_EQ(Req(1, 7, 1, 1), 9);
    EXPECT_EQ(Req(2, 5, 2, 0), 5);
}

// The level is element 3 of the upgrade global, and one craft makes three units. The inventory is
// set up anew in each round so that the result lands in row 11 again. The counter is not reset by
// that and counts crafts, not units, hence 4 and not 12.
TEST_F(CraftingTest, HealCraftsFollowTheHealItemLevel) {
    const std::pair<double, double> levels[] = {{0, 7}, {1, 8}, {2, 46}, {3, 9}};
    for (const auto& [level, item] : levels) {
        Inv("scr_inv_init");
        SetAt("upgrade", 3, level);
        Inv("scr_inv_crafting_add", {3});
        EXPECT_EQ(Item(11), item) << level;
        EXPECT_EQ(Amount(11), 3) << level;
    }
    EXPECT_EQ(G("stats_crafting"), 4);
}

TEST_F(CraftingTest, ConsumableCraftsAndCounting) {
    const std::pair<double, double> crafts[] = {{4, 48}, {5, 54}, {6, 53}, {7, 45}, {8, 44}};
    int32_t row = 11;
    for (const auto& [c, item] : crafts) {
        Inv("scr_inv_crafting_add", {c});
        EXPECT_EQ(Item(row), item) << c;
        // A crafted item takes its quality from field 1 of its itemdata entry.
        EXPECT_EQ(Quality(row), El(El(GlobalValue("itemdata"), static_cast<int32_t>(item)), 1).real());
        ++row;
    }
    EXPECT_EQ(G("stats_crafting"), 5);
    for (double c : {0.0, 9.0, -1.0}) Inv("scr_inv_crafting_add", {c});
    EXPECT_EQ(G("stats_crafting"), 5) << "no craftable, not counted";
    Inv("scr_inv_crafting_add", {2.5});
    EXPECT_EQ(G("stats_crafting"), 6) << "a fraction is only counted";
}

// With no room in the bag the units appear as o_item instances, one for each unit: the heal craft
// adds three and craftable 5 adds one.
TEST_F(CraftingTest, AFullBagDropsTheResult) {
    FillBag(16);
    const int32_t before = InstanceCount(obj::o_item);
    Inv("scr_inv_crafting_add", {3});
    EXPECT_EQ(InstanceCount(obj::o_item), before + 3);
    Inv("scr_inv_crafting_add", {5});
    EXPECT_EQ(InstanceCount(obj::o_item), before + 4);
}

TEST_F(CraftingTest, TheSentinelWithItsUpgrade) {
    m_built = 6;
    const int32_t before = InstanceCount(obj::o_player_sentinel);
    Inv("scr_inv_crafting_add", {2});
    EXPECT_EQ(El(GlobalValue("player_drone"), 1).real(), 1);
    EXPECT_EQ(El(GlobalValue("drone_hp"), 1).real(), 3);
    ASSERT_EQ(InstanceCount(obj::o_player_sentinel), before + 1);
    ZMObjectBase* sentinel = FirstInstance(obj::o_player_sentinel);
    // The sentinel appears 32 pixels above the player: playery is 200, so y is 168.
    EXPECT_EQ(Get(sentinel, "y"), 168);
    EXPECT_EQ(m_spy->Count("scr_save"), 1u);
    EXPECT_EQ(G("stats_crafting"), 1);
    // A second craft restores hit points only.
    SetAt("drone_hp", 1, 1);
    Inv("scr_inv_crafting_add", {2});
    EXPECT_EQ(El(GlobalValue("player_drone"), 1).real(), 1);
    EXPECT_EQ(El(GlobalValue("drone_hp"), 1).real(), 3);
    EXPECT_EQ(InstanceCount(obj::o_player_sentinel), before + 1);
}

// With three defenders already standing, a craft must still refill the hit points (0 to 2 here,
// with skill 10 set) and save, but must not make a fourth.
TEST_F(CraftingTest, DefendersUpToThree) {
    for (int i = 0; i < 3; ++i) Make(obj::o_player_defender, 0, 0);
    SetAt("player_drone", 0, 1);
    SetAt("drone_hp", 0, 0);
    Skills({10});
    Inv("scr_inv_crafting_add", {1});
    EXPECT_EQ(El(GlobalValue("player_drone"), 0).real(), 1);
    EXPECT_EQ(El(GlobalValue("drone_hp"), 0).real(), 2);
    EXPECT_EQ(InstanceCount(obj::o_player_defender), 3);
    EXPECT_EQ(m_spy->Count("scr_save"), 1u);
}

// Runs through singular and plural in both languages, clearing the recorded calls before each one
// so that the first popup belongs to the latest call. The reminder depends on two things, unspent
// points and nothing being makeable, and the end of the test switches them off one after the
// other.
TEST_F(CraftingTest, HintReminderOnlyWhenNothingCanBeMade) {
    SetGlobal("player_skillpoints", 1);
    Inv("scr_inv_cancraft");
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"You have 1 unspent Skillpoint!", 16776960}));
    ClearCalls();
    SetGlobal("player_skillpoints", 3);
    Inv("scr_inv_cancraft");
    EXPECT_EQ(Popups()[0].first, "You have 3 unspent Skillpoints!");
    ClearCalls();
    SetGlobal("language", 1);
    SetGlobal("player_skillpoints", 1);
    Inv("scr_inv_cancraft");
    EXPECT_EQ(Popups()[0].first, "Du hast 1 ungenutzten Skillpunkt!");
    ClearCalls();
    SetGlobal("player_skillpoints", 3);
    Inv("scr_inv_cancraft");
    EXPECT_EQ(Popups()[0].first, "Du hast 3 ungenutzte Skillpunkte!");
    // Everything for the Detox in the storage: makeable, so no reminder.
    ClearCalls();
    Store(16, 8);
    Store(47, 8);
    Store(10, 2);
    Inv("scr_inv_cancraft");
    for (const auto& popup : Popups()) EXPECT_EQ(popup.first, "");
    SetGlobal("player_skillpoints", 0);
    // Takes away one Detox ingredient, so a makeable craft no longer explains the silence; zero
    // skillpoints have to do it.
    Store(16, 0);
    ClearCalls();
    Inv("scr_inv_cancraft");
    EXPECT_TRUE(Popups().empty());
}

}  // namespace
