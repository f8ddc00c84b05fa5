// o_stage_fire_static: a steady fire placed in a room; it never moves, spreads
// or burns out, flickers its light and goes out only in water, where it
// shrinks away, also while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Keeps a placed fire burning in place until water touches it. Create makes two lights, picks a
// random frame and leaves the scale as the room set it. Step first settles animation and motion
// according to the stop state, then either shrinks the fire in water or counts down to the next
// light change.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_fire_static_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y, 1, 4235519);
    Var(self, v_mylight2) = frame.call(fn_scr_light_create, spr::light, x, y, 1, 65535);
    frame.line(4);
    Var(self, v_changecd) = 10;
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    frame.line(6);
    frame.call(fn_scr_stop_init);
}

// The stop test has no early return, so the water and light part below it runs in both states.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_fire_static_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        // Wiping gravity and speed on each running step keeps the fire at its place even if
        // something else has pushed it.
        Builtin(self, b_gravity) = 0;
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_image_speed) = 1;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(10);
    // Water takes precedence over the light countdown, so the flicker pauses while the fire
    // shrinks. If the water goes away first, the fire stays at its reduced size, since nothing
    // here grows it back.
    if (frame.call(fn_place_meeting, x, y, obj::o_water).truth()) {
        // Duration depends on the placed scale: about 18 steps from scale 1, about 38 from scale
        // 2.
        if (Builtin(self, b_image_xscale).get() <= CValue(0.1)) {
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            frame.call(fn_scr_light_destroy, Var(self, v_mylight2).get());
            frame.call(fn_instance_destroy);
        } else {
            Builtin(self, b_image_xscale) -= 0.05;
            Builtin(self, b_image_yscale) -= 0.05;
        }
    } else if (Var(self, v_changecd).get() > CValue(0)) {
        frame.line(20);
        // The first change waits 10 steps, later ones 6.
        Var(self, v_changecd) -= 1;
    } else {
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1,
                   frame.call(fn_random_range, 0.5, 1));
        Var(self, v_changecd) = 6;
    }
}

GameEvent g_create("o_stage_fire_static", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_fire_static", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
