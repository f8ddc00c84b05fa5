// The item table and the grid after initialisation, cell reads of the grid,
// the item kinds and their stats, the slot names and the armour of the worn
// mods.
#include <gtest/gtest.h>

#include <string>

#include "game/inventory/inv_grid.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Checks the item table, the grid and the item scripts by setting grid rows or globals, calling
// one script or grid function and comparing its result with fixed values. Rebuild changes the
// language and difficulty and runs the initialisation again, which also empties the grid, so rows
// are put in after it. The grid tests reach the same data through the global and through Inv_Cell,
// Inv_CellRead and Inv_SetStack, to show that both views agree.
class ItemTableTest : public InventoryTest {
protected:
    // Column 0 is the name, 2 the category and 3 the effect; column 1 is the rarity, a number, and
    // is read elsewhere.
    static std::string Name(int32_t id, int32_t column = 0) {
        return Text(El(El(GlobalValue("itemdata"), id), column));
    }
    void Rebuild(double language, double hardmode = 0, double hardcore = 0) {
        // The globals come before the initialisation because the table's texts are made from them
        // while it is built.
        SetGlobal("language", language);
        SetGlobal("hardmode", hardmode);
        SetGlobal("hardcore", hardcore);
        Inv("scr_inv_init");
    }
};

TEST_F(ItemTableTest, InitialisationBuildsAnEmptyGridOfFiveColumns) {
    // Leaves a used row behind, so the checks prove that initialisation clears an old grid.
    Put(20, 12, 5, 3);
    Inv("scr_inv_init");
    // Row 0, the 35 inventory rows and 88 rows for skills give 124. Row 0 holds just zeros, while
    // the others start with 1 in their first column.
    EXPECT_EQ(GlobalValue("invdata").length(), 124);
    for (double v : Row(0)) EXPECT_EQ(v, 0);
    for (int32_t row = 1; row <= 123; ++row) EXPECT_EQ(Row(row), (std::array<double, 5>{1, 0, 0, 0, 0})) << row;
    EXPECT_EQ(G("invsize"), 25);
    EXPECT_EQ(G("itemselect"), 0);
    EXPECT_EQ(G("armor"), 0);
    const CValue shown = GlobalValue("itemShow");
    for (int32_t id = 1; id <= 80; ++id) EXPECT_EQ(CValue(shown[id]).real(), 0) << id;
    EXPECT_EQ(GlobalValue("itemdata").length(), 80);
}

// A cell read gives the cell of the grid the global holds at the time, even
// after the global took another grid, and a text read from a cell stays
// whole after its grid is gone.
TEST_F(ItemTableTest, CellReadsFollowTheGridTheGlobalHolds) {
    Put(12, 7, 3, 2);
    EXPECT_EQ(Inv_Cell(12, 2).real(), 7);
    EXPECT_EQ(Inv_Cell(12, 3).real(), 3);
    EXPECT_EQ(Inv_Cell(12, 4).real(), 2);
    const std::string longText(300, 'k');  // its own record, not a shared short text
    CValue text;
    {
        // The handles of this block end with it, which leaves the global as the holder of the grid
        // once the text has been read.
        CValue rows = GlobalValue("invdata");
        CValue row = rows[13];
        row[2] = CValue(longText.c_str());
        rows[13] = row;
        SetGlobal("invdata", rows);
        text = Inv_Cell(13, 2);
    }
    CValue other;
    for (int32_t r = 123; r >= 0; --r) {
        CValue row;
        // Each cell holds ten times its row plus its column, so a value names its place: row 13,
        // column 2 gives 132.
        for (int32_t c = 4; c >= 0; --c) row[c] = r * 10 + c;
        other[r] = row;
    }
    SetGlobal("invdata", other);
    // Drops the local handle so that the reads below depend on the grid the global holds.
    other = CValue();
    EXPECT_EQ(Text(text), longText);
    EXPECT_EQ(Inv_Cell(13, 2).real(), 132);
    EXPECT_EQ(Inv_Cell(12, 4).real(), 124);
}

// The read where the cell lies answers as the copying read of the grid, for
// every shape a grid or a row of it can have: it only skips the copies.
TEST_F(ItemTableTest, CellReadsInPlaceAnswerAsTheCopyingRead) {
    // What a read gives, or that it stopped with an error.
    const auto answer = [](CValue (*read)(int32_t, int32_t), int32_t row, int32_t column) -> std::string {
        try {
            const CValue v = read(row, column);
            // Turns each kind of result into a distinct text, so a number, a text, an undefined
            // value and an error can be compared in one way; 9 becomes "9.000000".
            return v.isString() ? "text " + Text(v) : v.isUndefined() ? "undefined" : std::to_string(v.real());
        } catch (...) {
            return "error";
        }
    };
    struct Case {
        const char* name;
        int32_t row;
        int32_t column;
        CValue cell;  // what row 14 holds in column 3, set before the read
        bool shortRow;  // row 14 is cut to two cells
        bool grid;  // the global holds the grid (else a number)
        // Null where just the agreement of both reads is tested and not the result itself.
        const char* expected;
    };
    const Case cases[] = {
        {"a number", 14, 3, CValue(9), false, true, "9.000000"},
        {"a text", 14, 3, CValue("cell"), false, true, "text cell"},
        {"beyond a short row", 14, 3, CValue(9), true, true, nullptr},
        {"a row beyond the grid", 124, 2, CValue(9), false, true, nullptr},
        {"a negative row", -1, 2, CValue(9), false, true, nullptr},
        {"no grid", 14, 3, CValue(9), false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases cut the row or replace the grid by a number, so each one starts from a new grid.
        Inv("scr_inv_init");
        if (c.grid) {
            CValue rows = GlobalValue("invdata");
            CValue row = rows[14];
            if (c.shortRow) {
                // An array with two cells, so column 3 of the case lies beyond its end.
                CValue cut;
                cut[0] = 1;
                cut[1] = 0;
                row = cut;
            } else {
                row[3] = c.cell;
            }
            rows[14] = row;
            SetGlobal("invdata", rows);
        } else {
            SetGlobal("invdata", 5);
        }
        // The copying read sets the standard, and the read in place has to give the same text, or
        // the same "error".
        const std::string copied = answer(&Inv_CellRead, c.row, c.column);
        EXPECT_EQ(answer(&Inv_Cell, c.row, c.column), copied);
        if (c.expected != nullptr) { EXPECT_EQ(copied, c.expected); }
    }
}

// A stack written into the grid shows in the grid the global holds; a copy
// of the row taken before stays as it was, while a copy of the grid made in
// the same script shares its rows and sees the write, as the runtime's
// element writes do; texts in and out of the cells keep their counts (the
// sanitizers check them).
TEST_F(ItemTableTest, StackWritesLandInTheGlobalsGridAndSpareCopiesHeldElsewhere) {
    struct Case {
        const char* name;
        bool holdGrid;   // a copy of the grid is held through the write
        bool holdRow;    // a copy of row 12 is held through the write
        bool textBefore; // row 12 holds a text amount before the write
        bool textItem;   // the item written is a text
    };
    const Case cases[] = {
        {"held nowhere else", false, false, false, false},
        {"grid held", true, false, false, false},
        {"row held", false, true, false, false},
        {"a text in the row", false, false, true, false},
        {"a text written", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inv("scr_inv_init");
        Put(12, 5, 1, 1);
        if (c.textBefore) {
            CValue rows = GlobalValue("invdata");
            CValue row = rows[12];
            // A text amount makes the write replace a counted value, so its release is exercised
            // as well.
            row[3] = CValue(std::string(80, 'a').c_str());
            rows[12] = row;
            SetGlobal("invdata", rows);
        }
        // Taken before the write, so the grid or the row has a second holder at that moment; cases
        // without one keep an undefined value.
        CValue heldGrid = c.holdGrid ? GlobalValue("invdata") : CValue();
        CValue heldRow = c.holdRow ? El(GlobalValue("invdata"), 12) : CValue();
        const CValue item = c.textItem ? CValue(std::string(70, 'i').c_str()) : CValue(7);
        Inv_SetStack(12, item, 3, 2);
        const CValue row = El(GlobalValue("invdata"), 12);
        // Both kinds of item are compared as text, so the number 7 is put through to_string on
        // both sides.
        EXPECT_EQ(c.textItem ? Text(El(row, 2)) : std::to_string(El(row, 2).real()),
                  c.textItem ? std::string(70, 'i') : std::to_string(7.0));
        EXPECT_EQ(El(row, 3).real(), 3);
        EXPECT_EQ(El(row, 4).real(), 2);
        // The held grid shows the new item 7 because it shares the row, while the separately held
        // row still shows 5.
        if (c.holdGrid) { EXPECT_EQ(El(El(heldGrid, 12), 2).real(), 7); }
        if (c.holdRow) { EXPECT_EQ(El(heldRow, 2).real(), 5); }
    }
}

TEST_F(ItemTableTest, RarityColoursGoFromGreyToGoldWithRedLast) {
    // Colours are packed as red + green * 256 + blue * 65536, so the first, 204 in each part, is
    // 13421772 and the last, 255, is pure red.
    const double expected[6] = {204 + 204 * 256 + 204 * 65536.0, 133 + 204 * 256 + 122 * 65536.0,
                                0 + 177 * 256 + 244 * 65536.0,   170 + 76 * 256 + 255 * 65536.0,
                                255 + 213 * 256 + 50 * 65536.0,  255};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(CValue(GlobalValue("itemcolor")[i]).real(), expected[i]) << i;
}

// The three texts stand for table columns 0, 2 and 3; the rarity has a single value because it is
// the same in both languages.
struct Entry {
    int32_t id;
    const char* english[3];  // name, category, effect
    const char* german[3];
    double rarity;
};

const Entry kEntries[] = {
    {0, {"Select Item", "", ""}, {"Wähle Item", "", ""}, 0},
    {1, {"Nano Cell", "Crafting", "100 Energy"}, {"Nano Zelle", "Herstellung", "100 Energie"}, 0},
    {3, {"P-Cell B", "Crafting", "400 Energy"}, {"P-Zelle B", "Herstellung", "400 Energie"}, 1},
    {6, {"Super Cell", "Crafting", "3200 Energy"}, {"Super Zelle", "Herstellung", "3200 Energie"}, 4},
    {9, {"Medipack XL", "Consumable", "+80 HP"}, {"Medipack XL", "Konsumgut", "+80 HP"}, 3},
    {12, {"Xenomass", "Crafting", "Organics"}, {"Xenomasse", "Herstellung", "Organisch"}, 3},
    {15, {"Teslacore", "Crafting", "Electronics"}, {"Teslakern", "Herstellung", "Elektronik"}, 3},
    {16, {"Spare Parts", "Crafting", "Resources"}, {"Ersatzteile", "Herstellung", "Resources"}, 0},
    {19, {"Megascan", "Scanner", "-60% ScanTime"}, {"Megascan", "Scanner", "-60% ScanTime"}, 4},
    {23, {"RGB Nails", "Hand Mod", "+10 PSI"}, {"RGB Nails", "Hände", "+10 PSI"}, 0},
    {25, {"AirCon Shoes", "Shoes", "+6 HP"}, {"AirCon Shoes", "Schuhe", "+6 HP"}, 0},
    {27, {"Cryo Pump", "Torso Mod", "+1 Vitality"}, {"Cryo Pump", "Torso Mod", "+1 Vitalität"}, 0},
    {41, {"SteelFist", "Hand Mod", "+4 Strength"}, {"SteelFist", "Hände", "+4 Stärke"}, 0},
    {44, {"PSI Boost", "Consumable", "5sec max PSI"}, {"PSI Boost", "Konsumgut", "5 sek max PSI"}, 4},
    {45, {"H4C-Kit", "Consumable", "4sec Time stop"}, {"H4C-Kit", "Konsumgut", "4 sek Zeitstop"}, 4},
    {47, {"Biomass", "Crafting", "Organics"}, {"Biomasse", "Herstellung", "Organisch"}, 0},
    {50, {"Fire Foam", "Fire Resistance", "5s Immunity"}, {"Fire Foam", "Fire Resistance", "5s Immunity"}, 1},
    {52, {"Path of Asura", "Consumable", "World Gates Port"}, {"Path of Asura", "Consumable", "World Gates Port"}, 4},
    {59, {"Golden Skull", "Artifact", "Unknown"}, {"Golden Skull", "Artifact", "Unknown"}, 4},
    {60, {"Pulse Cutter", "Melee", "???"}, {"Pulse Cutter", "Melee", "???"}, 0},
    {67, {"Aimo S-2190 ", "Reflector", "???"}, {"Aimo S-2190 ", "Reflector", "???"}, 0},
    {75, {"Mad-Gat C4", "Blaster +", "???"}, {"Mad-Gat C4", "Blaster +", "???"}, 0},
    {76, {"", "Consumable", "UNKNOWN"}, {"", "Konsumgut", "LEER"}, 3},
    {77, {"", "Consumable", "1x +35 HP"}, {"", "Konsumgut", "1x +35 HP"}, 3},
    {79, {"", "Consumable", "3x +35 HP"}, {"", "Konsumgut", "3x +35 HP"}, 3},
};

TEST_F(ItemTableTest, EntriesInBothLanguages) {
    for (int32_t language : {0, 1}) {
        Rebuild(language);
        for (const Entry& e : kEntries) {
            // Maps the table column to the text's index: 0 stays 0, 2 becomes 1 and 3 becomes 2.
            for (int32_t column : {0, 2, 3})
                EXPECT_EQ(Name(e.id, column), (language ? e.german : e.english)[column == 0 ? 0 : column - 1])
                    << "item " << e.id << " column " << column << " language " << language;
            EXPECT_EQ(El(El(GlobalValue("itemdata"), e.id), 1).real(), e.rarity) << e.id;
        }
    }
}

TEST_F(ItemTableTest, EveryItemHasFourColumnsAndARarityInRange) {
    for (int32_t language : {0, 1}) {
        Rebuild(language);
        for (int32_t id = 0; id < 80; ++id) {
            const CValue entry = GlobalValue("itemdata")[id];
            ASSERT_EQ(entry.length(), 4) << id;
            for (int32_t column : {0, 2, 3}) EXPECT_TRUE(CValue(entry[column]).isString()) << id << " " << column;
            const double rarity = CValue(entry[1]).real();
            EXPECT_TRUE(rarity >= 0 && rarity <= 4) << id;
        }
        // The named items 1-75 all have a name.
        for (int32_t id = 1; id <= 75; ++id) EXPECT_FALSE(Name(id).empty()) << id;
    }
}

TEST_F(ItemTableTest, HealChargeTextFollowsTheDifficultyAtBuildTime) {
    // A charge heals 30 in hard mode 1, 20 in mode 2 with hardcore, and 35 with both off; the last
    // rebuild shows that the text returns to the normal value.
    Rebuild(0, 1, 0);
    EXPECT_EQ(Name(78, 3), "2x +30 HP");
    Rebuild(0, 2, 1);
    EXPECT_EQ(Name(78, 3), "2x +20 HP");
    Rebuild(0, 0, 0);
    EXPECT_EQ(Name(78, 3), "2x +35 HP");
}

// In equip, 1 is a worn mod, 2 a weapon, 3 a scanner and 0 none of these; slotRow is 0 for what
// can't be worn.
struct KindCase {
    double id;
    double consumable, equip, slotRow, brand;
};

// Mods 20 to 43 come in sets of six, one brand per set, with the rows in the order 1, 4, 2, 3, 6,
// 7. Item 33 is 13 past 20: two full sets and one more, hence brand 3 and row 4. Weapons give row
// 8 here because none is worn.
const KindCase kKinds[] = {
    {0, 0, 0, 0, 0},   {1, 1, 0, 0, 0},   {9, 1, 0, 0, 0},   {10, 0, 0, 0, 0},  {16, 0, 0, 0, 0},
    {17, 0, 3, 5, 10}, {19, 0, 3, 5, 10}, {20, 0, 1, 1, 1},  {21, 0, 1, 4, 1},  {22, 0, 1, 2, 1},
    {23, 0, 1, 3, 1},  {24, 0, 1, 6, 1},  {25, 0, 1, 7, 1},  {26, 0, 1, 1, 2},  {33, 0, 1, 4, 3},
    {43, 0, 1, 7, 4},  {44, 1, 0, 0, 0},  {46, 1, 0, 0, 0},  {47, 0, 0, 0, 0},  {48, 0, 0, 0, 0},
    {49, 0, 0, 0, 0},  {53, 1, 0, 0, 0},  {55, 0, 0, 0, 0},  {58, 1, 0, 0, 0},  {59, 0, 0, 0, 0},
    {60, 0, 2, 8, 5},  {64, 0, 2, 8, 9},  {66, 0, 2, 8, 6},  {74, 0, 2, 8, 9},  {75, 0, 2, 8, 0},
    {76, 0, 0, 0, 0},  {79, 0, 0, 0, 0},
};

TEST_F(ItemTableTest, KindsSlotsAndBrandsByItem) {
    for (const KindCase& k : kKinds) {
        EXPECT_EQ(Inv("scrInvConsumable", {k.id}).real(), k.consumable) << k.id;
        EXPECT_EQ(Inv("scrInvIsEquip", {k.id}).real(), k.equip) << k.id;
        EXPECT_EQ(Inv("scrInvGetEquipSlot", {k.id}).real(), k.slotRow) << k.id;
        EXPECT_EQ(Inv("scrInvGetEquipBrand", {k.id}).real(), k.brand) << k.id;
    }
}

TEST_F(ItemTableTest, WeaponRowFollowsTheWornWeapons) {
    Put(8, 61, 1);
    Put(9, 62, 1);
    // With rows 8 and 9 taken, a new weapon goes to row 10, while one already worn gets its own
    // row back. With all three rows full the answer is row 8.
    EXPECT_EQ(Inv("scrInvGetEquipSlot", {70}).real(), 10) << "first free weapon row";
    EXPECT_EQ(Inv("scrInvGetEquipSlot", {61}).real(), 8) << "the weapon keeps its row";
    EXPECT_EQ(Inv("scrInvGetEquipSlot", {62}).real(), 9);
    Put(10, 63, 1);
    EXPECT_EQ(Inv("scrInvGetEquipSlot", {70}).real(), 8) << "all full";
    Put(8, 0, 0);
    EXPECT_EQ(Inv("scrInvGetEquipSlot", {70}).real(), 8) << "row 8 free";
}

// The three results belong to the modes 0, 1 and 2, passed as the third argument of the script.
struct StatCase {
    double id, quality;
    const char* text;
    double bonus, armour;
};

const StatCase kStatCases[] = {
    {43, 0, "+ 36 PSI#+ 35 Armor", 36, 3.5},   {43, 4, "+ 64 PSI#+ 70 Armor", 64, 7},
    {20, 0, "+ 12 PSI#+ 20 Armor", 12, 2},     {39, 2, "+ 24 HP#+ 52 Armor", 24, 5.25},
    {34, 1, "+ 10% Energy#+ 37 Armor", 10, 3.75}, {41, 3, "+ 10 Strength#+ 61 Armor", 10, 6.125},
    {26, 0, "+ 1 Focus#+ 25 Armor", 1, 2.5},    {21, 2, "+ 10 HP#+ 30 Armor", 10, 3},
    {17, 3, "OVER9000", 1, 0},                 {63, 4, "OVER9000", 1, 0},
    {8, 0, "OVER9000", 1, 0},
};

TEST_F(ItemTableTest, StatsByItemQualityAndMode) {
    for (const StatCase& s : kStatCases) {
        EXPECT_EQ(Text(Inv("scrInvGetStats", {s.id, s.quality, 0})), s.text) << s.id << "@" << s.quality;
        EXPECT_EQ(Inv("scrInvGetStats", {s.id, s.quality, 1}).real(), s.bonus) << s.id << "@" << s.quality;
        EXPECT_DOUBLE_EQ(Inv("scrInvGetStats", {s.id, s.quality, 2}).real(), s.armour) << s.id << "@" << s.quality;
    }
}

TEST_F(ItemTableTest, SlotNamesInBothLanguages) {
    // Names exist for rows 1 to 10; the rows just outside give an empty text instead of an error.
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {0})), "");
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {11})), "");
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {1})), "HEAD");
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {5})), "SCANNER MOD");
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {10})), "WEAPON C");
    // These names follow the language at the time of the call, so no rebuild of the table is
    // needed.
    SetGlobal("language", 1);
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {1})), "KOPF");
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {5})), "SCANNER");
    EXPECT_EQ(Text(Inv("scrInvGetSlotName", {7})), "FÜSSE");
}

TEST_F(ItemTableTest, ArmourOfTheWornModsAndSkills) {
    EXPECT_EQ(Inv("scr_inv_armor", {0}).real(), 0);
    // This skill alone gives 2 points, without a mod being worn.
    Skills({49});
    EXPECT_EQ(Inv("scr_inv_armor", {0}).real(), 2);
    Skills({});
    Put(4, 21, 1, 2);
    // The torso's armour of 3 is weighted with 0.6, and the resulting 1.8 comes out as the whole
    // number 2.
    EXPECT_EQ(Inv("scr_inv_armor", {0}).real(), 2) << "3 x 0.6 = 1.8";
    // The full set 38-43 in its rows.
    const int32_t rows[6] = {1, 4, 2, 3, 6, 7};
    for (int32_t i = 0; i < 6; ++i) Put(rows[i], 38 + i, 1, 0);
    EXPECT_EQ(Inv("scr_inv_armor", {0}).real(), 13);
    for (int32_t i = 0; i < 6; ++i) Put(rows[i], 38 + i, 1, 4);
    EXPECT_EQ(Inv("scr_inv_armor", {0}).real(), 25);
    // The five skills together raise the 25 of the full set at quality 4 by 9.
    Skills({39, 61, 34, 25, 56});
    EXPECT_EQ(Inv("scr_inv_armor", {0}).real(), 34);
    // Row 5 and the weapon rows add nothing.
    Skills({});
    // The set is taken off first, so a result other than 0 could come just from the scanner or the
    // weapon.
    for (int32_t i = 0; i < 6; ++i) Put(rows[i], 0, 0, 0);
    Put(5, 19, 1, 4);
    Put(8, 60, 1, 4);
    EXPECT_EQ(Inv("scr_inv_armor", {0}).real(), 0);
}

TEST_F(ItemTableTest, ArmourTypeAndHelmet) {
    EXPECT_EQ(Inv("scr_inv_armortype").real(), 0);
    EXPECT_EQ(Inv("scr_inv_helmet").real(), spr::spr_568);
    // The torso mods of the four sets, six ids apart, which give the types 1 to 4; with no torso
    // worn the type is 0.
    const double torsos[4] = {21, 27, 33, 39};
    for (int32_t t = 0; t < 4; ++t) {
        Put(4, torsos[t], 1);
        EXPECT_EQ(Inv("scr_inv_armortype").real(), t + 1);
    }
    // Item 61 is a weapon, so in the head row it gives the same sprite as an empty row does.
    const std::pair<double, int32_t> helmets[] = {{20, spr::spr_568}, {26, spr::spr_571}, {32, spr::spr_573},
                                                  {38, spr::spr_574}, {61, spr::spr_568}};
    for (const auto& [item, sprite] : helmets) {
        Put(1, item, 1);
        EXPECT_EQ(Inv("scr_inv_helmet").real(), sprite) << item;
    }
}

}  // namespace
