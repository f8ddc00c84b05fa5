// o_fx_light_deko: a decoration light; it pulses every step unless the game
// is stopped, and is not drawn while a stage is loading.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"
#include "game/fx/lighting/light_pulse.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_fx_light_deko_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_target_alpha) = 0.5;
    Var(self, v_target_dimme) = 0.2;
    Var(self, v_target_flagg) = 0;
    Var(self, v_target_motion) = 1;
    frame.line(3);
    Var(self, v_target_inc) = frame.call(fn_random_range, 0.002, 0.01);
    Var(self, v_target_dec) = frame.call(fn_random_range, 0.002, 0.01);
    frame.line(4);
    Var(self, v_blendcolor) = 16777215;
    frame.line(5);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_fx_light_deko_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) light_pulse(self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_fx_light_deko_Draw_0", self, other);
    frame.line(1);
    if (Global(gv_loading).get() != CValue(0)) return;
    frame.line(2);
    frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), 0, Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Builtin(self, b_image_angle).get(), Var(self, v_blendcolor).get(),
               Builtin(self, b_image_alpha).get() * CValue(0.3));
}

GameEvent g_create("o_fx_light_deko", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_light_deko", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_fx_light_deko", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
