// o_stage_neon: a neon sign in a pale tone whose light flickers; it freezes, light and all, during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

GameVariable v_stop("stop");
GameVariable v_mycolor("mycolor");
GameVariable v_mylight("mylight");
GameVariable v_flikker("flikker");

constexpr double kSpeed = 0.2;
constexpr double kSteadyMin = 150, kSteadyMax = 600;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_stage_neon_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = kSpeed;
    Var(self, v_mycolor) = frame.call(fn_make_colour_hsv, 227, 20, 96);
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::spr_167, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
                                      Var(self, v_mycolor).get());
    Var(self, v_flikker) = frame.call(fn_irandom_range, kSteadyMin, kSteadyMax);
}

// The light burns at the sign and drops out, small and faint, for one step
// when the countdown runs out.
void Flicker(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_flikker).get() > CValue(0)) {
        Var(self, v_flikker) -= 1;
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
                   1, 0, 1, 0.8);
        return;
    }
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0.4,
               0.4, 0, 1, 0.2);
    Var(self, v_flikker) = frame.call(fn_irandom_range, kSteadyMin, kSteadyMax);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_stage_neon_Step_0", self, other);
    frame.line(1);
    if (Global(v_stop).get() == CValue(0)) {
        Flicker(frame, self);
        Builtin(self, b_image_speed) = kSpeed;
    } else {
        Builtin(self, b_image_speed) = 0;
    }
}

GameEvent g_create("o_stage_neon", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_neon", EVENT_STEP, 0, &Step);

}  // namespace
