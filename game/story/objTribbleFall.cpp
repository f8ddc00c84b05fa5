// objTribbleFall: a tribble of the fall scene. The steered one (iPlay 1)
// flies in all four directions under the player's control and ends the scene
// after its sixteenth alarm; the other wanders between random targets. A
// touch of one of the scene's enemies flashes a tribble and takes its
// steering away while it lasts. Both stay inside the 384 x 216 screen.
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// With the margin of 4, positions are clamped to 4..380 across and 4..212 down.
constexpr double kAreaW = 384, kAreaH = 216, kMargin = 4;
constexpr double kWanderSpeed = 0.4, kArrived = 4, kTurnRate = 0.05, kPush = 0.1;
constexpr double kPushLeft = 64, kPushRight = 320;

// Picks whole numbers that keep the spacing from each edge: with 64 on both axes, x falls in
// 64..320 and y in 64..152. Both spacings must be set before the call, and a vertical one above
// 108 would turn the range around.
void PickTarget(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_refX) = frame.call(fn_irandom_range, Var(self, v_xSpa).get(), CValue(kAreaW) - Var(self, v_xSpa).get());
    Var(self, v_refY) = frame.call(fn_irandom_range, Var(self, v_ySpa).get(), CValue(kAreaH) - Var(self, v_ySpa).get());
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTribbleFall_Create_0, self, other);
    frame.line(1);
    Var(self, v_hit) = 0;
    Var(self, v_xSpa) = 64;
    Var(self, v_ySpa) = 64;
    // Each tribble starts as a wanderer. The steered one needs this raised after Create has run,
    // since a value set earlier is overwritten here.
    Var(self, v_iPlay) = 0;
    Var(self, v_fxImg) = 0;
    Var(self, v_fxCol) = 0;
    Var(self, v_spawn) = 0;
    // Counts alarms, not steps. Sixteen alarms take it from 16 to 0, and the next one leaves the
    // room.
    Var(self, v_iTimer) = 16;
    Var(self, v_waitFor) = 30;
    Var(self, v_moveIncHL) = 0;
    Var(self, v_moveIncHR) = 0;
    Var(self, v_moveIncVU) = 0;
    Var(self, v_moveIncVD) = 0;
    Var(self, v_moveSpeed) = 2;
    Var(self, v_moveSpeedV) = 2;
    Var(self, v_moveIncAmo) = 0.05;
    Var(self, v_moveIncMax) = 2;
    Var(self, v_playSound) = 1;
    frame.line(20);
    // The first alarm waits a full room_speed and later ones two steps less. At a room speed of 60
    // the scene change comes after 60 + 16 * 58 = 988 steps, if the tribble is steered by the
    // first alarm.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
    frame.line(21);
    PickTarget(frame, self);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTribbleFall_Alarm_0, self, other);
    frame.line(1);
    if (Var(self, v_iPlay).get() > CValue(0)) {
        if (Var(self, v_iTimer).get() > CValue(0)) Var(self, v_iTimer) -= 1;
        else frame.call(fn_scr_goto, rm::rm_stage_ionStart);
    }
    frame.line(5);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() - CValue(2);
}

// One axis of steering: a held direction builds its extra speed up to the limit.
void SteerDirection(ZMObjectBase* self, bool held, const GameVariable& increase, const BuiltinName& speed,
                    const GameVariable& base, double sign) {
    if (held) {
        // The extra speed starts at 0 and gains 0.05 per step, so a held direction moves at 2.05
        // in its first step and nears 4 after about 40.
        if (Var(self, increase).get() < Var(self, v_moveIncMax).get()) Var(self, increase) += Var(self, v_moveIncAmo).get();
        Builtin(self, speed) = CValue(sign) * (Var(self, base).get() + Var(self, increase).get());
    } else {
        // Letting go drops only the built-up extra and leaves the speed itself alone, because the
        // opposite direction on the same axis may just have set it.
        Var(self, increase) = 0;
    }
}

void Steer(ZMObjectBase* self) {
    const CValue left = Global(gv_move_left).get(), right = Global(gv_move_right).get();
    const CValue up = Global(gv_move_up).get(), down = Global(gv_move_down).get();
    SteerDirection(self, left > CValue(0) && right == CValue(0), v_moveIncHL, b_hspeed, v_moveSpeed, -1);
    SteerDirection(self, left == CValue(0) && right > CValue(0), v_moveIncHR, b_hspeed, v_moveSpeed, 1);
    SteerDirection(self, up > CValue(0) && down == CValue(0), v_moveIncVU, b_vspeed, v_moveSpeedV, -1);
    SteerDirection(self, up == CValue(0) && down > CValue(0), v_moveIncVD, b_vspeed, v_moveSpeedV, 1);
    // Neither key gives 0 and both give 2, and either case stops the axis. A single held direction
    // must read exactly 1, or the speed set above is cleared again here.
    if (left + right != CValue(1)) {
        Builtin(self, b_hspeed) = 0;
        Var(self, v_moveIncHR) = 0;
        Var(self, v_moveIncHL) = 0;
    }
    if (up + down != CValue(1)) {
        Builtin(self, b_vspeed) = 0;
        Var(self, v_moveIncVD) = 0;
        Var(self, v_moveIncVU) = 0;
    }
}

void Wander(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    // Passing the tribble's own y leaves just the horizontal gap, and the next call does the same
    // for the vertical one. The distance is measured from the collision box, not from the origin.
    const CValue distX = frame.call(fn_distance_to_point, Var(self, v_refX).get(), y);
    const CValue distY = frame.call(fn_distance_to_point, x, Var(self, v_refY).get());
    if (distX <= CValue(kArrived) && distY <= CValue(kArrived)) {
        Var(self, v_xSpa) = 64;
        Var(self, v_ySpa) = 64;
        PickTarget(frame, self);
        // The old heading and speed carry on for this step; turning towards the new target starts
        // with the next one.
        return;
    }
    const CValue targetDir = frame.call(fn_point_direction, x, y, Var(self, v_refX).get(), Var(self, v_refY).get());
    // Closes 5% of the remaining angle per step: from 0 towards 90 the first step gives 4.5.
    Builtin(self, b_direction) = frame.call(fn_lerp, Builtin(self, b_direction).get(), targetDir, kTurnRate);
    // Resets the length of the motion after the turn, so the edge push and the hit jitter change a
    // wanderer's heading but do not add up to a higher speed.
    Builtin(self, b_speed) = kWanderSpeed;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTribbleFall_Step_0, self, other);
    frame.line(1);
    // Loading or pause holds the animation, the glow frame and the opening countdown; the code
    // below this block still runs.
    if (Global(gv_loading).get() + Global(gv_pause).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        if (Var(self, v_waitFor).get() > CValue(0)) {
            Var(self, v_waitFor) -= 1;
            // The tribble sinks at 1 per step during the countdown. In the step that reaches 0,
            // the control code below already takes over.
            Builtin(self, b_vspeed) = 1;
        }
        Var(self, v_fxImg) += 0.2;
        Builtin(self, b_image_speed) = 1.2;
    }
    frame.line(10);
    const bool steered = Var(self, v_iPlay).get() > CValue(0);
    if (steered) {
        Global(gv_playerx) = Builtin(self, b_x).get();
        Global(gv_playery) = Builtin(self, b_y).get();
        Global(gv_view_follow) = obj::objTribbleFall;
    } else {
        // The limits 64 and 320 match the horizontal range of the wander targets, so a wanderer
        // outside it is nudged back.
        if (Builtin(self, b_x).get() < CValue(kPushLeft)) Builtin(self, b_hspeed) += kPush;
        if (Builtin(self, b_x).get() > CValue(kPushRight)) Builtin(self, b_hspeed) -= kPush;
    }
    frame.line(20);
    if (steered && Global(gv_stop).get() + Global(gv_loading).get() == CValue(0) &&
        Var(self, v_playSound).get() > CValue(0)) {
        frame.call(fn_scr_sfx, snd::snd_118);
        // Cleared after the first play, so the sound starts once, in the first step with neither
        // stop nor loading set.
        Var(self, v_playSound) = 0;
    }
    frame.line(25);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::objEnemyIonFall).truth()) {
        Var(self, v_hit) = 1;
        // Contact renews this value each step, which keeps control off for as long as the touch
        // lasts.
        Var(self, v_fxCol) = 0.1;
    } else if (Var(self, v_fxCol).get() > CValue(0)) {
        const CValue jitterX = frame.call(fn_random_range, -1, 1);
        const CValue jitterY = frame.call(fn_random_range, -1, 1);
        Builtin(self, b_hspeed) += jitterX;
        Builtin(self, b_vspeed) += jitterY;
        // Must take off the same 0.1 that the touch sets, because the test below compares with
        // exactly 0. Control therefore returns in the first step without contact.
        Var(self, v_fxCol) -= 0.1;
    }
    frame.line(35);
    if (Var(self, v_fxCol).get() == CValue(0) && Var(self, v_waitFor).get() < CValue(1)) {
        if (steered) Steer(self);
        else Wander(frame, self);
    }
    frame.line(60);
    // The engine adds the speed after this event, so a tribble at x 380 moving at 4 can be drawn
    // at 384 before the next step pulls it back.
    Builtin(self, b_x) = frame.call(fn_clamp, Builtin(self, b_x).get(), kMargin, CValue(kAreaW) - CValue(kMargin));
    Builtin(self, b_y) = frame.call(fn_clamp, Builtin(self, b_y).get(), kMargin, CValue(kAreaH) - CValue(kMargin));
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objTribbleFall_Draw_0, self, other);
    frame.line(1);
    // With the blink value and image alpha both 1, the glow is 0.8 normally and 0.4 + 0.9 * 0.4 =
    // 0.76 while the hit value is 0.1.
    const CValue glow = CValue(0.4) + Global(gv_blink3).get() * (CValue(1) - Var(self, v_fxCol).get()) * CValue(0.4) *
                                          Builtin(self, b_image_alpha).get();
    // Drawn before the tribble so that it lies behind it. The frame counter grows by 0.2 per step,
    // so its floor changes every five steps.
    frame.call(fn_draw_sprite_ext, spr::spr_1552, frame.call(fn_floor, Var(self, v_fxImg).get()), Builtin(self, b_x).get(),
               Builtin(self, b_y).get() + CValue(6), 1, 1, 0, Builtin(self, b_image_blend).get(), glow);
    frame.line(2);
    frame.call(fn_draw_self);
    frame.line(3);
    frame.call(fn_scr_fx_hit);
    frame.line(4);
    // Shown above the steered tribble only during the countdown, before the keys have an effect.
    if (Var(self, v_waitFor).get() > CValue(0) && Var(self, v_iPlay).get() > CValue(0))
        frame.call(fn_draw_sprite_ext, spr::spr_968, -1, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(48), 1,
                   1, 0, -1, Global(gv_blink2).get());
}

GameEvent g_create("objTribbleFall", EVENT_CREATE, 0, &Create);
// The index 0 must match the alarm slot that Create and Alarm0 load.
GameEvent g_alarm("objTribbleFall", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("objTribbleFall", EVENT_STEP, 0, &Step);
GameEvent g_draw("objTribbleFall", EVENT_DRAW, 0, &Draw);

}  // namespace
