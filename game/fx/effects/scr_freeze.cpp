// scr_freeze(unused): starts the 60-step freeze count unless one is running.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Writes the shared freeze count only when it is exactly 0, so a call during a freeze neither
// restarts nor lengthens it. Lowering the count is not done here, and the argument has no effect.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_freeze, self, other, argc, args);
    frame.line(1);
    if (Global(gv_freeze).get() == CValue(0)) Global(gv_freeze) = 60;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_freeze, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_freeze) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_freeze", &Script);
GameGlobalScript g_file("scr_freeze", 10, &FileInit);

}  // namespace
