// scr_inv_init(): builds the inventory from scratch: the empty grid (124 rows
// of 5 columns, column 0 set in rows 1-123), the rarity colours, the
// first-seen flags, the item table of the 80 item ids in the current language,
// the number of bag rows and the armour of a player without gear.
#include <string>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// A text of the table: a literal, a localised text between two literals
// (text 0: none), and a German literal that replaces the whole in German.
struct Text {
    const char* before = "";
    // While this is 0, Compose returns `before` alone and never looks at `after`.
    int32_t text = 0;
    const char* after = "";
    const char* german = nullptr;
};

// The members stand in the order of the columns that Entry writes: name 0, rarity 1, category 2,
// effect 3. Rarity runs from 0 to 4 in this table.
struct Item {
    Text name;
    int32_t rarity;
    Text category;
    Text effect;
};

// L makes a fixed literal and is the only one of the three that can carry a German replacement. T
// is a localised text alone, J a localised text with a literal in front and, if given, one behind.
Text L(const char* s, const char* german = nullptr) { return Text{s, 0, "", german}; }
Text T(int32_t text) { return Text{"", text, "", nullptr}; }
Text J(const char* before, int32_t text, const char* after = "") { return Text{before, text, after, nullptr}; }

// Items 1 to 75; 0 and 76-79 are built apart.
const Item* Items() {
    // The position in the array is the item id, and the empty first entry keeps id 0 free so that
    // no offset is needed. Other scripts test ids by number, so a row inserted in the middle would
    // shift the meaning of all later ids. A row left out still compiles and leaves a blank item at
    // the end.
    static const Item kItems[76] = {
        {},
        {J("Nano ", 195), 0, T(187), J("100 ", 186)},
        {J("Micro ", 195), 1, T(187), J("200 ", 186)},
        {J("P-", 195, " B"), 1, T(187), J("400 ", 186)},
        {J("P-", 195, " A"), 2, T(187), J("800 ", 186)},
        {J("P-", 195, " XL"), 3, T(187), J("1600 ", 186)},
        {J("Super ", 195), 4, T(187), J("3200 ", 186)},
        {L("Medkit S"), 0, T(188), L("+20 HP")},
        {L("Medkit L"), 1, T(188), L("+40 HP")},
        {L("Medipack XL"), 3, T(188), L("+80 HP")},
        {L("Plant Type A", "Pflanze Typ A"), 1, T(187), T(196)},
        {L("Plant Type B", "Pflanze Typ B"), 2, T(187), T(196)},
        {L("Xenomass", "Xenomasse"), 3, T(187), T(196)},
        {L("Circuits", "Schaltkreise"), 1, T(187), T(197)},
        {L("Processor", "Prozessor"), 2, T(187), T(197)},
        {L("Teslacore", "Teslakern"), 3, T(187), T(197)},
        {L("Spare Parts", "Ersatzteile"), 0, T(187), L("Resources")},
        {L("Multitool"), 2, T(190), L("-20% ScanTime")},
        {L("PiCoder"), 3, T(190), L("-40% ScanTime")},
        {L("Megascan"), 4, T(190), L("-60% ScanTime")},
        {L("Focus Lens"), 0, T(192), L("+12 PSI")},
        {L("Pacemaker EX"), 0, T(191), L("+6 HP")},
        {L("MX Enhancer"), 0, T(193), L("+10 PSI")},
        {L("RGB Nails"), 0, T(312), L("+10 PSI")},
        {L("AirCon Pants"), 0, T(194), L("+6 HP")},
        {L("AirCon Shoes"), 0, T(313), L("+6 HP")},
        {L("Quiz OS"), 0, T(192), J("+1 ", 200)},
        {L("Cryo Pump"), 0, T(191), J("+1 ", 198)},
        {L("Doping AI"), 0, T(193), J("+1 ", 199)},
        {L("i-Gadgets"), 0, T(312), J("+1 ", 201)},
        {L("Runner Mod"), 0, T(194), L("+20 PSI")},
        {L("F-Stimulus"), 0, T(313), L("+20 PSI")},
        {L("Milgram OS"), 0, T(192), L("+10 HP")},
        {L("Heart B34T"), 0, T(191), L("+40 PSI")},
        {L("G.R.4.B Pro"), 0, T(193), L("+8% Energy")},
        {L("Thief Pro"), 0, T(312), L("+8% Energy")},
        {L("Pogo Pro"), 0, T(194), L("+8% Energy")},
        {L("B1rkies 3K"), 0, T(313), L("+8% Energy")},
        {L("HexaCore"), 0, T(192), L("+40 PSI")},
        {L("Ion Chamber"), 0, T(191), L("+16 HP")},
        {L("Doc OCK"), 0, T(193), J("+4 ", 201)},
        {L("SteelFist"), 0, T(312), J("+4 ", 199)},
        {L("Sonic Rush"), 0, T(194), L("+36 PSI")},
        {L("Pantha Paw"), 0, T(313), L("+36 PSI")},
        {L("PSI Boost"), 4, T(188), L("5sec max PSI", "5 sek max PSI")},
        {L("H4C-Kit"), 4, T(188), L("4sec Time stop", "4 sek Zeitstop")},
        {L("Painkiller"), 2, T(188), L("20sec +4 HP")},
        {L("Biomass", "Biomasse"), 0, T(187), T(196)},
        {L("R3B00T"), 4, T(188), L("Skill Reset")},
        {L("BioMod"), 4, T(188), L("Level Reset")},
        {L("Fire Foam"), 1, L("Fire Resistance"), L("5s Immunity")},
        {L("Teleporter"), 4, L("Fast Travel"), L("World Map")},
        {L("Path of Asura"), 4, L("Consumable"), L("World Gates Port")},
        {L("Exo Bomb"), 3, L("Explosive"), L("2s Timer")},
        {L("Detox"), 1, L("Anti-Poison"), L("5s Immunity")},
        {L("V4C"), 1, L("Unknown"), L("???")},
        {L("Cursed Skull"), 2, L("Boss Respawn"), L("Limited Range")},
        {L("Soul Eater"), 3, L("Recover Last"), L("Energy Drop")},
        {L("Runaway Box"), 2, L("Keep Energy"), L("and ReSpawn")},
        {L("Golden Skull"), 4, L("Artifact"), L("Unknown")},
        {L("Pulse Cutter"), 0, L("Melee"), L("???")},
        {L("Burst Pi-4"), 0, L("Blaster"), L("???")},
        {L("AimSpec 50"), 0, L("Lance"), L("???")},
        {L("Re-Loader"), 0, L("Charger"), L("???")},
        {L("ShellShock"), 0, L("Shotgun"), L("???")},
        {L("Plasma Zumo"), 0, L("Melee"), L("???")},
        {L("TriBolt BL-81"), 0, L("Spreader"), L("???")},
        {L("Aimo S-2190 "), 0, L("Reflector"), L("???")},
        {L("Tzar 40K"), 0, L("Launcher"), L("???")},
        {L("Hammer ASX"), 0, L("Striker"), L("???")},
        {L("Crusher"), 0, L("Melee"), L("???")},
        {L("Automata"), 0, L("SmartGun"), L("???")},
        {L("Weakspot 4K"), 0, L("Lance +"), L("???")},
        {L("BFG 11K"), 0, L("Charger +"), L("???")},
        {L("Steel Slug"), 0, L("Shotgun +"), L("???")},
        {L("Mad-Gat C4"), 0, L("Blaster +"), L("???")},
    };
    return kItems;
}

// The localised texts the table uses, fetched once per build in the order the
// table names them.
constexpr int32_t kTexts[] = {313, 312, 186, 187, 188, 190, 191, 192, 193, 194,
                              195, 196, 197, 198, 199, 200, 201};

// texts[i] holds the text whose id is kTexts[i], so both arrays must keep the same order and
// length.
struct Fetched {
    CValue texts[sizeof(kTexts) / sizeof(kTexts[0])];
    const CValue& of(int32_t id) const {
        for (size_t i = 0; i < sizeof(kTexts) / sizeof(kTexts[0]); ++i)
            if (kTexts[i] == id) return texts[i];
        // An id that is not listed in kTexts ends here as undefined, so a new text used in the
        // table must be added to kTexts too.
        return CValue_Undefined();
    }
};

// Picks one of three forms: in German a German literal wins over everything, without a text id the
// first literal stands alone, otherwise the parts are joined. J("P-", 195, " XL") becomes "P-",
// text 195 and " XL"; L("Circuits", "Schaltkreise") gives the second word in German and the first
// in any other language.
CValue Compose(ScriptFrame& frame, const Text& t, const Fetched& fetched, bool german) {
    if (german && t.german) return CValue(t.german);
    if (t.text == 0) return CValue(t.before);
    CValue out = CValue(t.before) + frame.call(fn_string, fetched.of(t.text));
    if (*t.after) out = out + CValue(t.after);
    return out;
}

// Builds one row of global.itemdata. Index 3 is written first, so the array has its full length of
// 4 from the first write on.
CValue Entry(const CValue& name, int32_t rarity, const CValue& category, const CValue& effect) {
    CValue entry;
    entry[3] = effect;
    entry[2] = category;
    entry[1] = rarity;
    entry[0] = name;
    return entry;
}

// Builds the grid and the item table in local values and stores each in its global only when it is
// complete. Both are in place before the two script calls at the end, so those can rely on them.
// Running it again replaces the whole grid and so empties the inventory.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_init, self, other, argc, args);
    frame.line(1);
    CValue grid;
    for (int32_t row = kInvRows - 1; row >= 1; --row) {
        // A new array for each row, so that no two rows of the grid share one. Column 2 is the
        // item, 3 the amount and 4 the quality.
        CValue line;
        line[4] = 0;
        line[3] = 0;
        line[2] = 0;
        line[1] = 0;
        line[0] = 1;
        grid[row] = line;
    }
    {
        // Row 0 is zero in every column. scr_inv_get_itemslot returns 0 for an item it does not
        // find, and reading that row then yields item 0.
        CValue line;
        for (int32_t column = kInvColumns - 1; column >= 0; --column) line[column] = 0;
        grid[0] = line;
    }
    Global(gv_invdata) = grid;
    frame.line(2);
    Global(gv_itemselect) = 0;
    frame.line(3);
    // Colours are numbers in blue-green-red order, so 255 is pure red. The indexes 0 to 4 below
    // match the rarities of the item table.
    Global(gv_itemcolor)[5] = 255;
    Global(gv_itemcolor)[4] = frame.call(fn_make_colour_rgb, 255, 213, 50);
    Global(gv_itemcolor)[3] = frame.call(fn_make_colour_rgb, 170, 76, 255);
    Global(gv_itemcolor)[2] = frame.call(fn_make_colour_rgb, 0, 177, 244);
    Global(gv_itemcolor)[1] = frame.call(fn_make_colour_rgb, 133, 204, 122);
    Global(gv_itemcolor)[0] = frame.call(fn_make_colour_rgb, 204, 204, 204);
    frame.line(4);
    for (int32_t id = 80; id >= 1; --id) Global(gv_itemShow)[id] = 0;
    frame.line(5);
    // Language 1 is German. It is read once here, so a later change of language shows in the item
    // table only after another build.
    const bool german = Global(gv_language).get() == CValue(1);
    CValue items;
    // Id 0 stands for no item, so its name is a prompt and its category and effect stay blank.
    items[0] = Entry(german ? "Wähle Item" : "Select Item", 0, "", "");
    frame.line(6);
    Fetched fetched;
    // Fetching ahead of the loop keeps it at 17 calls of scr_text, however many entries share a
    // text.
    for (size_t i = 0; i < sizeof(kTexts) / sizeof(kTexts[0]); ++i) fetched.texts[i] = frame.call(fn_scr_text, kTexts[i]);
    frame.line(7);
    const Item* table = Items();
    for (int32_t id = 1; id <= 75; ++id) {
        const Item& item = table[id];
        items[id] = Entry(Compose(frame, item.name, fetched, german), item.rarity,
                          Compose(frame, item.category, fetched, german), Compose(frame, item.effect, fetched, german));
    }
    frame.line(8);
    // The heal shown for a charge drops by 5 for each of the two modes: 35 with both at 0, 30 with
    // one at 1, 25 with both. The text is fixed at build time and does not follow a later change
    // of mode.
    const CValue heal = CValue(35) - (Global(gv_hardmode).get() + Global(gv_hardcore).get()) * CValue(5);
    const CValue healText = frame.call(fn_string, heal);
    const CValue category = fetched.of(188);
    // Id 76 is the form without charges; 76 plus the number of charges gives 77, 78 and 79. With
    // both modes at 0, id 78 reads "2x +35 HP".
    items[76] = Entry("", 3, category, german ? "LEER" : "UNKNOWN");
    for (int32_t charges = 1; charges <= 3; ++charges)
        items[76 + charges] = Entry("", 3, category,
                                    CValue((std::to_string(charges) + "x +").c_str()) + healText + CValue(" HP"));
    Global(gv_itemdata) = items;
    frame.line(9);
    frame.call(fn_scr_inv_size);
    frame.line(10);
    // Computed last, when the new grid without any gear is already in global.invdata.
    Global(gv_armor) = frame.call(fn_scr_inv_armor, 0);
    return frame.ret();
}

// Stores the script as a method value in a global, so that it can also be reached through that
// variable.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_init", &Script);
GameGlobalScript g_file("scr_inv_init", 10, &FileInit);

}  // namespace
