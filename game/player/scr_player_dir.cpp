// scr_player_dir: the player's running speed and facing, ice sliding, and the dash with
// its psi cost, duration, cooldown, release rule and the dash fields that prolong it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Unlike the helper in scr_player_collisions, this one takes room coordinates rather than offsets.
bool Meets(ScriptFrame& frame, int32_t object, const CValue& x, const CValue& y) {
    return frame.call(fn_place_meeting, x, y, object).truth();
}

// On planet 6 all ground is slippery without artifact 10, and the ice blocks aren't looked at.
// Elsewhere only two kinds of ice block directly below count, and artifact 5 cancels them, except
// in rm_stage_ionVr, where it is ignored.
bool Slippery(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue below = Builtin(self, b_y).get() + CValue(1);
    if (Var(self, v_planetId).get() == CValue(6))
        return frame.call(fn_scrInvArtifactsGet, 10) == CValue(0) && Var(self, v_ground).get() == CValue(1);
    CValue iceProof = frame.call(fn_scrInvArtifactsGet, 5);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr)) iceProof = 0;
    if (iceProof != CValue(0)) return false;
    return (frame.call(fn_instance_exists, obj::o_blockice16).truth() && Meets(frame, obj::o_blockice16, x, below)) ||
           (frame.call(fn_instance_exists, obj::second_ice_block).truth() && Meets(frame, obj::second_ice_block, x, below));
}

// A dash field keeps a dash of its direction going while the player is inside it.
void DashField(ScriptFrame& frame, ZMObjectBase* self, int32_t field, const GameVariable& timer) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The timer must already be running, so a field prolongs a dash but can't start one, and a
    // dash the other way gets nothing from it. The timer goes back to 2, about forty runs at 0.05
    // each, against twenty for a plain dash. The upward speed of 1 keeps the player from dropping.
    if (frame.call(fn_instance_exists, field).truth() && Meets(frame, field, x, y) &&
        Var(self, timer).get() > CValue(0)) {
        Var(self, timer) = 2;
        Builtin(self, b_vspeed) = -1;
        frame.call(fn_scr_sfx, 174);
        Global(gv_glitch) = 24;
        for (ZMObjectBase* near : frame.with(frame.call(fn_instance_nearest, x, y, field))) Var(near, v_dashFx) = 1;
    }
}

// The running speed is computed from the v_pmov_dir of the previous run, because the direction is
// set at the end. A key pressed from standstill therefore changes the speed one run later. The
// dash timers are likewise started after the speed is computed and counted down near the end.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_dir, self, other, argc, args);
    frame.line(1);
    Var(self, v_slidex) = 0;
    if (Slippery(frame, self)) {
        Var(self, v_slidex) = 1;
        Var(self, v_onIce) = 1;
        if (Builtin(self, b_hspeed).get() != CValue(0)) {
            // Sliding without input marks the player as being moved, and scr_player_collisions
            // then leaves out the landing sound. Coming to rest clears the mark.
            if (Var(self, v_pmov_left).get() + Var(self, v_pmov_right).get() == CValue(0)) Var(self, v_getmoved) = 1;
        } else {
            Var(self, v_getmoved) = 0;
        }
    } else {
        Var(self, v_onIce) = 0;
    }
    frame.line(12);
    const CValue dashSum = Var(self, v_dashLeft).get() + Var(self, v_dashRight).get();
    // This branch slows the player down. Climbing enters it even with left or right held, so a
    // climber gets no running speed.
    if (Var(self, v_pmov_left).get() + Var(self, v_pmov_right).get() + dashSum == CValue(0) ||
        Var(self, v_climb).get() > CValue(0)) {
        frame.line(14);
        Var(self, v_pmov_dir) = 0;
        if (!(Var(self, v_slidex).get() > CValue(0) || dashSum > CValue(0))) {
            // On normal ground the player stops at once; in the air the speed loses a tenth per
            // run, such as 2, 1.8, 1.62.
            if (Var(self, v_ground).get() > CValue(0) && Var(self, v_slidex).get() == CValue(0)) {
                Var(self, v_hsp) = 0;
            } else {
                Var(self, v_hsp) = frame.call(fn_lerp, Var(self, v_hsp).get(), 0, 0.1);
            }
        } else if (Var(self, v_hsp).get() != CValue(0)) {
            const CValue hsp = Var(self, v_hsp).get();
            // Ice takes off only 1 percent per run. That never quite reaches zero, so speeds
            // between -0.2 and 0.2 are set to 0 to end the slide.
            if (hsp > CValue(-0.2) && hsp < CValue(0.2)) {
                Var(self, v_hsp) = 0;
            } else {
                Var(self, v_hsp) = frame.call(fn_lerp, hsp, 0, 0.01);
            }
        }
    } else {
        frame.line(30);
        CValue dashing = 0;
        // The sign turns the running timers into a plain 0 or 1, and water leaves it at 0, so a
        // dash gives no extra speed there.
        if (Var(self, v_inwater).get() == CValue(0)) dashing = frame.call(fn_sign, dashSum);
        // The cases below overwrite each other and the last match wins: 2 is normal, 0.6 slowed, 0
        // while up is used on something usable. The moon replaces them all with 1.2, or 2 if the
        // artifact call returns 1.
        CValue run = 2;
        if (Global(gv_player_dash).get() == CValue(0) && Var(self, v_slowDown).get() > CValue(0)) run = 0.6;
        if (Var(self, v_pmov_up).get() > CValue(0) &&
            Global(gv_player_usable).get() + Global(gv_terminal).get() > CValue(0))
            run = 0;
        if (Global(gv_iMoon).get() > CValue(0)) run = CValue(1.2) + CValue(0.8) * frame.call(fn_scrInvArtifactsGet, 10);
        // A dash adds 3 less the desert wind: 2 + 3 = 5 in still air, 4 with a wind of 1.
        const CValue bonus = CValue(3) - Var(self, v_desertwind).get();
        CValue target = (run + dashing * bonus) * Var(self, v_pmov_dir).get();
        // Pushing overrides running and dashing alike with a speed of 1.
        if (Global(gv_pushnow).get() > CValue(0)) target = Var(self, v_pmov_dir).get();
        frame.line(41);
        if (Var(self, v_slidex).get() > CValue(0)) {
            // On ice the speed closes only 2 percent of the gap per run, so starting towards 2
            // gives 0.04 first and turning round takes long.
            if (Var(self, v_hsp).get() != target)
                Var(self, v_hsp) = frame.call(fn_lerp, Var(self, v_hsp).get(), target, 0.02);
        } else {
            // The wall probe leads by the held direction plus two steps: at x 100, holding right
            // with hspeed 2, it tests x 105.
            const CValue probeX = Builtin(self, b_x).get() + Global(gv_move_right).get() - Global(gv_move_left).get() +
                                  Builtin(self, b_hspeed).get() * CValue(2);
            const CValue y = Builtin(self, b_y).get();
            // This block is tested before the solid ground and gives the full target speed at
            // once. For other solids ahead the speed is left unchanged.
            if (Meets(frame, obj::o_block_16162, probeX, y)) {
                Var(self, v_hsp) = target;
            } else if (Var(self, v_hsp).get() != target && !Meets(frame, obj::solid_ground, probeX, y)) {
                Var(self, v_hsp) = frame.call(fn_scrLerpWox, Var(self, v_hsp).get(), target, 0.2, 0.1);
            }
        }
        frame.line(53);
        // irandom(20) returns 0 to 20, and only 20 passes the test, so the sound comes in about
        // one of 21 dashing runs on the ground.
        const CValue noise = frame.call(fn_irandom, 20);
        if (dashing != CValue(0) && Var(self, v_hsp).get() != CValue(0) && Var(self, v_ground).get() > CValue(0) &&
            noise > CValue(19))
            frame.call(fn_scr_sfx, 117);
    }
    frame.line(57);
    // The last direction other than zero is kept, so a player standing still has a facing for the
    // sprite and for a dash.
    if (Var(self, v_pmov_dir).get() != CValue(0)) Global(gv_leg_dir) = Var(self, v_pmov_dir).get();
    frame.line(58);
    // The look inputs beat the walking direction, which allows walking one way while looking the
    // other. If both sides are held, the test for right comes later and wins.
    if (Var(self, v_pmov_lookleft).get() > CValue(0) ||
        (Var(self, v_pmov_lookright).get() == CValue(0) && Var(self, v_pmov_left).get() > CValue(0)))
        Global(gv_look_dir) = -1;
    if (Var(self, v_pmov_lookright).get() > CValue(0) ||
        (Var(self, v_pmov_lookleft).get() == CValue(0) && Var(self, v_pmov_right).get() > CValue(0)))
        Global(gv_look_dir) = 1;
    frame.line(64);
    // A new dash needs the key to have been released since the last one, no running timer, a
    // finished cooldown and no hold on a ladder. The fading grace in v_climbing blocks it as well.
    if (Var(self, v_pmov_sprint).get() > CValue(0) &&
        Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() == CValue(0) &&
        Var(self, v_dashReset).get() == CValue(0) && Var(self, v_climbing).get() == CValue(0) &&
        Var(self, v_dashRelease).get() == CValue(1) && Global(gv_dashTalk).get() == CValue(0) &&
        Global(gv_edit).get() == CValue(0)) {
        // The psi must be above the cost; an exact match is refused with a sound.
        if (Global(gv_player_psi).get() > Var(self, v_dashCosts).get()) {
            if (Global(gv_leg_dir).get() > CValue(0)) {
                frame.call(fn_scr_psimod, -Var(self, v_dashCosts).get());
                Var(self, v_dashRight) = 1;
                Var(self, v_dashLeft) = 0;
                frame.call(fn_scr_sfx, 153);
            }
            if (Global(gv_leg_dir).get() < CValue(0)) {
                frame.call(fn_scr_psimod, -Var(self, v_dashCosts).get());
                Var(self, v_dashLeft) = 1;
                Var(self, v_dashRight) = 0;
                frame.call(fn_scr_sfx, 153);
            }
            Var(self, v_dashRelease) = 0;
            // The cooldown of 30 starts to count only when both dash timers are back at 0, so the
            // wait follows the dash instead of overlapping it.
            Var(self, v_dashReset) = 30;
        } else {
            frame.call(fn_scr_sfx, 11);
        }
    }
    frame.line(84);
    if (Var(self, v_pmov_sprint).get() == CValue(0)) Var(self, v_dashRelease) = 1;
    frame.line(85);
    // The public flag can be 0 while a timer still runs, for example when the player catches a
    // ladder or reaches something usable during a dash.
    Global(gv_player_dash) = Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() > CValue(0) &&
                                    Var(self, v_climb).get() == CValue(0) &&
                                    Global(gv_player_usable).get() == CValue(0) && Global(gv_edit).get() == CValue(0) &&
                                    Global(gv_dashTalk).get() == CValue(0)
                                ? 1
                                : 0;
    frame.line(90);
    // The fields act before the countdown, so a timer refreshed to 2 leaves this run at 1.95.
    DashField(frame, self, obj::dash_field_left, v_dashLeft);
    DashField(frame, self, obj::dash_field_right, v_dashRight);
    frame.line(92);
    // A dash starts at 1 and lasts about twenty runs. Repeated subtraction can end slightly below
    // zero, so the other branch sets an exact 0, which the equality tests on the sum rely on.
    for (const GameVariable* timer : {&v_dashLeft, &v_dashRight}) {
        if (Var(self, *timer).get() > CValue(0)) {
            Var(self, *timer) -= 0.05;
        } else {
            Var(self, *timer) = 0;
        }
    }
    if (Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() == CValue(0) &&
        Var(self, v_dashReset).get() > CValue(0))
        Var(self, v_dashReset) -= 1;
    frame.line(100);
    // A running dash sets the direction even with no key held. Right is tested last and wins over
    // left.
    if (Var(self, v_pmov_left).get() == CValue(1) || Var(self, v_dashLeft).get() > CValue(0)) Var(self, v_pmov_dir) = -1;
    if (Var(self, v_pmov_right).get() == CValue(1) || Var(self, v_dashRight).get() > CValue(0)) Var(self, v_pmov_dir) = 1;
    frame.line(102);
    Builtin(self, b_image_xscale) = Global(gv_leg_dir).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_dir, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_dir) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_dir", &Script);
GameGlobalScript g_file("scr_player_dir", 10, &FileInit);

}  // namespace
