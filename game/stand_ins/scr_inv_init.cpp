// Stand-in for scr_inv_init(): builds the empty inventory grid global.invdata: rows 0
// to 123, columns 0 to 4 (item id in column 2, quality in column 4), all 0; and
// the item table global.itemdata, items 0 to 46 with their name in column 0 and
// rarity in column 1, named only for the healing items 7, 8, 9 and 46.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invdata("invdata");
GameVariable v_itemdata("itemdata");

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
        Global(v_invdata)[row] = columns;
    }
    frame.line(2);
    CValue items;
    for (int32_t item = 46; item >= 0; --item) {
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
    return frame.ret();
}

GameScript g_script("scr_inv_init", &Script);

}  // namespace
