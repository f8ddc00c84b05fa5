// scr_move_collisions_init: clears the instance's solid contact flags and
// their refresh countdown.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_collisions_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_blocol) = 0;
    Var(self, v_blocol_cd) = 0;
    Var(self, v_blocol_do) = 0;
    Var(self, v_blocol_up) = 0;
    Var(self, v_blocol_le) = 0;
    Var(self, v_blocol_ri) = 0;
    Var(self, v_blocol_cd_init) = 0;
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_collisions_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_collisions_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_collisions_init", &Script);
GameGlobalScript g_file("scr_move_collisions_init", 10, &FileInit);

}  // namespace
