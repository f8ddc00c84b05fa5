// scr_store_getposx(i): the x of the centre of store cell i (1-81) on the
// 9 x 9 grid around the caller, 13 pixels apart; the caller's x for any
// other i.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"
#include "game/crafting/store_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_store_getposx, self, other, argc, args);
    frame.line(1);
    return frame.ret(Builtin(self, b_x).get() + CValue(StoreGrid_OffsetX(frame.arg(0))));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_store_getposx, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_store_getposx) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_store_getposx", &Script);
GameGlobalScript g_file("scr_store_getposx", 10, &FileInit);

}  // namespace
