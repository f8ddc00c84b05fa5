// scr_inv_delete(): takes one unit out of the current slot, row global.slot;
// the last unit clears the row.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Lowers the amount in column 3 of the row named by global.slot, or clears the whole stack when no
// more than one unit is left.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_delete, self, other, argc, args);
    frame.line(1);
    const int32_t row = Global(gv_slot).get().toInt();
    frame.line(2);
    // An amount of 3 becomes 2, while 1, and also 0 or less, goes to the clearing branch, so the
    // subtraction cannot bring the amount below 1.
    if (Inv_Cell(row, 3) > CValue(1))
        Inv_SetCell(row, 3, Inv_Cell(row, 3) - CValue(1));
    else
        Inv_ClearStack(row);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_delete, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_delete) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_delete", &Script);
GameGlobalScript g_file("scr_inv_delete", 10, &FileInit);

}  // namespace
