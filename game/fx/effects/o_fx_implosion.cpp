// o_fx_implosion: an implosion that lights up its surroundings for about 20
// steps and plays once; it and its light hold while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Starts a sprite of random size and angle together with a sound and a light, then dims the light
// step by step while the sprite plays. The handle in v_mylight links the handlers: creation stores
// it, the step handler updates the light through it, and the destroy handler releases it. The
// animation end destroys the instance, which in turn runs the destroy handler.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_implosion_Create_0, self, other);
    frame.line(1);
    Var(self, v_scale) = frame.call(fn_random_range, 0.8, 1);
    frame.line(2);
    Var(self, v_ial) = 1;
    frame.line(3);
    Builtin(self, b_image_xscale) = Var(self, v_scale).get();
    Builtin(self, b_image_yscale) = Var(self, v_scale).get();
    frame.line(5);
    Builtin(self, b_image_angle) = frame.call(fn_random, 359);
    frame.line(6);
    // Kept apart from image_speed because the step handler overwrites that with 0 during a stop
    // and needs this value to restore it.
    Var(self, v_imsp) = frame.call(fn_random_range, 0.4, 0.6);
    frame.line(7);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get(), 1, 16776960);
    frame.line(8);
    frame.call(fn_scr_sfx, 68);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_implosion_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) {
        Builtin(self, b_image_speed) = Var(self, v_imsp).get();
        frame.line(3);
        if (Var(self, v_ial).get() > CValue(0)) {
            // Falls from 1 by 0.05 per running step, so the light is spent after about 20 steps.
            // During a stop neither the value nor the light is touched, and the fade goes on where
            // it paused.
            Var(self, v_ial) -= 0.05;
            frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(),
                       Builtin(self, b_y).get(), 1, 1, 0, 1, Var(self, v_ial).get());
        } else {
            frame.line(7);
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        }
    } else {
        frame.line(10);
        Builtin(self, b_image_speed) = 0;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_implosion_Other_7, self, other);
    frame.line(1);
    // Destroying the instance triggers its destroy event, so the light needs no release here.
    frame.call(fn_instance_destroy);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_implosion_Destroy_0, self, other);
    frame.line(1);
    // Covers an instance that ends before its light has faded out; no other handler releases the
    // light in that case.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

GameEvent g_create("o_fx_implosion", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_implosion", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("o_fx_implosion", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_destroy("o_fx_implosion", EVENT_DESTROY, 0, &Destroy);

}  // namespace
