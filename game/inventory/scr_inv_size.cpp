// scr_inv_size(): the number of bag rows in use, global.invsize: 25 (rows 11-35).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Stores the constant 25 in global.invsize, whatever the arguments, and returns no value. The
// number is a count and not a row: the bag starts at row 11, so its last row is 10 + 25 = 35.
// scr_inv_init calls it during its build.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_size, self, other, argc, args);
    frame.line(1);
    Global(gv_invsize) = 10 + 15;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_size, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_size) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_size", &Script);
GameGlobalScript g_file("scr_inv_size", 10, &FileInit);

}  // namespace
