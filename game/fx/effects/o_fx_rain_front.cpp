// o_fx_rain_front: a big, fast foreground drop; it ends only below the view
// or on a weather stopper, with no splash, and has itself replaced.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"
#include "game/fx/effects/weather_contact.h"

namespace {

// Builds a drop at full size and opacity and moves it by its built-in speeds. Unlike a drop driven
// by an alarm, it checks on each running step whether it has left the view or met a stopper; then
// it calls for a replacement and destroys itself. The draw handler hides it outside the view
// without ending it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rain_front_Create_0, self, other);
    frame.line(1);
    Var(self, v_scale) = 1;
    const CValue scale = Var(self, v_scale).get();
    Builtin(self, b_image_yscale) = scale;
    Builtin(self, b_image_xscale) = scale;
    frame.line(4);
    Builtin(self, b_image_angle) = -(Global(gv_angledir).get() * CValue(4));
    frame.line(5);
    Var(self, v_rmx) = 0;
    // Extra leftward speed for this room: with gv_angledir at 2, hspeed becomes -(2 + 4) = -6
    // instead of -2.
    if (Builtin(self, b_room).get() == CValue(5)) Var(self, v_rmx) = 4;
    frame.line(7);
    Builtin(self, b_hspeed) = -(Global(gv_angledir).get() * scale + Var(self, v_rmx).get());
    Builtin(self, b_vspeed) = CValue(16) * scale;
    Builtin(self, b_image_alpha) = scale;
    frame.line(10);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rain_front_Step_0, self, other);
    frame.line(1);
    // Has to come before the return below, so that it also runs on stopped steps.
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) return;
    const CValue room = Builtin(self, b_room).get();
    frame.line(3);
    if (room == CValue(12) || room == CValue(13) || room == CValue(41))
        Builtin(self, b_x) = Builtin(self, b_x).get() - CValue(2);
    frame.line(4);
    // The height test comes first, so a drop already below the view skips the collision test.
    if (Builtin(self, b_y).get() > Global(gv_view_yh).get() ||
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kWeatherStopper).truth()) {
        frame.call(fn_scr_fx_rain);
        frame.call(fn_instance_destroy);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rain_front_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview) == CValue(0)) frame.call(fn_draw_self);
}

GameEvent g_create("o_fx_rain_front", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_rain_front", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_fx_rain_front", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
