// o_fx_smoke: a smoke puff that fades in, holds a while and fades out; it
// is still drawn, unchanged and unanimated, while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Runs a puff through three phases held in v_step: 0 raises alpha, 1 waits and 2 lowers alpha
// until the instance is destroyed. The draw handler advances the phases as well as drawing, so
// time is counted in draws, not steps. A stop skips the phase code and freezes the animation, and
// the speed kept at creation restores it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_smoke_Create_0, self, other);
    frame.line(1);
    Var(self, v_image_speedSet) = frame.call(fn_choose, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2);
    frame.line(2);
    Builtin(self, b_image_speed) = Var(self, v_image_speedSet).get();
    frame.line(3);
    // Starts on a random frame from 0 to 12, so that puffs created together do not animate in
    // step.
    Builtin(self, b_image_index) = frame.call(fn_irandom, 12);
    frame.line(4);
    Var(self, v_step) = 0;
    Var(self, v_stay) = frame.call(fn_irandom_range, 14, 20);
    Var(self, v_upSpeed) = 0.2;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_smoke_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(4);
        Builtin(self, b_image_speed) = Var(self, v_image_speedSet).get();
        const CValue step = Var(self, v_step).get();
        const CValue alpha = Builtin(self, b_image_alpha).get();
        if (step == CValue(0)) {
            frame.line(7);
            // The fade starts from whatever alpha the instance has: from 0 it takes about five
            // draws, while at 1 the puff goes straight to waiting.
            if (alpha < CValue(1))
                Builtin(self, b_image_alpha) = alpha + Var(self, v_upSpeed).get();
            else
                Var(self, v_step) = 1;
        } else if (step == CValue(1)) {
            frame.line(10);
            // With v_stay at 14, fourteen draws count down and the fifteenth changes the phase.
            if (Var(self, v_stay).get() > CValue(0))
                Var(self, v_stay) -= 1;
            else
                Var(self, v_step) = 2;
        } else if (step == CValue(2)) {
            frame.line(13);
            if (alpha > CValue(0))
                Builtin(self, b_image_alpha) = alpha - Var(self, v_upSpeed).get();
            else
                frame.call(fn_instance_destroy);
        }
    }
    frame.line(17);
    // Kept outside the stop test, so a stopped puff stays visible.
    frame.call(fn_draw_self);
}

GameEvent g_create("o_fx_smoke", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_smoke", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
