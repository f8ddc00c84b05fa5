// scr_timer_alarm(): the timers' alarm; it does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/timers/folder_names.h"

namespace {

// Arguments and instance are ignored and no value is returned, so a call changes no timer.
RValue ScrTimerAlarm(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_timer_alarm, self, other, argc, args);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_timer_alarm, self, other, argc, args);
    frame.line(1);
    // Puts the script into a global variable of its own name as a method value; g_script below
    // registers the same function under that name.
    Global(gv_scr_timer_alarm) = Method_New(&ScrTimerAlarm);
    return frame.ret();
}

GameScript g_script("scr_timer_alarm", &ScrTimerAlarm);
GameGlobalScript g_file("scr_timer_alarm", 10, &FileInit);

}  // namespace
