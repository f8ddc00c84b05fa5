// scr_flash_init(): a faint white flash's opacity, colour and fade speed.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Sets the three variables that the flash's step and draw scripts read, so it must run before
// either of them. Opacity 0.2 at 0.015 per step takes 14 steps to fall below 0, and 16777215 is
// plain white.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_flash_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_alpha) = 0.2;
    Var(self, v_mycol) = 16777215;
    Var(self, v_fspd) = 0.015;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_flash_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_flash_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_flash_init", &Script);
GameGlobalScript g_file("scr_flash_init", 10, &FileInit);

}  // namespace
