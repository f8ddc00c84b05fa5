// Item use: the effect of each kind of item, its sound and popup, the removal
// of the used unit, equipping with the swap and the recycling of duplicates.
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Each test gets a fresh slot object and a player at half health with cooldowns, timers and
// effects at zero, so a use that has no effect was stopped by what the test itself set up. Results
// are read from globals, bag rows and the recorded script calls.
class ItemUseTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"scr_hpmod",     "scr_hpup",  "scr_epmod",   "scr_psimod",  "scr_skill_reset",
                "scr_stat_reset", "scr_goto", "scr_inv_drop", "scrQuestGetSlot", "scrBossGetIdFromRoom",
                "scrInvGetDuplicate"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        // The energy and heal modifiers hand back their first argument, so the amounts the tests
        // expect are the raw ones, with no bonus from skills or gear mixed in.
        m_spy->Answer("scr_epmod", [](const CallSpy::Args& a) { return a[0]; });
        m_spy->Answer("scr_hpmod", [](const CallSpy::Args& a) { return a[0]; });
        m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
        // By default the room has no boss (0) and no quest is active (-1). Tests that need either
        // one replace the answer.
        m_spy->Answer("scrBossGetIdFromRoom", [](const CallSpy::Args&) { return CValue(0); });
        m_spy->Answer("scrQuestGetSlot", [](const CallSpy::Args&) { return CValue(-1); });
        for (const char* name : {"player_energy", "player_energybuff", "healCd", "psitime", "stoptime",
                                 "player_poison", "player_burn", "glitch", "inventory", "player_req"})
            SetGlobal(name, 0);
        SetGlobal("player_hp", 50);
        SetGlobal("player_hpmax", 100);
        SetGlobal("healCdInit", 90);
        SetGlobal("player_level", 1);
        SetGlobal("player_psi", 0);
        SetGlobal("player_psimax", 1000);
        SetGlobal("playerx", 100);
        SetGlobal("playery", 200);
        m_slot = Make(obj::o_invslot, 0, 0);
        SetInstanceValue(m_slot, "setDirect", 0);
    }
    // Uses the item of bag row `row` from its slot, as the slot object does.
    void UseRow(int32_t row) {
        // The row is given twice, as the global and as the slot's own variable, and must be the
        // same in both. Item and quality are read before the call, since the use may empty or swap
        // the row.
        SetGlobal("slot", row);
        SetInstanceValue(m_slot, "slotmid", row);
        Call(m_slot, "scr_inv_useitem", {Item(row), Quality(row)});
    }
    // For ids that are not taken from a bag row: no row is selected first, so a test using this
    // should not expect a bag unit to go.
    void Use(double item, double quality = 0) { Call(m_slot, "scr_inv_useitem", {item, quality}); }
    // Keeps just the first argument of each call, in call order. A call without arguments counts
    // as 0, so the length still equals the number of calls.
    std::vector<double> ArgsOf(const char* name) const {
        std::vector<double> out;
        for (const CallSpy::Args& a : m_spy->Calls(name)) out.push_back(a.empty() ? 0 : a[0].real());
        return out;
    }
    ZMObjectBase* m_slot = nullptr;
};

// The player is hurt and off cooldown here, so the medkit would work if the dialogue text were
// empty.
TEST_F(ItemUseTest, ADialogueBlocksEveryUseSilently) {
    SetGlobal("dialog", "Hello");
    Put(12, 8, 2, 1);
    UseRow(12);
    EXPECT_EQ(Amount(12), 2);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(m_spy->Calls("scr_hpup").empty());
}

// The two refusals differ: full health is silent, a running cooldown plays sound 1, and neither
// takes a unit. The successful use heals 40, loads healCd from healCdInit (90) and lowers the
// stack from 2 to 1.
TEST_F(ItemUseTest, MedkitHealsOnlyWhenHurtAndOffCooldown) {
    Put(12, 8, 2, 1);
    SetGlobal("player_hp", 100);
    UseRow(12);
    EXPECT_TRUE(Sounds().empty()) << "full health";
    EXPECT_EQ(Amount(12), 2);
    SetGlobal("player_hp", 50);
    SetGlobal("healCd", 10);
    UseRow(12);
    EXPECT_EQ(Sounds(), (std::vector<double>{1})) << "on cooldown";
    EXPECT_EQ(Amount(12), 2);
    ClearCalls();
    SetGlobal("healCd", 0);
    UseRow(12);
    EXPECT_EQ(ArgsOf("scr_hpmod"), (std::vector<double>{40}));
    EXPECT_EQ(ArgsOf("scr_hpup"), (std::vector<double>{40}));
    EXPECT_EQ(InstanceValue(m_slot, "hpUp").real(), 40);
    EXPECT_EQ(G("healCd"), 90);
    EXPECT_EQ(Sounds(), (std::vector<double>{28}));
    EXPECT_EQ(Amount(12), 1);
}

TEST_F(ItemUseTest, HealChargesCostACharge) {
    SetAt("quickbar", 4, 3);
    Use(79);
    EXPECT_EQ(ArgsOf("scr_hpmod"), (std::vector<double>{60}));
    EXPECT_EQ(El(GlobalValue("quickbar"), 4).real(), 2);
    EXPECT_TRUE(Sounds().empty());
    ClearCalls();
    SetGlobal("hardmode", 1);
    SetGlobal("hardcore", 1);
    Use(78);
    EXPECT_EQ(ArgsOf("scr_hpmod"), (std::vector<double>{50}));
    EXPECT_EQ(El(GlobalValue("quickbar"), 4).real(), 1);
    ClearCalls();
    Use(76);
    EXPECT_EQ(Sounds(), (std::vector<double>{1}));
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"???", 255}));
}

TEST_F(ItemUseTest, SuperCellGivesEnergyAndPsi) {
    Put(15, 6, 1, 4);
    SetGlobal("player_energy", 10);
    UseRow(15);
    EXPECT_EQ(ArgsOf("scr_epmod"), (std::vector<double>{3200}));
    // The energy is added to what was there, 10 + 3200 = 3210, while the buff started at 0 and so
    // holds just the 3200.
    EXPECT_EQ(G("player_energy"), 3210);
    EXPECT_EQ(G("player_energybuff"), 3200);
    EXPECT_EQ(ArgsOf("scr_psimod"), (std::vector<double>{500}));
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"+ 5000 Energy / PSI Boost", 16777215}));
    EXPECT_EQ(Sounds(), (std::vector<double>{126}));
    EXPECT_EQ(Item(15), 0);
}

TEST_F(ItemUseTest, PCellInTheVentUnlocksTheQuestGate) {
    Enter(rm::rm_stage_ionVent);
    // The slot is made again after the room change, so that the use runs from an instance of the
    // room just entered.
    m_slot = Make(obj::o_invslot, 0, 0);
    // Only quest 16 is reported as active, in slot 0. Slot 0 is a valid answer; it is -1 that
    // means the quest is not there.
    m_spy->Answer("scrQuestGetSlot", [](const CallSpy::Args& a) { return CValue(a[0].real() == 16 ? 0 : -1); });
    Put(12, 3, 1, 1);
    UseRow(12);
    EXPECT_EQ(El(El(GlobalValue("stage_unlock"), 82), 2).real(), 1);
}

// The same mod is already equipped in row 1, so the one in the bag turns into energy and row 1
// stays as it was. The amount grows with quality: quality 2 gives (2 + 1) * 200 = 600. The glitch
// effect belongs to the swap and must stay 0.
TEST_F(ItemUseTest, ADuplicateModIsRecycled) {
    Put(14, 20, 1, 2);
    Put(1, 20, 1, 2);
    SetGlobal("player_energy", 0);
    UseRow(14);
    EXPECT_EQ(Sounds(), (std::vector<double>{144, 108}));
    EXPECT_EQ(Item(14), 0);
    EXPECT_EQ(Row(1), (std::array<double, 5>{1, 0, 20, 1, 2}));
    EXPECT_EQ(G("player_energy"), 600);
    EXPECT_EQ(G("player_energybuff"), 600);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"Gear Duplicate recycled + 600 Energy", 65280}));
    EXPECT_EQ(G("glitch"), 0);
}

// Mods 26 and 20 trade places between row 14 and row 1, each with its own quality. The usual
// removal of the used unit must not follow, because row 14 now holds the old mod and would lose
// it.
TEST_F(ItemUseTest, EquippingASingleModSwapsIt) {
    Put(14, 26, 1, 3);
    Put(1, 20, 1, 1);
    SetGlobal("inventory", 1);
    UseRow(14);
    EXPECT_EQ(Row(1), (std::array<double, 5>{1, 0, 26, 1, 3}));
    EXPECT_EQ(Row(14), (std::array<double, 5>{1, 0, 20, 1, 1})) << "nothing removed after the swap";
    EXPECT_EQ(G("glitch"), 60);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"Gear synchronized", 16777215}));
    EXPECT_EQ(Sounds(), (std::vector<double>{108}));
}

// Row 1 holds a different mod, so the duplicate is found within the stack itself. One of the three
// units is recycled at quality 3 for (3 + 1) * 200 = 800 energy, and nothing is equipped.
TEST_F(ItemUseTest, AStackOfTheSameModCountsAsADuplicate) {
    Put(14, 26, 3, 3);
    Put(1, 20, 1, 1);
    SetGlobal("inventory", 1);
    UseRow(14);
    EXPECT_EQ(Row(1), (std::array<double, 5>{1, 0, 20, 1, 1}));
    EXPECT_EQ(Amount(14), 2);
    EXPECT_EQ(G("player_energy"), 800);
}

TEST_F(ItemUseTest, AHandedBackModIsStoredOrDropped) {
    // Without a duplicate, one unit of a stack is equipped and the old mod handed back.
    m_spy->Answer("scrInvGetDuplicate", [](const CallSpy::Args&) { return CValue(0); });
    Put(14, 26, 3, 3);
    Put(1, 20, 1, 1);
    SetGlobal("inventory", 1);
    UseRow(14);
    EXPECT_EQ(Row(1), (std::array<double, 5>{1, 0, 26, 1, 3}));
    EXPECT_EQ(Amount(14), 2);
    EXPECT_EQ(Row(11), (std::array<double, 5>{1, 0, 20, 1, 1})) << "the old mod with its quality";
    // With a full bag the old mod lands on the floor.
    FillBag(16);
    // Row 14 keeps two units after the use, so it cannot take the old mod, and the filled bag has
    // no other room for it.
    Put(14, 32, 3, 2);
    ClearCalls();
    UseRow(14);
    EXPECT_EQ(Item(1), 32);
    EXPECT_EQ(Amount(14), 2);
    ASSERT_EQ(m_spy->Count("scr_inv_drop"), 1u);
    // What is dropped is the mod equipped in the first half, item 26, together with its quality 3.
    EXPECT_EQ(m_spy->Calls("scr_inv_drop")[0][0].real(), 26);
    EXPECT_EQ(m_spy->Calls("scr_inv_drop")[0][1].real(), 3);
}

// Scanner mods share row 5. A higher one, 19 over 17, replaces the item id there and leaves the
// bag; a lower one, 17 under 19, is recycled at quality 0 for 200 energy.
TEST_F(ItemUseTest, ScannerModsUpgradeOrRecycle) {
    Put(5, 17, 1, 2);
    Put(14, 19, 1, 4);
    SetGlobal("inventory", 1);
    UseRow(14);
    EXPECT_EQ(Item(5), 19);
    EXPECT_EQ(Quality(5), 2) << "the quality column is kept";
    EXPECT_EQ(Item(14), 0);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"Scanner upgrade detected", 65280}));
    EXPECT_EQ(Sounds(), (std::vector<double>{49}));
    ClearCalls();
    Put(15, 17, 1, 0);
    SetGlobal("inventory", 2);
    UseRow(15);
    EXPECT_EQ(Item(5), 19);
    EXPECT_EQ(ArgsOf("scr_epmod"), (std::vector<double>{200, 200}));
    EXPECT_EQ(G("player_energy"), 200);
    EXPECT_EQ(Popups()[0].first, "Gear Duplicate recycled");
    EXPECT_EQ(Item(15), 17) << "kept while the inventory tab is not open";
    // With the inventory global at 1 the same use also clears the row.
    SetGlobal("inventory", 1);
    UseRow(15);
    EXPECT_EQ(Item(15), 0);
}

// Item 45 adds 60 to a stoptime that is still running (5 becomes 65) but starts a stopped one at
// 240. Item 44 adds 240 up to a ceiling of 480: 400 would reach 640 and is held at 480, while 100
// becomes 340.
TEST_F(ItemUseTest, TimedConsumables) {
    SetGlobal("stoptime", 5);
    Put(12, 45, 1, 4);
    SetGlobal("inventory", 1);
    UseRow(12);
    EXPECT_EQ(G("stoptime"), 65);
    EXPECT_EQ(ArgsOf("scr_hpup"), (std::vector<double>{99}));
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"TIME PARADOXON +99 HP", 16776960}));
    EXPECT_EQ(G("inventory"), 0);
    EXPECT_EQ(Sounds(), (std::vector<double>{36}));
    SetGlobal("stoptime", 0);
    Put(12, 45, 1, 4);
    UseRow(12);
    EXPECT_EQ(G("stoptime"), 240);
    SetGlobal("psitime", 400);
    Put(12, 44, 1, 4);
    UseRow(12);
    EXPECT_EQ(G("psitime"), 480);
    SetGlobal("psitime", 100);
    Put(12, 44, 1, 4);
    UseRow(12);
    EXPECT_EQ(G("psitime"), 340);
}

// The limit is tested before the 10 is added, so 25 goes to 35, past thirty. At 35 a further use
// adds nothing but still takes its unit.
TEST_F(ItemUseTest, PainkillerAddsHealOverTimeBelowThirty) {
    SetInstanceValue(m_control, "hot", 25);
    Put(12, 46, 2, 2);
    UseRow(12);
    EXPECT_EQ(InstanceValue(m_control, "hot").real(), 35);
    EXPECT_EQ(Amount(12), 1);
    UseRow(12);
    EXPECT_EQ(InstanceValue(m_control, "hot").real(), 35);
    EXPECT_EQ(Item(12), 0) << "used up all the same";
}

// A search without a result shows its popup, plays no sound and leaves the item in the row. The
// calls are cleared between searches so that the first popup is the latest one.
TEST_F(ItemUseTest, FindersThatFindNothingKeepTheItem) {
    Put(12, 56, 1, 2);
    UseRow(12);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"NO GUARDIANS FOUND IN THIS AREA", 16711935}));
    EXPECT_EQ(Item(12), 56);
    EXPECT_TRUE(Sounds().empty());
    ClearCalls();
    Put(12, 57, 1, 2);
    UseRow(12);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"NO REMAINS FOUND", 12632256}));
    EXPECT_EQ(Item(12), 57);
    // In a boss room the skull brings the boss back.
    m_spy->Answer("scrBossGetIdFromRoom", [](const CallSpy::Args&) { return CValue(3); });
    // The boss is marked beaten first, so the 0 read afterwards shows that the skull reset the
    // mark. The room change is only recorded, which lets the test go on reading the bag.
    SetAt("stage_boss", 3, 1);
    Put(12, 56, 1, 2);
    UseRow(12);
    EXPECT_EQ(El(GlobalValue("stage_boss"), 3).real(), 0);
    EXPECT_EQ(m_spy->Count("scr_goto"), 1u);
    EXPECT_EQ(Item(12), 0);
}

TEST_F(ItemUseTest, SimpleEffects) {
    struct Case {
        double item;
        const char* global;
        double value;
    };
    for (const Case& c : {Case{50, "player_burn", -5}, Case{54, "player_poison", -5}, Case{55, "player_poison", 999}}) {
        Put(12, c.item, 1, 1);
        UseRow(12);
        EXPECT_EQ(G(c.global), c.value) << c.item;
        EXPECT_EQ(Item(12), 0) << c.item;
    }
    Put(12, 52, 1, 4);
    SetGlobal("inventory", 1);
    UseRow(12);
    EXPECT_EQ(InstanceValue(m_control, "iAsura").real(), rm::rm_stage_ionBiomes);
    EXPECT_EQ(G("inventory"), 0);
    // Compared with the count before the use, so bombs already in the room do not matter.
    const int32_t bombs = InstanceCount(obj::objPlayerBomb);
    Put(12, 53, 1, 3);
    UseRow(12);
    EXPECT_EQ(InstanceCount(obj::objPlayerBomb), bombs + 1);
}

// The spy is not cleared between uses, so the count going from 0 to 1 shows that only the second
// use reset the skills. The unit is taken either way.
TEST_F(ItemUseTest, ResetsOnlyWithSomethingToReset) {
    Put(12, 48, 2, 4);
    SetAt("skillstotal", 0, 0);
    UseRow(12);
    EXPECT_EQ(m_spy->Count("scr_skill_reset"), 0u);
    EXPECT_EQ(Amount(12), 1) << "used all the same";
    SetAt("skillstotal", 0, 3);
    UseRow(12);
    EXPECT_EQ(m_spy->Count("scr_skill_reset"), 1u);
    Put(12, 49, 1, 4);
    SetGlobal("player_level", 3);
    UseRow(12);
    EXPECT_EQ(m_spy->Count("scr_stat_reset"), 1u);
}

TEST_F(ItemUseTest, UnusableItemsAndIdsWithoutARow) {
    // These ids are known but refused: sound 1 plays and the item stays.
    for (double item : {51.0, 59.0}) {
        ClearCalls();
        Put(12, item, 1, 4);
        UseRow(12);
        EXPECT_EQ(Sounds(), (std::vector<double>{1})) << item;
        EXPECT_EQ(Item(12), item);
    }
    // Zero, gaps in the numbering, an id past the end, a negative one and a fraction must all do
    // nothing, without even the refusal sound.
    for (double item : {0.0, 10.0, 47.0, 90.0, -2.0, 20.5}) {
        ClearCalls();
        Use(item, 0);
        EXPECT_TRUE(Sounds().empty()) << item;
        EXPECT_TRUE(Popups().empty()) << item;
    }
    // Rows 0 to 10 are checked as well, so that no such id ends up among the equipped items.
    for (int32_t row = 0; row <= 10; ++row) EXPECT_EQ(Item(row), 0) << row;
}

}  // namespace
