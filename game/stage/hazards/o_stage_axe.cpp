// o_stage_axe: a pendulum axe swinging between -40 and +40 degrees about its
// origin, slowing towards the ends and pausing there, with a sound and a screen
// shake near the player at each turn. A cryo shot slows it under an ice overlay.
#include <algorithm>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Draw does everything after Create: it shows the axe, applies the cold, swings, and adjusts the
// speed for the next frame. v_swing holds the direction, 1 raising the angle and 0 lowering it,
// and AtEnd flips it. The order matters: the cold sets the speed limits that the last block uses,
// and the speed test needs the direction left by the turn.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_axe_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.2;
    Var(self, v_kill) = 0;
    Var(self, v_grav) = 0;
    Var(self, v_swing) = 0;
    Var(self, v_freeze) = 0;
    frame.line(2);
    Var(self, v_swingspeed) = 1;
    Var(self, v_swingspeed_min) = 0.1;
    Var(self, v_swingspeed_max) = 2;
    Var(self, v_swingmax) = 40;
    Var(self, v_swingcd) = 10;
    frame.line(3);
    // A random start angle keeps several axes from swinging in step.
    Builtin(self, b_image_angle) = frame.call(fn_irandom_range, -40, 40);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
    frame.line(4);
    frame.call(fn_scrScanInit);
}

// Turns back at an end once its wait is over; true in the turning frame.
bool AtEnd(ScriptFrame& frame, ZMObjectBase* self, double newSwing) {
    // The wait is counted only at an end. With a count of 1, the first frame there lowers it to 0
    // and the second one turns; the 10 from Create makes just the first wait longer.
    if (Var(self, v_swingcd).get() > CValue(0)) {
        Var(self, v_swingcd) -= 1;
        return false;
    }
    frame.call(fn_scr_sfx, 47);
    Var(self, v_swing) = newSwing;
    Var(self, v_swingcd) = 1;
    Var(self, v_swingspeed) = 0.1;
    return true;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_axe_Draw_0, self, other);
    frame.line(1);
    // Leaving here halts the swing and the cold's countdown too, so an axe out of view resumes
    // where it was.
    if (frame.call(fn_scr_outofview).truth()) return;
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    // Tested after the drawing, so a stopped axe stays visible.
    if (Global(gv_stop).get() != CValue(0) || Global(gv_pause).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    Builtin(self, b_image_speed) = 0.2;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(5);
    // The time is set, not added, so longer contact only restarts it: 160 frames at hard mode 0,
    // 120 at 1.
    if (Global(gv_player_cryo).get() > CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_bullet_charge).truth())
        Var(self, v_freeze) = CValue(160) - CValue(40) * Global(gv_hardmode).get();
    frame.line(6);
    if (Var(self, v_freeze).get() > CValue(0)) {
        Var(self, v_freeze) -= 1;
        // The overlay is opaque while at least 100 frames remain, then fades: 50 left gives alpha
        // 0.5.
        frame.call(fn_draw_sprite_ext, spr::spr_472, Builtin(self, b_image_index).get(), x, y,
                   Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                   Builtin(self, b_image_angle).get(), 16777215,
                   std::clamp(Var(self, v_freeze).get().real() / 100, 0.0, 1.0));
        // This compares with the limit left by the previous frame. An axe at speed 2 is therefore
        // not capped in its first cold frame, but drops to 1 in the next.
        if (Var(self, v_swingspeed).get() > Var(self, v_swingspeed_max).get())
            Var(self, v_swingspeed) = Var(self, v_swingspeed_max).get();
        Var(self, v_swingspeed_min) = 0.05;
        Var(self, v_swingspeed_max) = 1;
    } else {
        // Both branches rewrite the limits at each frame, so changing only Create's values has no
        // lasting effect.
        Var(self, v_swingspeed_min) = 0.1;
        Var(self, v_swingspeed_max) = 2;
    }
    frame.line(7);
    bool turned = false;
    const CValue swingmax = Var(self, v_swingmax).get();
    if (Var(self, v_swing).get() != CValue(0)) {
        // The angle is tested before it moves, so it can pass the limit by less than one step: 39
        // at speed 1.5 becomes 40.5, and the next frame counts as the end.
        if (Builtin(self, b_image_angle).get() < swingmax)
            Builtin(self, b_image_angle) += Var(self, v_swingspeed).get();
        else
            turned = AtEnd(frame, self, 0);
    } else {
        if (Builtin(self, b_image_angle).get() > -swingmax)
            Builtin(self, b_image_angle) -= Var(self, v_swingspeed).get();
        else
            turned = AtEnd(frame, self, 1);
    }
    frame.line(8);
    if (turned) {
        // Measured from a point 64 px right of and 112 px below the axe's position. A player 128
        // px away gets (1 - 0.5) * 0.4 = 0.2, and the most is 0.4; from 256 px on, the current
        // shake is left alone.
        const CValue d = frame.call(fn_point_distance, x + CValue(64), y + CValue(112), Global(gv_playerx).get(),
                                    Global(gv_playery).get() - CValue(16));
        if (d < CValue(256)) Global(gv_screenshake) = std::clamp((1 - d.real() / 256) * 0.4, 0.0, 1.0);
    }
    frame.line(9);
    const CValue swing = Var(self, v_swing).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    // With a swing of 40 the change comes at 28 degrees: on the way up the axe gains speed below
    // +28 and loses it from there on, and on the way down the same holds at -28.
    const bool speedUp = (swing == CValue(0) && angle > CValue(-0.7) * swingmax) ||
                         (swing == CValue(1) && angle < CValue(0.7) * swingmax);
    if (speedUp && Var(self, v_swingspeed).get() < Var(self, v_swingspeed_max).get())
        Var(self, v_swingspeed) += 0.05;
    else if (!speedUp && Var(self, v_swingspeed).get() > Var(self, v_swingspeed_min).get())
        Var(self, v_swingspeed) -= 0.05;
}

GameEvent g_create("o_stage_axe", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_axe", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
