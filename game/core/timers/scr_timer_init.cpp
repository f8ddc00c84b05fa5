// scr_timer_init(n): gives the calling instance n repeating countdown
// timers, numbered 1 to n, each idle (period 0) with countdown 1.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/timers/folder_names.h"
#include "game/core/timers/instance_timers.h"

namespace {

// Stores n as the timer count, then resets timers n down to 1. An n of 0 resets nothing, and
// scr_timer_count then has nothing to loop over. A second call puts timers 1 to n back to idle,
// whatever state they were in.
RValue ScrTimerInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_timer_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_timers) = frame.arg(0);
    frame.line(2);
    Timers_Reset(self, frame.arg(0), 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_timer_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_timer_init) = Method_New(&ScrTimerInit);
    return frame.ret();
}

GameScript g_script("scr_timer_init", &ScrTimerInit);
GameGlobalScript g_file("scr_timer_init", 10, &FileInit);

}  // namespace

void Timers_Reset(ZMObjectBase* self, const CValue& high, int32_t low) {
    // Runs downwards, so the first write reaches the highest index: high 5 and low 4 set timer 5,
    // then 4, and leave 1 to 3 alone.
    for (CValue k = high; k >= CValue(low); k = k - CValue(1)) {
        Var(self, v_timer)[k.toInt()] = 0;
        Var(self, v_timer_ct)[k.toInt()] = 1;
    }
}
