// o_stage_jetpack: the jetpack station. It fills the flight time of a player
// who owns the jetpack by 3 a step, with the refill and tank-full sounds; in
// the room where it is single-use it explodes once the tank is full. A player
// without the jetpack is told once per game what it is for.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/stations/folder_names.h"
#include "game/stage/stations/station_bubbles.h"

namespace {

constexpr double kFlightPerStep = 3;
constexpr int32_t kHint = 53;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jetpack_Create_0, self, other);
    frame.line(1);
    Station_Create(frame, self);
    // 0 marks the single-use station, which Step destroys once the tank is full; 1 lets it refill
    // without end.
    Var(self, v_iRefresh) = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionRoad) ? 0 : 1;
    frame.call(fn_scrScanInit);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jetpack_Alarm_0, self, other);
    frame.line(1);
    Station_Bubbles(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jetpack_Step_0, self, other);
    frame.line(1);
    // A freeze returns before the touch test, so the sound latches keep their state and a fill
    // carries on silently afterwards.
    if (Global(gv_stop).get() > CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.call(fn_scrScanStep);
    Builtin(self, b_image_speed) = 0.2;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Tested ahead of the ownership check because both the refill and the hint below depend on it.
    const bool touching = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    frame.line(5);
    if (Global(gv_jetpack).get() > CValue(0)) {
        // Stepping off re-arms both sounds even when the tank is full, unlike
        // Station_RefillOxygen, which waits until the player is below the maximum.
        if (!touching) {
            Var(self, v_eima) = 1;
            Var(self, v_oxyfill) = 0;
            return;
        }
        const CValue max = Global(gv_jetpack_timemax).get();
        // The strict test keeps the sum below the maximum. With a maximum of 100, a time of 96
        // becomes 99; the next step would give 102, so it falls through to the full branch, which
        // sets exactly 100.
        if (Global(gv_jetpack_time).get() + CValue(kFlightPerStep) < max) {
            Global(gv_jetpack_time) += kFlightPerStep;
            // oxyfill lets the refill sound play on the first step of a fill and stays 1 until the
            // player steps off.
            if (Var(self, v_oxyfill).get() == CValue(0)) {
                frame.call(fn_scr_sfx, 115);
                Var(self, v_oxyfill) = 1;
            }
            return;
        }
        frame.line(15);
        // eima is the matching latch for the tank-full sound: 1 means it may still play in this
        // visit.
        if (Var(self, v_eima).get() == CValue(1)) {
            frame.call(fn_scr_sfx, 28);
            Var(self, v_eima) = 0;
        }
        Global(gv_jetpack_time) = max;
        // This is also reached by a player who arrives with a full tank, so the single-use station
        // then goes at the first touch. The explosion is created before the station destroys
        // itself.
        if (Var(self, v_iRefresh).get() == CValue(0)) {
            frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
            frame.call(fn_instance_destroy);
        }
        return;
    }
    frame.line(25);
    // The tutorial entry is written in the same step that opens the dialog, so a player who stays
    // on the station isn't shown it again.
    if (touching && door_list_get(v_stage_tutorial, kHint) == CValue(0)) {
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, kHint), 0);
        Global(gv_stage_tutorial)[kHint] = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jetpack_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_jetpack", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_jetpack", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_stage_jetpack", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_jetpack", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
