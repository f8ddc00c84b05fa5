// scr_inv_delete_slot(row): takes one unit out of a row; the last unit clears it.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Lowers the amount in column 3 of the row the caller names, or clears the stack when one unit or
// less is left, then writes the outcome to the debug output.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_delete_slot, self, other, argc, args);
    const CValue& slot = frame.arg(0);
    const int32_t row = slot.toInt();
    frame.line(1);
    if (Inv_Cell(row, 3) > CValue(1))
        Inv_SetCell(row, 3, Inv_Cell(row, 3) - CValue(1));
    else
        Inv_ClearStack(row);
    frame.line(2);
    // The amount is read again after the change, so a row that held 3 logs 2. No DebugLog_On check
    // guards this, so the text is built on each call.
    frame.call(fn_show_debug_message, CValue("(=) SLOT ITEM DELETED: ") + frame.call(fn_string, slot) +
                                          CValue(" AMOUNT LEFT: ") + frame.call(fn_string, Inv_Cell(row, 3)));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_delete_slot, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_delete_slot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_delete_slot", &Script);
GameGlobalScript g_file("scr_inv_delete_slot", 10, &FileInit);

}  // namespace
