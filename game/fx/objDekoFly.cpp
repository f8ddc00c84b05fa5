// objDekoFly: a small flying critter hovering around its home point: every
// few seconds it decides to rest there, follow the player or roam wide, and
// a resting critter may take off when the player comes close. It steers
// towards its target with a drifting wiggle at a fluttering speed, fades in,
// and acts only while in view (anywhere in the menu room).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Keeps a home point in v_xx and v_yy and a mode in v_makeDecision: 0 rests at home, 1 follows the
// player, 2 roams. Alarm 0 redraws the small target offset and alarm 1 the mode, while Step turns
// mode and offset into a target and steers there through the built-in speed and direction. Step
// also starts the take-off of a resting critter and can pull alarm 0 forward. Draw handles the
// fade-in and relies on the v_inView that Step leaves behind.
constexpr double kViewMargin = 12;
constexpr double kPlayerLift = 18;
constexpr double kFadeStep = 0.02;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDekoFly_Create_0, self, other);
    frame.line(1);
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_iWiggle) = 0;
    Var(self, v_inView) = 0;
    Var(self, v_targetMin) = 12;
    Var(self, v_reactDistance) = 24;
    frame.line(2);
    // Two chances in three that this critter reacts to a player coming close; alarm 1 draws it
    // again.
    Var(self, v_reactPlayer) = frame.call(fn_choose, 0, 1, 1);
    Var(self, v_targetMax) = frame.call(fn_irandom_range, 24, 128);
    Var(self, v_iRax) = frame.call(fn_irandom_range, -16, 16);
    Var(self, v_iRay) = frame.call(fn_irandom_range, -32, 4);
    frame.line(3);
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 12, 60);
    Var(self, v_aRan) = frame.call(fn_irandom_range, -16, 16);
    Var(self, v_makeDecision) = 0;
    frame.line(4);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    if (Var(self, v_planetId).get() == CValue(2))
        Builtin(self, b_sprite_index) =
            frame.call(fn_choose, spr::spr_1296, spr::spr_1036, spr::spr_1449, spr::spr_1255);
    frame.line(5);
    const CValue rs = Builtin(self, b_room_speed).get();
    // Alarms count steps, so multiples of room_speed are seconds: the first decision comes after 1
    // to 3.
    Builtin(self, b_alarm, 1) = frame.call(fn_irandom_range, rs, rs * CValue(3));
    frame.line(6);
    Builtin(self, b_direction) = frame.call(fn_irandom, 359);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, 1, -1);
    Var(self, v_tariX) = 0;
    Var(self, v_tariY) = 0;
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_alphaTarget) = 0.8;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDekoFly_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_iRax) = frame.call(fn_irandom_range, -24, 24);
    Var(self, v_iRay) = frame.call(fn_irandom_range, -32, 4);
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 12, 60);
}

void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDekoFly_Alarm_1, self, other);
    frame.line(1);
    Var(self, v_reactPlayer) = frame.call(fn_choose, 0, 1, 1);
    // Repeated values act as weights: rest has three chances in five, follow and roam one each.
    Var(self, v_makeDecision) = frame.call(fn_choose, 0, 0, 0, 1, 2);
    const CValue rs = Builtin(self, b_room_speed).get();
    // At a room speed of 60 this gives 60 to 240 steps. The cast cuts a fractional upper bound to
    // a whole number.
    Builtin(self, b_alarm, 1) = frame.call(fn_irandom_range, rs, CValue(double(int64_t((rs * CValue(4)).real()))));
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDekoFly_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        // The built-in speed moves the instance without help from Step, so it must be zeroed
        // before returning or the critter would glide on through the stop.
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_speed) = 0;
        return;
    }
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue m = kViewMargin;
    const bool inView = x > Global(gv_view_x).get() - m && x < Global(gv_view_xw).get() + m &&
                        y > Global(gv_view_y).get() - m && y < Global(gv_view_yh).get() + m;
    Var(self, v_inView) = inView ? 1 : 0;
    const bool menu = Builtin(self, b_room).get() == CValue(rm::rm_menu);
    if (!inView && !menu) return;
    frame.line(3);
    const CValue xx = Var(self, v_xx).get();
    const CValue yy = Var(self, v_yy).get();
    const CValue rax = Var(self, v_iRax).get();
    const CValue ray = Var(self, v_iRay).get();
    // The default target, home plus the offset, remains in use when the critter is awake but has
    // strayed v_targetMax or more from home, which draws it back.
    CValue tx = xx + rax, ty = yy + ray;
    const CValue decision = Var(self, v_makeDecision).get();
    if (decision == CValue(0)) {
        tx = xx;
        ty = yy;
    } else if (frame.call(fn_distance_to_point, xx, yy) < Var(self, v_targetMax).get()) {
        const CValue px = Global(gv_playerx).get();
        const CValue py = Global(gv_playery).get();
        if (Global(gv_player_exists).get() > CValue(0) &&
            frame.call(fn_distance_to_point, px, py) < Var(self, v_targetMax).get() && decision == CValue(1)) {
            // Following aims 18 px above the player's position, with the offset added so that the
            // critter hovers about instead of sitting on one point.
            tx = px + rax;
            ty = py - CValue(kPlayerLift) + ray;
        } else {
            // Roaming doubles the offset: a draw of 24 and -32 aims 48 px right of home and 64 px
            // above. Mode 1 also lands here when the player is absent or out of range.
            tx = xx + CValue(2) * rax;
            ty = yy + CValue(2) * ray;
        }
    }
    frame.line(4);
    const CValue distance = frame.call(fn_distance_to_point, tx, ty);
    const CValue heading = frame.call(fn_point_direction, x, y, tx, ty);
    // Closes 1% of the gap per step, so the heading bends gradually. A gap of 16 needs about 505
    // steps to fall below 0.1.
    Var(self, v_iWiggle) = frame.call(fn_lerp, Var(self, v_iWiggle).get(), Var(self, v_aRan).get(), 0.01);
    const CValue settle = frame.call(fn_abs, Var(self, v_iWiggle).get() - Var(self, v_aRan).get());
    frame.line(5);
    // An awake critter needs a new goal when its wiggle has settled or it has come near its
    // target; without one it would circle the same spot.
    if ((settle < CValue(0.1) || distance <= Var(self, v_targetMin).get()) && Var(self, v_makeDecision).get() > CValue(0)) {
        Var(self, v_aDiz) = 45;
        const CValue diz = Var(self, v_aDiz).get();
        Var(self, v_aRan) = frame.call(fn_irandom_range, -diz, diz);
        // Brings the offset redraw forward to the next alarm tick, so the target moves as well as
        // the wiggle.
        Builtin(self, b_alarm, 0) = 1;
    }
    frame.line(6);
    if (Var(self, v_makeDecision).get() == CValue(0) && Var(self, v_reactPlayer).get() > CValue(0) &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) <
            Var(self, v_reactDistance).get())
        Var(self, v_makeDecision) = frame.call(fn_choose, 1, 2);
    frame.line(7);
    // Within 1 px of home a resting critter snaps onto the point and halts, instead of
    // overshooting it again and again. In the menu room it keeps fluttering.
    if (Var(self, v_makeDecision).get() == CValue(0) && frame.call(fn_distance_to_point, xx, yy) < CValue(1) && !menu) {
        Builtin(self, b_x) = xx;
        Builtin(self, b_y) = yy;
        Builtin(self, b_speed) = 0;
    } else {
        // A fresh speed on each step gives the uneven flutter, and the animation speed below
        // copies it.
        Builtin(self, b_speed) = frame.call(fn_random_range, 0, 1);
    }
    frame.line(8);
    // Turns a tenth of the way per step towards the target heading plus wiggle, so the path
    // curves.
    Builtin(self, b_direction) =
        frame.call(fn_lerp, Builtin(self, b_direction).get(),
                   frame.call(fn_scrAngleFix, heading + Var(self, v_iWiggle).get()), 0.1);
    Builtin(self, b_image_angle) = Builtin(self, b_direction).get();
    Var(self, v_tariX) = tx;
    Var(self, v_tariY) = ty;
    Builtin(self, b_image_speed) = Builtin(self, b_speed).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDekoFly_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_inView).get() > CValue(0)) frame.call(fn_draw_self);
    frame.line(2);
    // Outside the view check, so the fade advances unseen too; from 0 to 0.8 takes about 40 draws.
    if (Builtin(self, b_image_alpha).get() < Var(self, v_alphaTarget).get()) Builtin(self, b_image_alpha) += kFadeStep;
}

GameEvent g_create("objDekoFly", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("objDekoFly", EVENT_ALARM, 0, &Alarm0);
GameEvent g_alarm1("objDekoFly", EVENT_ALARM, 1, &Alarm1);
GameEvent g_step("objDekoFly", EVENT_STEP, 0, &Step);
GameEvent g_draw("objDekoFly", EVENT_DRAW, 0, &Draw);

}  // namespace
