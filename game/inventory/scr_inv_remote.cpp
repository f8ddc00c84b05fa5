// scr_inv_remote(): the match code of the calling slot against the current
// slot global.slot: 1 when one of the two is an equipment row the other's item
// fits; 2, 3 or 4 when both hold the same item and this slot's quality is
// lower, equal or higher; else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"
#include "game/inventory/inv_kinds.h"

namespace {

// Whether an item fits equipment row `row` (1-10).
bool Fits(const CValue& item, const CValue& row) {
    if (row >= CValue(8) && row <= CValue(10)) return item >= CValue(60) && item <= CValue(75);
    for (int32_t r = 1; r <= 7; ++r)
        if (row == CValue(r)) return Inv_ModRow(item.real()) == r;
    return false;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_remote, self, other, argc, args);
    frame.line(1);
    const CValue s = Global(gv_slot).get();
    const CValue m = Var(self, v_slotmid).get();
    const CValue content = Var(self, v_slotContent).get();
    int32_t code = 0;
    frame.line(2);
    if (s > CValue(10)) {
        if (m >= CValue(1) && m <= CValue(10) && Fits(Inv_Cell(s.toInt(), 2), m)) code = 1;
    } else if (m > CValue(10)) {
        frame.line(3);
        if (s >= CValue(1) && Fits(content, s)) code = 1;
    }
    frame.line(4);
    if (s > CValue(0) && s < CValue(kInvRows) && content != CValue(0) && m != s && content == Inv_Cell(s.toInt(), 2)) {
        const CValue a = Inv_Cell(m.toInt(), 4);
        const CValue b = Inv_Cell(s.toInt(), 4);
        code = a < b ? 2 : a == b ? 3 : 4;
    }
    return frame.ret(code);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_remote, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_remote) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_remote", &Script);
GameGlobalScript g_file("scr_inv_remote", 10, &FileInit);

}  // namespace
