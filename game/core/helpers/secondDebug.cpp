// secondDebug(value): a second entry to the debug log, passing the value on
// unchanged.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Calls scr_debug_message directly, past the global.zdebug test in scr_debugmsg, so the log's own
// switch alone decides whether a line is written. The value is not turned into text here;
// scr_debug_message does that once its switch is on.
RValue SecondDebug(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_secondDebug, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_debug_message, frame.arg(0));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_secondDebug, self, other, argc, args);
    frame.line(1);
    Global(gv_secondDebug) = Method_New(&SecondDebug);
    return frame.ret();
}

GameScript g_script("secondDebug", &SecondDebug);
GameGlobalScript g_file("secondDebug", 10, &FileInit);

}  // namespace
