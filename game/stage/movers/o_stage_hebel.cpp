// o_stage_hebel: an upright lever. Standing on it and pressing down (without
// fire), or shooting it inside the view, pulls it: it swings down, sets its
// unlock flag and gives way to the pulled lever (or the end lever of a
// one-time lever). A flag set elsewhere swings it down by itself. A lever may
// lock the player's controls for a short moment while it moves.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Step drives the lever through a one-way sequence. TryPull watches for input and Pull sets
// v_activated; that, or a flag of 1, latches v_changed, which plays the swing. On arrival at
// kLastFrame the flag is written and HandOver replaces the lever with its successor. The global
// gv_cinematic is the control lock: Pull raises it, and Step or HandOver lowers it. The alarm
// merely feeds the idle flash that Draw shows.
constexpr double kLastFrame = 5;
constexpr double kPressCooldown = 50;
constexpr double kViewMargin = 12;
constexpr int32_t kRed = 255;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hebel_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_canActivate) = 1;
    Var(self, v_changed) = 0;
    Var(self, v_changes) = 1;
    Var(self, v_activated) = 0;
    Var(self, v_sodo) = 1;
    // A new lever ignores input for its first 50 idle steps, so a player still holding down does
    // not pull it at once.
    Var(self, v_presscd) = kPressCooldown;
    Var(self, v_iDestroy) = 0;
    Var(self, v_lockPlayer) = 0;
    Var(self, v_lockTime) = 48;
    // 1 makes the lever hand over after the swing; with any other value it stays in place at
    // kLastFrame.
    Var(self, v_reverse) = 1;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    Var(self, v_timer) = 180;
    Var(self, v_timed) = 0;
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_deko, spr::beam_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(2), 1, kRed);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

// The idle flash once a second.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hebel_Alarm_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0) && Builtin(self, b_image_index).get() == CValue(0)) Var(self, v_hit) = 1;
    // An alarm fires once, so it must be set again each time. This stands outside the test so that
    // a stop or a swing does not end the cycle for good.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

// Same 12 px margin as the view test of the button. Shots must pass this and the scr_outofview
// check in TryPull.
bool InsideView(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return x > Global(gv_view_x).get() - CValue(kViewMargin) && x < Global(gv_view_xw).get() + CValue(kViewMargin) &&
           y > Global(gv_view_y).get() - CValue(kViewMargin) && y < Global(gv_view_yh).get() + CValue(kViewMargin);
}

// Only marks the pull. The swing, the flag and the hand-over follow in Step, starting in the same
// step.
void Pull(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_activated) = 1;
    if (Var(self, v_lockPlayer).get() > CValue(0)) Global(gv_cinematic) = 1;
    frame.call(fn_scr_sfx, 79);
}

// The player's and the shots' pulls of an idle, usable lever.
void TryPull(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    // The cooldown runs down only here, so it stands still while Step's conditions keep TryPull
    // from being called. Starting at 50, the first 50 calls count down and the 51st is the first
    // to look at input.
    if (Var(self, v_presscd).get() > CValue(0)) {
        Var(self, v_presscd) -= 1;
        return;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(11);
    const bool press = Global(gv_move_down).get() > CValue(0) && Global(gv_move_fire).get() == CValue(0);
    if (press && frame.call(fn_place_meeting, x, y, obj::o_player).truth()) Pull(frame, self);
    frame.line(12);
    const CValue outOfView = frame.call(fn_scr_outofview);
    // In the two ionLift rooms a shot counts only while the player's x lies strictly between 173
    // and 385. Pulling by hand is not limited this way.
    bool roomWindow = true;
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_ionLift) || room == CValue(rm::rm_stage_ionLiftMoon)) {
        const CValue px = Global(gv_playerx).get();
        roomWindow = px > CValue(173) && px < CValue(385);
    }
    frame.line(13);
    // A lever that locks the controls cannot be shot, only pulled by a player touching it.
    if (InsideView(self) && Var(self, v_lockPlayer).get() == CValue(0) &&
        frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth() && outOfView == CValue(0) && roomWindow)
        Pull(frame, self);
}

// The hand-over to the pulled lever (or the end lever).
void HandOver(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    const int32_t next = Var(self, v_iDestroy).get() > CValue(0) ? obj::o_stage_hebel_end : obj::o_stage_hebel_rev;
    const CValue made = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get(), next);
    // A lever pulled by input has its cooldown at 0 by now, so it is refilled here and the
    // successor receives the full 50 below.
    Var(self, v_presscd) = kPressCooldown;
    frame.line(31);
    if (frame.call(fn_scrInstanceExists, made).truth()) {
        const CValue unlockid = Var(self, v_unlockid).get();
        const CValue xs = Builtin(self, b_image_xscale).get();
        const CValue ys = Builtin(self, b_image_yscale).get();
        const CValue angle = Builtin(self, b_image_angle).get();
        const CValue presscd = Var(self, v_presscd).get();
        // The successor needs the same unlock id to act on the same flag, and the scale and angle
        // to sit exactly where this lever did.
        for (ZMObjectBase* it : frame.with(made)) {
            Var(it, v_unlockid) = unlockid;
            Builtin(it, b_image_xscale) = xs;
            Builtin(it, b_image_yscale) = ys;
            Builtin(it, b_image_angle) = angle;
            Var(it, v_presscd) = presscd;
        }
    }
    frame.line(32);
    // The pulled lever counts no lock time down, so a locking lever releases
    // the controls when it hands over.
    if (Var(self, v_lockPlayer).get() > CValue(0)) Global(gv_cinematic) = 0;
    frame.call(fn_instance_destroy);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hebel_Step_0, self, other);
    frame.line(1);
    // Input counts only at rest on frame 0, with the two camera values adding up to 0 and
    // v_canActivate at exactly 1.
    if (Var(self, v_activated).get() == CValue(0) && Builtin(self, b_image_index).get() == CValue(0) &&
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0) &&
        Var(self, v_canActivate).get() == CValue(1))
        TryPull(frame, self);
    frame.line(20);
    // Starts counting in the very step of the pull. With v_lockTime at 48, 48 steps count down and
    // the next one releases the controls. A lever that hands over releases them earlier, in
    // HandOver.
    if (Global(gv_cinematic).get() > CValue(0)) {
        if (Var(self, v_lockTime).get() > CValue(0))
            Var(self, v_lockTime) -= 1;
        else
            Global(gv_cinematic) = 0;
    }
    frame.line(21);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Both causes end in the same latch, so a lever moved by its flag swings, sounds and hands
    // over just like a pulled one.
    if (Var(self, v_activated).get() == CValue(1) || door_flag(unlockid) == CValue(1)) Var(self, v_changed) = 1;
    frame.line(22);
    if (Var(self, v_changed).get() > CValue(0)) {
        if (Var(self, v_sodo).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 27);
            Var(self, v_sodo) = 0;
        }
        if (Builtin(self, b_image_index).get() < CValue(kLastFrame)) {
            Builtin(self, b_image_speed) = 1;
        } else {
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_image_index) = kLastFrame;
            if (Var(self, v_changes).get() > CValue(0)) {
                // Written before HandOver, so the flag is already up when the successor is
                // created. If the flag started the swing, this repeats the same value.
                if (unlockid != CValue(0)) door_flag_set(frame, unlockid, 1);
                if (Var(self, v_reverse).get() == CValue(1)) HandOver(frame, self);
                // Closes the arrival branch for a lever that stays in place, which would otherwise
                // write its flag again every step.
                Var(self, v_changes) = 0;
            }
        }
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hebel_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(2);
    // The extra sprite appears 38 px above the lever only for an upright one with yscale 1, while
    // the player is within 180 px, and goes away once the lever is pulled.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionLift) &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(180) &&
        Builtin(self, b_image_yscale).get() == CValue(1) && Builtin(self, b_image_angle).get() == CValue(0) &&
        Var(self, v_activated).get() == CValue(0))
        frame.call(fn_draw_sprite, spr::spr_1367, 0, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(38));
}

GameEvent g_create("o_stage_hebel", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_hebel", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("o_stage_hebel", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_hebel", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
