// scr_inv_get_amount_inventory(item, range): the units of an item in bag rows
// 11-35 (11-45 when range is above 0), the storage not counted.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_get_amount_inventory, self, other, argc, args);
    frame.line(1);
    return frame.ret(Inv_CountBag(frame.arg(0), frame.arg(1)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_get_amount_inventory, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_get_amount_inventory) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_get_amount_inventory", &Script);
GameGlobalScript g_file("scr_inv_get_amount_inventory", 10, &FileInit);

}  // namespace
