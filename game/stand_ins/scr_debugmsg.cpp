// Stand-in for scr_debugmsg(value): while global.zdebug is above 0 it passes the value
// on to scr_debug_message.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_debug_message("scr_debug_message");
GameVariable v_zdebug("zdebug");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_debugmsg", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_zdebug).get() > CValue(0)) {
        frame.line(2);
        frame.call(fn_scr_debug_message, frame.arg(0));
    }
    return frame.ret();
}

GameScript g_script("scr_debugmsg", &Script);

}  // namespace
