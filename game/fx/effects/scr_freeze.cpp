// scr_freeze(unused): starts the 60-step freeze count unless one is running.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_freeze("freeze");
GameVariable v_scr_freeze("scr_freeze");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_freeze", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_freeze).get() == CValue(0)) Global(v_freeze) = 60;
    return frame.ret();
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_freeze", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_freeze) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_freeze", &Script);
GameGlobalScript g_file("scr_freeze", 10, &FileInit);

}  // namespace
