// scr_store_getposy(i): the y of the centre of store cell i (1-81) on the
// 9 x 9 grid around the caller, 13 pixels apart; the caller's y for any
// other i.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"
#include "game/crafting/store_grid.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_store_getposy, self, other, argc, args);
    frame.line(1);
    return frame.ret(Builtin(self, b_y).get() + CValue(StoreGrid_OffsetY(frame.arg(0))));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_store_getposy, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_store_getposy) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_store_getposy", &Script);
GameGlobalScript g_file("scr_store_getposy", 10, &FileInit);

}  // namespace
