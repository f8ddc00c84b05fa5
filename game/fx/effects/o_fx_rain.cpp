// o_fx_rain: a rain drop falling in a slanted line with a wandering speed;
// one in four tests for ground, water or a stopper every fifth alarm cycle.
// Ended by a contact or below the view, it splashes (inside the view), has
// itself replaced above the view and goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"
#include "game/fx/effects/weather_contact.h"

namespace {

// Rooms whose rain is heavier and drifts left; the room whose rain is tilted.
bool HeavyRoom(const CValue& room) { return room == CValue(12) || room == CValue(13) || room == CValue(41); }
constexpr int kTiltedRoom = 5;

// Derives size, speed and opacity from one random scale, so a larger drop also falls faster and
// looks more solid. Alarm 0 then does all further work on the drop.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rain_Create_0, self, other);
    const CValue room = Builtin(self, b_room).get();
    frame.line(1);
    double low = 0.4, high = 1;
    if (HeavyRoom(room)) low = 0.6, high = 1.2;
    Var(self, v_scale) = frame.call(fn_random_range, low, high);
    const CValue scale = Var(self, v_scale).get();
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = frame.call(fn_choose, 0, 1);
    // Overrides the random frame just chosen, so every drop in this room shows frame 1.
    if (room == CValue(12)) Builtin(self, b_image_index) = 1;
    frame.line(3);
    Builtin(self, b_image_yscale) = scale;
    // Height follows the scale but width stops at 0.5: a scale of 0.42 gives a drop 0.42 high and
    // 0.5 wide.
    Builtin(self, b_image_xscale) = scale < CValue(0.5) ? CValue(0.5) : scale;
    frame.line(4);
    const double tilt = room == CValue(kTiltedRoom) ? 8 : 0;
    // With gv_angledir at 2 the angle is -8, or -16 in the tilted room.
    Builtin(self, b_image_angle) = -(Global(gv_angledir).get() * CValue(4) + CValue(tilt));
    frame.line(5);
    Var(self, v_rmx) = 0;
    Var(self, v_checknow) = 1;
    if (room == CValue(kTiltedRoom)) Var(self, v_rmx) = 3;
    frame.line(6);
    // v_rmx adds leftward speed in the tilted room: with gv_angledir 2 and scale 0.5 the result is
    // -(1 + 3) = -4 there and -1 elsewhere.
    Builtin(self, b_hspeed) = -(Global(gv_angledir).get() * scale + Var(self, v_rmx).get());
    Builtin(self, b_vspeed) = CValue(8) * scale;
    Builtin(self, b_image_alpha) = scale;
    frame.line(7);
    // The starting speeds are kept as the centre of the range in which the alarm lets the actual
    // speeds wander.
    Var(self, v_hspeed_set) = Builtin(self, b_hspeed).get();
    Var(self, v_hspeed_inc) = 0;
    Var(self, v_vspeed_set) = Builtin(self, b_vspeed).get();
    Var(self, v_vspeed_inc) = 0;
    frame.line(8);
    Builtin(self, b_alarm, 0) = 3;
    frame.line(9);
    // Fixed for the life of the drop; the three in four that get 0 skip contact tests and end only
    // below the view.
    Var(self, v_doCol) = frame.call(fn_choose, 0, 0, 0, 1);
    frame.line(10);
    frame.call(fn_scr_stop_init);
}

// Whether the drop overlaps the first kind of ground, water or stopper that
// exists in the room; `water` tells whether it was water.
bool Contact(ScriptFrame& frame, ZMObjectBase* self, bool* water) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // A kind that exists settles the answer even if the drop misses it: with solid ground anywhere
    // in the room, water and stoppers go untested.
    if (frame.call(fn_scrInstanceExists, obj::solid_ground).truth())
        return frame.call(fn_place_meeting, x, y, obj::solid_ground).truth();
    if (frame.call(fn_scrInstanceExists, obj::o_water).truth()) {
        *water = frame.call(fn_place_meeting, x, y, obj::o_water).truth();
        // Only this branch writes the flag, so the caller has to set it to false beforehand.
        return *water;
    }
    if (frame.call(fn_scrInstanceExists, kWeatherStopper).truth())
        return frame.call(fn_place_meeting, x, y, kWeatherStopper).truth();
    return false;
}

// Runs every 3 to 5 steps in place of a step handler: it tests for an end, then adjusts the
// speeds. Movement between two alarms comes from hspeed and vspeed alone.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rain_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        frame.line(3);
        if (HeavyRoom(Builtin(self, b_room).get())) Builtin(self, b_x) = Builtin(self, b_x).get() - CValue(1);
        frame.line(4);
        bool hit = false;
        bool water = false;
        if (Var(self, v_doCol).get() == CValue(1)) {
            // The counter starts at 1, so the first test falls on the second running cycle. Each
            // test sets it to 4, and four cycles count it down to 0 before the next.
            if (Var(self, v_checknow).get() < CValue(1)) {
                frame.line(6);
                // A drop at or above the room's top edge is not tested, but the counter is reset
                // all the same.
                if (Builtin(self, b_y).get() > CValue(0)) hit = Contact(frame, self, &water);
                Var(self, v_checknow) = 4;
            } else {
                Var(self, v_checknow) -= 1;
            }
        }
        frame.line(12);
        const CValue y = Builtin(self, b_y).get();
        if (hit || y > Global(gv_view_yh).get()) {
            frame.line(13);
            // A drop that ended by falling past the view's bottom fails this test and leaves no
            // splash; so does a contact outside the view's height.
            if (Global(gv_view_y).get() < y && y < Global(gv_view_yh).get() && Global(gv_rain).get() > CValue(0))
                frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), y, 100,
                           water ? obj::o_fx_rainend_water : obj::o_fx_rainend);
            frame.line(15);
            frame.call(fn_scr_fx_rain);
            frame.line(16);
            // The handler runs on after this call, through the speed changes and the alarm
            // setting.
            frame.call(fn_instance_destroy);
        }
        frame.line(18);
        // Yields 0 to 40, so 37 of 41 results change nothing and the last increments stay in
        // force.
        const CValue gust = frame.call(fn_irandom, 40);
        if (gust == CValue(1)) Var(self, v_hspeed_inc) = 0.03;
        if (gust == CValue(2)) Var(self, v_hspeed_inc) = -0.03;
        if (gust == CValue(3)) Var(self, v_vspeed_inc) = 0.03;
        if (gust == CValue(4)) Var(self, v_vspeed_inc) = -0.03;
        frame.line(23);
        const CValue hset = Var(self, v_hspeed_set).get();
        const CValue vset = Var(self, v_vspeed_set).get();
        // The increment is added again on each running cycle until the limit holds it. From a set
        // speed of -1, an increment of 0.03 reaches -0.7 after 10 cycles and stays there until the
        // sign turns.
        Builtin(self, b_hspeed) = frame.call(fn_clamp, Builtin(self, b_hspeed).get() + Var(self, v_hspeed_inc).get(),
                                             hset - CValue(0.3), hset + CValue(0.3));
        Builtin(self, b_vspeed) = frame.call(fn_clamp, Builtin(self, b_vspeed).get() + Var(self, v_vspeed_inc).get(),
                                             vset - CValue(0.3), vset + CValue(0.3));
    }
    frame.line(26);
    // Set outside the stop test, so the alarm keeps polling and the drop carries on after a stop.
    // The random interval keeps drops from working in the same step.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 3, 5);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_rain_Draw_0, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Judged by the drop's origin, with the view's edges themselves excluded.
    if (Global(gv_view_x).get() < x && x < Global(gv_view_xw).get() && Global(gv_view_y).get() < y &&
        y < Global(gv_view_yh).get())
        frame.call(fn_draw_self);
}

GameEvent g_create("o_fx_rain", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_fx_rain", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_fx_rain", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
