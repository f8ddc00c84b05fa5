// scr_inv_helmet(): the helmet sprite of the head item in row 1 (568 for item
// 20 and for anything else, 571, 573, 574 for items 26, 32, 38).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Maps the item id in column 2 of grid row 1 to a sprite: three ids have their own, and everything
// else, an empty row's 0 included, falls through to the last return. It only reads the grid, so
// the result follows the row as it is at the call. FileInit publishes the function in a global.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_helmet, self, other, argc, args);
    frame.line(1);
    const CValue head = Inv_Cell(1, 2);
    if (head == CValue(26)) return frame.ret(spr::spr_571);
    if (head == CValue(32)) return frame.ret(spr::spr_573);
    if (head == CValue(38)) return frame.ret(spr::spr_574);
    return frame.ret(spr::spr_568);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_helmet, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_helmet) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_helmet", &Script);
GameGlobalScript g_file("scr_inv_helmet", 10, &FileInit);

}  // namespace
