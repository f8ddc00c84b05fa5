// Stand-in for scr_inv_get_itemslot(item): the bag row holding the item, 0
// when none. The bag is rows 11 to 30, five rows more for each bag upgrade
// (item 17, 18 or 19 worn in row 5).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_invdata("invdata");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_get_itemslot", self, other, result, argc, argv);
    frame.line(1);
    const CValue rows = Global(v_invdata).get();
    const CValue worn = rows[5][2];
    int32_t last = 30;
    if (worn == CValue(17)) last += 5;
    if (worn == CValue(18)) last += 10;
    if (worn == CValue(19)) last += 15;
    frame.line(2);
    for (int32_t row = 11; row <= last; ++row)
        if (rows[row][2] == frame.arg(0)) return frame.ret(CValue(row));
    return frame.ret(CValue(0));
}

GameScript g_script("scr_inv_get_itemslot", &Script);

}  // namespace
