// scr_debugmsg(value): hands the value's text to the debug log while the
// debug level (global.zdebug) is raised; otherwise it does not even convert it.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue ScrDebugmsg(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_debugmsg, self, other, argc, args);
    frame.line(1);
    if (Global(gv_zdebug).get() > CValue(0)) {
        frame.line(2);
        frame.call(fn_scr_debug_message, frame.call(fn_string, frame.arg(0)));
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_debugmsg, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_debugmsg) = Method_New(&ScrDebugmsg);
    return frame.ret();
}

GameScript g_script("scr_debugmsg", &ScrDebugmsg);
GameGlobalScript g_file("scr_debugmsg", 10, &FileInit);

}  // namespace
