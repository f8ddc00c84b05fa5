// Stand-in for scr_timer_init(n): sets up n timers on the calling instance: timers = n,
// timer[i] and timer_ct[i] 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_timers("timers");
GameVariable v_timer("timer");
GameVariable v_timer_ct("timer_ct");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_timer_init", self, other, result, argc, argv);
    frame.line(1);
    const int32_t count = frame.arg(0).toInt();
    Var(self, v_timers) = count;
    for (int32_t i = count - 1; i >= 0; --i) {
        Var(self, v_timer)[i] = 0;
        Var(self, v_timer_ct)[i] = 0;
    }
    return frame.ret();
}

GameScript g_script("scr_timer_init", &Script);

}  // namespace
