// scr_timer_count(): one tick of each of the calling instance's timers: an
// armed timer counts down to 0 and is reloaded with its period on the tick
// after that.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/timers/folder_names.h"

namespace {

RValue ScrTimerCount(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_timer_count, self, other, argc, args);
    frame.line(1);
    const int32_t count = Var(self, v_timers).get().toInt();
    for (int32_t k = 1; k <= count; ++k) {
        frame.line(2);
        const CValue period = Var(self, v_timer).get()[k];
        if (!(period > CValue(0))) continue;
        frame.line(3);
        const CValue left = Var(self, v_timer_ct).get()[k];
        if (left > CValue(0)) {
            Var(self, v_timer_ct)[k] = left - CValue(1);
        } else {
            frame.line(4);
            Var(self, v_timer_ct)[k] = period;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_timer_count, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_timer_count) = Method_New(&ScrTimerCount);
    return frame.ret();
}

GameScript g_script("scr_timer_count", &ScrTimerCount);
GameGlobalScript g_file("scr_timer_count", 10, &FileInit);

}  // namespace
