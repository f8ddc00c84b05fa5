// scr_flash_step(): fades the flash; it goes once its opacity has run out.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Each call either lowers the opacity or destroys the caller, never both, so the instance lives
// for one more call after alpha reaches 0 or slips just below it. fspd must be above 0, or the
// flash would never end.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_flash_step, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_alpha).get() > CValue(0)) {
        Var(self, v_alpha) -= Var(self, v_fspd).get();
    } else {
        frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_flash_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_flash_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_flash_step", &Script);
GameGlobalScript g_file("scr_flash_step", 10, &FileInit);

}  // namespace
