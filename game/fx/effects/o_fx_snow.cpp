// o_fx_snow: a snow flake drifting down and left; every eleventh alarm cycle
// it tests for ground, water and stoppers, and ended by one or below the
// view it has itself replaced and goes, without a splash.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"
#include "game/fx/effects/weather_contact.h"

namespace {

// Gives a flake a random frame, size and leftward speed, then leaves its motion to the built-in
// speeds. Alarm 0 rearms itself and does the rest: it picks a new sideways speed now and then,
// tests for contact at a slower pace and ends the flake. Two counters, v_choosecd and v_checknow,
// set these paces and count running alarm cycles, not steps.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_snow_Create_0, self, other);
    frame.line(1);
    // The upper bound of irandom is included, hence the minus 1: a sprite of 8 frames gives 0 to
    // 7.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    frame.line(2);
    Var(self, v_scale) = frame.call(fn_random_range, 0.7, 1.2);
    const CValue scale = Var(self, v_scale).get();
    frame.line(3);
    Builtin(self, b_image_yscale) = scale;
    Builtin(self, b_image_xscale) = scale;
    frame.line(4);
    Builtin(self, b_image_angle) = -(Global(gv_angledir).get() * CValue(4));
    frame.line(5);
    Var(self, v_checknow) = 1;
    // At 3 to 5 steps per cycle, 40 to 120 cycles keep one sideways speed for roughly 120 to 600
    // steps.
    Var(self, v_choosecd) = frame.call(fn_irandom_range, 40, 120);
    frame.line(6);
    Builtin(self, b_hspeed) = frame.call(fn_choose, -1, -2);
    frame.line(7);
    // Fall speed equals the scale, so a flake of 0.7 falls 0.7 per step and larger ones fall
    // faster.
    Builtin(self, b_vspeed) = scale;
    frame.line(8);
    Builtin(self, b_image_alpha) = scale;
    frame.line(9);
    frame.call(fn_scr_stop_init);
    frame.line(10);
    Builtin(self, b_alarm, 0) = 3;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_snow_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        frame.line(3);
        if (Var(self, v_choosecd).get() > CValue(0)) {
            Var(self, v_choosecd) -= 1;
        } else {
            Builtin(self, b_hspeed) = frame.call(fn_choose, -1, -2);
            Var(self, v_choosecd) = frame.call(fn_irandom_range, 40, 120);
        }
        frame.line(9);
        bool hit = false;
        // Starts at 1, so the first test comes on the second running cycle. A test sets it to 10,
        // and ten cycles of counting down separate it from the next.
        if (Var(self, v_checknow).get() < CValue(1)) {
            const CValue x = Builtin(self, b_x).get();
            const CValue y = Builtin(self, b_y).get();
            const CValue ground = frame.call(fn_place_meeting, x, y, obj::solid_ground);
            const CValue water = frame.call(fn_place_meeting, x, y, obj::o_water);
            const CValue stopper = frame.call(fn_place_meeting, x, y, kWeatherStopper);
            // Each test gives 0 or 1, so a sum above 0 means that at least one kind was met. All
            // three are tested, whichever kinds the room holds.
            hit = ground + water + stopper > CValue(0);
            Var(self, v_checknow) = 10;
        } else {
            Var(self, v_checknow) -= 1;
        }
        frame.line(18);
        if (hit || Builtin(self, b_y).get() > Global(gv_view_yh).get()) {
            // The replacement is requested before the flake destroys itself.
            frame.call(fn_scr_fx_rain);
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(22);
    // Also reached during a stop; otherwise the alarm would lapse and the flake would do no more
    // tests afterwards.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 3, 5);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_snow_Draw_0, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Skips only the drawing: a flake beside or above the view lives on and can drift into it.
    if (Global(gv_view_x).get() < x && x < Global(gv_view_xw).get() && Global(gv_view_y).get() < y &&
        y < Global(gv_view_yh).get())
        frame.call(fn_draw_self);
}

GameEvent g_create("o_fx_snow", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_fx_snow", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_fx_snow", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
