// o_fx_blitz: a lightning bolt far behind the stage, held at or above the
// view's top edge, that flashes, fades, changes shape while dark and now
// and then flashes again.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Runs a flicker cycle on image_alpha. Create shows a random shape at full strength, and Step
// fades it by v_decrease, swaps shapes while it is invisible and may relight it at any moment. The
// fade, the flashes and the clamp all wait while gv_stop is set, but the stop handling and the
// final removal test run on every step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_blitz_Create_0, self, other);
    frame.line(1);
    // A fade from 1 takes from about 34 steps at 0.03 to 100 steps at 0.01.
    Var(self, v_decrease) = frame.call(fn_random_range, 0.01, 0.03);
    frame.line(2);
    Var(self, v_reactivated) = 0;
    frame.line(3);
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    frame.line(4);
    Builtin(self, b_image_alpha) = 1;
    frame.line(5);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_blitz_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        frame.line(3);
        Builtin(self, b_y) = frame.call(fn_clamp, Builtin(self, b_y).get(), 0, Global(gv_view_y).get());
        frame.line(4);
        if (Builtin(self, b_image_alpha).get() <= CValue(0)) {
            if (DebugLog_On()) frame.call(fn_scr_debugmsg, "BLITZ DESTROY -> ZERO ALPHA BLEND");
            // irandom includes its upper bound, hence the minus 1: with 5 images it gives 0 to 4.
            // A new shape is picked on each dark step, so the change is not seen.
            Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
        } else {
            Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() - Var(self, v_decrease).get();
        }
        frame.line(10);
        // Only a roll of 100 out of 0 to 100 passes, a chance of 1 in 101 per step, whether the
        // bolt is lit or dark.
        if (frame.call(fn_irandom, 100) > CValue(99)) {
            Var(self, v_reactivated) += 1;
            if (DebugLog_On())
                frame.call(fn_scr_debugmsg,
                           CValue("BLITZ RE-ACTIVATED No. ") + frame.call(fn_string, Var(self, v_reactivated).get()));
            // Starting the range at the present alpha means a flash does not dim a bolt that is
            // still lit. From then on it fades at 0.05, so in at most about 20 steps.
            Builtin(self, b_image_alpha) = frame.call(fn_random_range, Builtin(self, b_image_alpha).get(), 1);
            Var(self, v_decrease) = 0.05;
        }
    }
    frame.line(17);
    if (Global(gv_loading).get() == CValue(0) && Global(gv_view_y).get() < Builtin(self, b_y).get())
        frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_blitz", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_blitz", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
