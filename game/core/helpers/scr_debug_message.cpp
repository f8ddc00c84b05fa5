// scr_debug_message(value): the game's debug log. While its switch is on it
// writes the value's text as one line; the switch is off, so every call
// returns at once.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

bool g_logOn = false;

RValue ScrDebugMessage(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_debug_message, self, other, argc, args);
    frame.line(1);
    if (!g_logOn) return frame.ret();
    frame.line(2);
    frame.call(fn_show_debug_message, frame.call(fn_string, frame.arg(0)));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_debug_message, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_debug_message) = Method_New(&ScrDebugMessage);
    return frame.ret();
}

GameScript g_script("scr_debug_message", &ScrDebugMessage);
GameGlobalScript g_file("scr_debug_message", 10, &FileInit);

}  // namespace

bool DebugLog_On() { return g_logOn; }
void DebugLog_Set(bool on) { g_logOn = on; }
