// scr_inv_freeslots(): the number of empty rows among bag rows 11-35.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Checks each bag row through Inv_Cell and returns a plain count, which the crafting tab compares
// with 0 before it starts cards 3 to 8.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_freeslots, self, other, argc, args);
    frame.line(1);
    int32_t free = 0;
    for (int32_t row = kInvLastBag; row >= kInvFirstBag; --row)
        if (Inv_Cell(row, 3) == CValue(0) && Inv_Cell(row, 2) == CValue(0)) ++free;
    return frame.ret(free);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_freeslots, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_freeslots) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_freeslots", &Script);
GameGlobalScript g_file("scr_inv_freeslots", 10, &FileInit);

}  // namespace
