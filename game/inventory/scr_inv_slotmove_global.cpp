// scr_inv_slotmove_global(): one pass that closes gaps in bag rows 11-35 in a
// stage: every row behind an empty row moves up by one. Returns the number of
// empty rows moved onto empty rows, which tells how many more passes may help.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

bool Empty(int32_t row) { return Inv_Cell(row, 3) == CValue(0) || Inv_Cell(row, 2) == CValue(0); }

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_slotmove_global, self, other, argc, args);
    frame.line(1);
    int32_t moves = 0;
    if (!(Global(gv_stage).get() > CValue(0))) return frame.ret(0);
    frame.line(2);
    for (int32_t row = kInvFirstBag + 1; row <= kInvLastBag; ++row) {
        if (!Empty(row - 1)) continue;
        if (Empty(row)) ++moves;
        Inv_SetStack(row - 1, Inv_Cell(row, 2), Inv_Cell(row, 3), Inv_Cell(row, 4));
        Inv_ClearStack(row);
    }
    frame.line(3);
    return frame.ret(moves);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_slotmove_global, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_slotmove_global) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_slotmove_global", &Script);
GameGlobalScript g_file("scr_inv_slotmove_global", 10, &FileInit);

}  // namespace
