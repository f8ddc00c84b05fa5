// scr_timer_set(k, period): arms timer k of the calling instance with a
// period in ticks, leaving its countdown. A k beyond the instance's count
// adds idle timers up to k first (the others keep their state).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/timers/folder_names.h"
#include "game/core/timers/instance_timers.h"

namespace {

RValue ScrTimerSet(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_timer_set, self, other, argc, args);
    const CValue& k = frame.arg(0);
    frame.line(1);
    if (k > Var(self, v_timers).get()) {
        frame.line(2);
        Timers_Reset(self, k, Var(self, v_timers).get().toInt() + 1);
        Var(self, v_timers) = k;
    }
    frame.line(3);
    Var(self, v_timer)[k.toInt()] = frame.arg(1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_timer_set, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_timer_set) = Method_New(&ScrTimerSet);
    return frame.ret();
}

GameScript g_script("scr_timer_set", &ScrTimerSet);
GameGlobalScript g_file("scr_timer_set", 10, &FileInit);

}  // namespace
