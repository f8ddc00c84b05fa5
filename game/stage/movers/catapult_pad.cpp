// The catapult pads' shared events: fixed pads, the moving pair's track and
// the hand-over between its on and off states.
#include "game/builtin_names.h"
#include "game/stage/movers/catapult_pad.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Runs two kinds of catapult pad: fixed ones that launch the player, and pairs that travel along a
// track and swap between two states. Each kind has its own create function, which must run before
// the others because they read the variables it sets. A swap does not change the pad itself: it
// creates the counterpart object, copies the track and timer state across, and destroys the old
// pad.
constexpr int32_t kCyan = 16776960;
constexpr double kStrength = 7;

}  // namespace

void catapult_fixed_create(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    Var(self, v_kill) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kCyan);
    Var(self, v_bottom) = 0;
    Var(self, v_holdup) = 0;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void catapult_fixed_step(ScriptFrame& frame, ZMObjectBase* self, bool fallingOnly) {
    frame.line(10);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(11);
    // Gravity comes before the player test, so contact is judged at the pad's new position.
    if (Var(self, v_bottom).get() == CValue(0)) frame.call(fn_scr_move_gravity);
    frame.line(12);
    // A falling-only pad tests the overlap itself and passes 1 as the last argument. Otherwise the
    // catapult call is made without a contact test here, and a nonzero v_holdup holds it back
    // until gv_move_up is above 0.
    if (fallingOnly) {
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
            frame.call(fn_scr_player_remote_catapult, kStrength, 0, 1);
    } else if (Var(self, v_holdup).get() == CValue(0) || Global(gv_move_up).get() > CValue(0)) {
        frame.call(fn_scr_player_remote_catapult, kStrength, 0, 0);
    }
    frame.line(13);
    frame.call(fn_scrScanStep);
}

void catapult_draw(ScriptFrame& frame) {
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

void catapult_pair_create(ScriptFrame& frame, ZMObjectBase* self, int32_t colour, double moveDist) {
    frame.line(1);
    Var(self, v_kill) = 0;
    Builtin(self, b_image_speed) = 1;
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, colour);
    frame.line(2);
    Var(self, v_moveIt) = 1;
    Var(self, v_moveSide) = 0;
    Var(self, v_moveDist) = moveDist;
    Var(self, v_moveDir) = 1;
    // In hard mode the pad turns at the track's ends without a pause; otherwise it waits 60 steps.
    Var(self, v_moveCd_init) = Global(gv_hardmode).get() > CValue(0) ? 0 : 60;
    Var(self, v_moveCd) = 0;
    // The home end of the track, which v_moveDist is measured from.
    Var(self, v_xx) = Builtin(self, b_x).get();
    frame.line(3);
    Var(self, v_unlockid) = 0;
    Var(self, v_lockid) = 0;
    Var(self, v_onOff) = 0;
    Var(self, v_onOffTimer) = 120;
    // Keeps the full period, since v_onOffTimer itself counts down. A pad with another period
    // needs both values changed.
    Var(self, v_onOffTime) = Var(self, v_onOffTimer).get();
    Var(self, v_iSwap) = 0;
}

// Moves one pixel per call. With home 100, distance 48 and direction 1 the far end is 148; the
// call that finds the pad there does not move it, but flips v_moveSide and starts the pause.
void catapult_track_move(ZMObjectBase* self) {
    if (Var(self, v_moveCd).get() > CValue(0)) {
        Var(self, v_moveCd) -= 1;
        return;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue home = Var(self, v_xx).get();
    const CValue dist = Var(self, v_moveDist).get();
    const bool outbound = Var(self, v_moveSide).get() == CValue(0);
    // +1 for a track that runs out to the right, -1 to the left.
    const double dir = Var(self, v_moveDir).get() == CValue(1) ? 1 : -1;
    const CValue far = home + CValue(dir) * dist;
    const bool short_of = outbound ? (dir > 0 ? x < far : x > far) : (dir > 0 ? x > home : x < home);
    if (short_of) {
        Builtin(self, b_x) = x + CValue(outbound ? dir : -dir);
    } else {
        Var(self, v_moveCd) = Var(self, v_moveCd_init).get();
        Var(self, v_moveSide) = outbound ? 1 : 0;
    }
}

// Returns true once this pad has been replaced and destroyed, false while it stays. The timer, a
// cleared lock flag or a set unlock flag can each cause the swap.
bool catapult_state_change(ScriptFrame& frame, ZMObjectBase* self, int32_t other, bool camera) {
    const CValue unlockid = Var(self, v_unlockid).get();
    const CValue lockid = Var(self, v_lockid).get();
    frame.line(30);
    if (!(Var(self, v_onOff).get() > CValue(0) || unlockid > CValue(0) || lockid > CValue(0))) return false;
    if (Var(self, v_onOff).get() > CValue(0)) {
        // A timer of 120 counts down for 120 calls, and the next one swaps.
        if (Var(self, v_onOffTimer).get() > CValue(0))
            Var(self, v_onOffTimer) -= 1;
        else
            Var(self, v_iSwap) = 1;
    }
    frame.line(31);
    if (lockid > CValue(0) && door_flag(lockid) == CValue(0)) Var(self, v_iSwap) = 1;
    if (unlockid > CValue(0) && door_flag(unlockid) > CValue(0)) Var(self, v_iSwap) = 1;
    if (!(Var(self, v_iSwap).get() > CValue(0))) return false;
    frame.line(32);
    const CValue made = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   Builtin(self, b_depth).get(), other);
    if (frame.call(fn_instance_exists, made).truth()) {
        const CValue xs = Builtin(self, b_image_xscale).get();
        // v_xx has to be copied, because catapult_pair_create takes the x at creation as home, and
        // that can be anywhere along the track. v_iSwap is left out, as carrying it over would
        // swap the new pad straight back.
        const NameSlot* copied[] = {&v_moveDir, &v_moveDist, &v_moveSide,   &v_moveCd,    &v_moveCd_init,
                                    &v_moveIt,  &v_onOff,    &v_onOffTimer, &v_onOffTime, &v_xx};
        constexpr size_t kCopied = sizeof(copied) / sizeof(copied[0]);
        CValue values[kCopied];
        for (size_t i = 0; i < kCopied; ++i) values[i] = Var(self, *copied[i]).get();
        // A state its timer ended hands the next one a whole period; a switch
        // hands over the time left.
        const bool timedOut = Var(self, v_onOff).get() > CValue(0) && !(Var(self, v_onOffTimer).get() > CValue(0));
        for (ZMObjectBase* it : frame.with(made)) {
            Builtin(it, b_image_xscale) = xs;
            for (size_t i = 0; i < kCopied; ++i) Var(it, *copied[i]) = values[i];
            if (timedOut) Var(it, v_onOffTimer) = Var(self, v_onOffTime).get();
            // The ids change places so the swap can be undone: a pad with unlockid 5 goes when
            // flag 5 is set, and its counterpart, now with lockid 5, goes when flag 5 is clear.
            Var(it, v_lockid) = unlockid;
            Var(it, v_unlockid) = lockid;
        }
    }
    frame.line(33);
    if (camera && Var(self, v_noCam).get() == CValue(0)) frame.call(fn_scr_camove);
    // The light belongs to the old pad and its handle is not among the copied values; the
    // counterpart uses its own.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_instance_destroy);
    return true;
}
