// scr_inv_add(item, quality): puts one unit of an item into the bag: onto the
// first stack of the same item and quality below 999, else into the first
// empty bag row; item 63 is equipped by itself first. Announces an item seen
// for the first time. Returns the row that took the item, 0 when none did.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_add, self, other, argc, args);
    const CValue& item = frame.arg(0);
    CValue quality = frame.arg(1);
    frame.line(1);
    frame.call(fn_show_debug_message, CValue("scr_inv_add(") + frame.call(fn_string, item) + CValue(",") +
                                          frame.call(fn_string, quality) + CValue(")"));
    frame.line(2);
    // An id without a row in the item table is refused outright.
    const int32_t id = Inv_ItemId(item);
    if (id == 0) return frame.ret(0);
    const CValue size = Global(gv_invsize).get();
    int32_t last = kInvFirstBag - 1;
    for (int32_t row = kInvFirstBag; row < kInvRows && CValue(row) <= CValue(10) + size; ++row) last = row;
    int32_t slot = 0;
    frame.line(3);
    if (quality == CValue(0) && frame.call(fn_scrInvIsEquip, id) == CValue(0)) quality = Inv_ItemData(id, 1);
    frame.line(4);
    if (id == 63) {
        slot = frame.call(fn_scrInvAutoEquip, 63, quality).toInt();
        Global(gv_firemode) = 2;
    }
    frame.line(6);
    if (slot == 0) {
        for (int32_t row = kInvFirstBag; row <= last; ++row) {
            if (Inv_Cell(row, 2) == CValue(id) && Inv_Cell(row, 3) < CValue(kInvStackMax) &&
                Inv_Cell(row, 4) == quality) {
                Inv_SetStack(row, id, Inv_Cell(row, 3) + CValue(1), quality);
                slot = row;
                break;
            }
        }
    }
    frame.line(7);
    if (slot == 0) {
        for (int32_t row = kInvFirstBag; row <= last; ++row) {
            if (Inv_Cell(row, 2) == CValue(0)) {
                Inv_SetStack(row, id, 1, quality);
                slot = row;
                break;
            }
        }
    }
    frame.line(8);
    if (Global(gv_itemShow).get()[id] == CValue(0)) Global(gv_highlight) = id;
    if (id != 51) Global(gv_itemShow)[id] = 1;
    Global(gv_highlightColor) = frame.call(fn_scrRarityGetColor, quality);
    frame.line(9);
    return frame.ret(slot);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_add, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_add) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_add", &Script);
GameGlobalScript g_file("scr_inv_add", 10, &FileInit);

}  // namespace
