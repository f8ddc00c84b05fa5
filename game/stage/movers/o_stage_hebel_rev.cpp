// o_stage_hebel_rev: a pulled lever. Holding down on it for more than ten
// steps, or shooting it, pulls it back: it clears its unlock flag, swings up
// and gives way to an upright lever. A flag cleared elsewhere swings it up by
// itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Runs the lever's way back up as a chain of latches kept in instance variables. Step lets TryPull
// listen while the lever rests on frame 0, turns a pull or a cleared flag into v_changed, and from
// then on plays the swing up to frame 5. HandOver then puts an o_stage_hebel in its place and
// removes this one. The stages follow in that order within one Step, so a pull starts the swing in
// the same step.
constexpr double kLastFrame = 5;
constexpr int32_t kAqua = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hebel_rev_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_changed) = 0;
    Var(self, v_changes) = 1;
    Var(self, v_activated) = 0;
    // TryPull counts this down before it takes any input, so a new lever ignores the first 50
    // steps in which it could be pulled.
    Var(self, v_presscd) = 50;
    Var(self, v_sodo) = 1;
    Var(self, v_downact) = 0;
    Var(self, v_timer) = 180;
    Var(self, v_timed) = 0;
    Var(self, v_wait) = 50;
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_deko, spr::beam_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(2), 1, kAqua);
}

void TryPull(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    // The early return also keeps v_downact from counting. With down held from the start, steps 1
    // to 50 use up the wait, step 51 counts 1 and step 61 reaches 11, which is the pull.
    if (Var(self, v_presscd).get() > CValue(0)) {
        Var(self, v_presscd) -= 1;
        return;
    }
    frame.line(11);
    if (Global(gv_move_down).get() > CValue(0))
        Var(self, v_downact) += 1;
    else
        Var(self, v_downact) = 0;
    // Releasing down resets the count, so the steps must be consecutive. The count does not ask
    // where the player is: one who already holds down long enough pulls the lever on touching it.
    const bool press = Var(self, v_downact).get() > CValue(10);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(12);
    if (press && frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        Var(self, v_activated) = 1;
        frame.call(fn_scr_sfx, 79);
    }
    frame.line(13);
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        Var(self, v_activated) = 1;
        frame.call(fn_scr_sfx, 79);
    }
}

// Runs once the swing has reached its last frame. The new lever gets this one's unlock id, scale
// and angle, so it governs the same flag and looks the same way.
void HandOver(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(30);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0)) door_flag_set(frame, unlockid, 0);
    const CValue made = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get(), obj::o_stage_hebel);
    frame.line(31);
    if (frame.call(fn_scrInstanceExists, made).truth()) {
        const CValue xs = Builtin(self, b_image_xscale).get();
        const CValue ys = Builtin(self, b_image_yscale).get();
        const CValue angle = Builtin(self, b_image_angle).get();
        for (ZMObjectBase* it : frame.with(made)) {
            Var(it, v_unlockid) = unlockid;
            Builtin(it, b_image_xscale) = xs;
            Builtin(it, b_image_yscale) = ys;
            Builtin(it, b_image_angle) = angle;
        }
    }
    frame.line(32);
    frame.call(fn_instance_destroy);
    // Closes the test in Step that leads here, so a second lever cannot be made.
    Var(self, v_changes) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hebel_rev_Step_0, self, other);
    frame.line(1);
    // A flag cleared elsewhere leaves v_activated at 0, so the frame test is what shuts out input
    // once that swing has moved off frame 0.
    if (Var(self, v_activated).get() == CValue(0) && Builtin(self, b_image_index).get() == CValue(0) &&
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0))
        TryPull(frame, self);
    frame.line(20);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (Var(self, v_activated).get() == CValue(1) || door_flag(unlockid) == CValue(0)) {
        door_flag_set(frame, unlockid, 0);
        // Stays set for the rest of the lever's life, so the swing goes on whatever the flag does
        // next.
        Var(self, v_changed) = 1;
    }
    frame.line(21);
    if (Var(self, v_changed).get() > CValue(0)) {
        if (Var(self, v_sodo).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 27);
            Var(self, v_sodo) = 0;
        }
        if (Builtin(self, b_image_index).get() < CValue(kLastFrame)) {
            Builtin(self, b_image_speed) = 1;
        } else {
            Builtin(self, b_image_speed) = 0;
            // Pins the frame to 5 in case the animation has run past it.
            Builtin(self, b_image_index) = kLastFrame;
            if (Var(self, v_changes).get() > CValue(0)) HandOver(frame, self);
        }
    }
}

GameEvent g_create("o_stage_hebel_rev", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_hebel_rev", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
