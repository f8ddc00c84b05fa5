// Stand-in for scr_inv_init(): builds the empty inventory grid global.invdata: rows 0
// to 123, columns 0 to 4 (item id in column 2, quality in column 4), 1 in column 0
// of rows 1 to 123 and 0 elsewhere; the item-seen flags global.itemShow up to entry 80 (0 where new); the
// item table global.itemdata, items 0 to 82 with their name in column 0 and
// rarity in column 1, named only for the healing items 7, 8, 9 and 46 (rarity 0
// elsewhere); and the rarity colours global.itemcolor.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invdata("invdata");
GameVariable v_itemdata("itemdata");
GameVariable v_itemcolor("itemcolor");
GameVariable v_itemShow("itemShow");

struct NamedItem {
    int32_t item;
    const char* name;
    int32_t rarity;
};
constexpr NamedItem kNamed[] = {{7, "Medkit S", 0}, {8, "Medkit L", 1}, {9, "Medipack XL", 3}, {46, "Painkiller", 2}};

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_init", self, other, result, argc, argv);
    frame.line(1);
    for (int32_t row = 123; row >= 0; --row) {
        CValue columns;
        for (int32_t column = 4; column >= 0; --column) columns[column] = 0;
        if (row > 0) columns[0] = 1;
        Global(v_invdata)[row] = columns;
    }
    // itemShow reaches entry 80; entries it already holds keep their flags.
    {
        const CValue shown = Global(v_itemShow).get();
        const int32_t held = shown.isArray() ? shown.length() : 0;
        for (int32_t item = 80; item >= held; --item) Global(v_itemShow)[item] = 0;
    }
    frame.line(2);
    CValue items;
    for (int32_t item = 82; item >= 0; --item) {
        CValue columns;
        columns[1] = 0;
        columns[0] = "";
        for (const NamedItem& named : kNamed)
            if (named.item == item) {
                columns[1] = named.rarity;
                columns[0] = named.name;
            }
        items[item] = columns;
    }
    Global(v_itemdata) = items;
    frame.line(3);
    // Red in the low byte: grey, green, blue, purple, gold, and index 5 red.
    constexpr double kColours[6] = {204 + 204 * 256 + 204 * 65536.0, 133 + 204 * 256 + 122 * 65536.0,
                                    0 + 177 * 256 + 244 * 65536.0,   170 + 76 * 256 + 255 * 65536.0,
                                    255 + 213 * 256 + 50 * 65536.0,  255};
    for (int32_t rarity = 5; rarity >= 0; --rarity) Global(v_itemcolor)[rarity] = kColours[rarity];
    return frame.ret();
}

GameScript g_script("scr_inv_init", &Script);

}  // namespace
