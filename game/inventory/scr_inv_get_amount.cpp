// scr_inv_get_amount(item, range): the units of an item in bag rows 11-35
// (11-45 when range is above 0) plus those in the storage.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_get_amount, self, other, argc, args);
    frame.line(1);
    const double bag = Inv_CountBag(frame.arg(0), frame.arg(1));
    frame.line(2);
    return frame.ret(bag + Inv_CountStorage(frame.arg(0)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_get_amount, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_get_amount) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_get_amount", &Script);
GameGlobalScript g_file("scr_inv_get_amount", 10, &FileInit);

}  // namespace
