// o_fx_bubbles: an air bubble rising through water; it pops once it is no
// longer 17 px under the surface, or at its animation end.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Gives each bubble its own faintness, speed and drift, then leaves the movement to the built-in
// speeds. Step and AnimationEnd are two separate ways to end, and whichever comes first destroys
// it. Create must run the stop init before Step uses the stop handling.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bubbles_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = frame.call(fn_random_range, 0.4, 1);
    frame.line(2);
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.2, 0.5);
    frame.line(3);
    // Up is negative, so the random amount is subtracted from whatever vspeed the instance already
    // has.
    Builtin(self, b_vspeed) = Builtin(self, b_vspeed).get() - frame.call(fn_random_range, 0.5, 2);
    frame.line(4);
    Builtin(self, b_hspeed) = frame.call(fn_random_range, -0.5, 0.5);
    frame.line(5);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bubbles_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    // The bubble's own collision box is tested 17 px higher than it stands. It therefore goes
    // before reaching the surface, and one made outside water goes on its first step.
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(17), obj::o_water)
             .truth())
        frame.call(fn_instance_destroy);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_bubbles_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_bubbles", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_bubbles", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_fx_bubbles", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
