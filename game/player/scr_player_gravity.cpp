// scr_player_gravity: caps the player's fall, lets it glide with the psi shield, fires the
// jetpack and burns its fuel, lifts it in the shield-lift rooms, and publishes the aim
// flags and the low-gravity flag. Runs from the player's Step, before the motion.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Decides in each step whether the player may float and whether something lifts it, then moves y
// directly instead of changing vspeed. Two results must agree before it rises: lift, published as
// gravLow, also loosens the fall cap, and source names an active shield lift or jetpack. gravTilt
// is a countdown shared across steps that holds off the shield lift after a head contact. While
// stop is set, the aim flags and fall cap are still updated, but fuel use and lifting are skipped.
constexpr double kShieldLift = 2;

CValue Flag(bool on) { return on ? 1 : 0; }

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_gravity, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get();
    frame.line(1);
    CValue lift = 0;
    // Looks 4 px up, twice the shield's lift step, so a ceiling is noticed before a 2 px move
    // could enter it.
    const bool headContact =
        frame.call(fn_place_meeting, x, Builtin(self, b_y).get() - CValue(kShieldLift * 2), obj::solid_ground).truth();
    const CValue room = Builtin(self, b_room).get();
    const bool liftRoom = room == CValue(rm::rm_stage_ionBot) || room == CValue(rm::rm_stage_ionSchlucht) ||
                          room == CValue(rm::rm_stage_ionByup);
    bool blocker = false;
    // The existence check comes first because instance_nearest has nothing to return without a
    // blocker. The distance runs between bounding boxes, so 4 px means nearly touching.
    if (frame.call(fn_instance_exists, obj::jetpack_blocker).truth())
        blocker = frame.call(fn_distance_to_object,
                             frame.call(fn_instance_nearest, x, Builtin(self, b_y).get(), obj::jetpack_blocker)) < CValue(4);
    frame.line(10);
    if (headContact) {
        // Head contact refills the countdown in each step, so the shield lift stays off until
        // about 16 steps after the contact ends. It also drops the thrust built up so far.
        Var(self, v_gravTilt) = 16;
        if (Var(self, v_lerpForce).get() > CValue(0)) Var(self, v_lerpForce) = 0;
    }
    if (Var(self, v_gravTilt).get() > CValue(0)) Var(self, v_gravTilt) -= 1;
    frame.line(15);
    const CValue aim = Global(gv_aimDir).get();
    // Angles are in degrees with 0 to the right and 90 up. The sectors overlap, so 145 sets both
    // up and left. Down and right also accept negative angles: -90 counts like 270, and -10 like
    // 350.
    Global(gv_aimDirUp) = Flag(aim > CValue(30) && aim < CValue(150));
    Global(gv_aimDirDown) =
        Flag((aim > CValue(210) && aim <= CValue(330)) || (aim >= CValue(-150) && aim <= CValue(-30)));
    Global(gv_aimDirLeft) = Flag(aim > CValue(140) && aim < CValue(220));
    Global(gv_aimDirRight) = Flag((aim > CValue(320) && aim < CValue(400)) || (aim > CValue(-40) && aim < CValue(40)));
    frame.line(20);
    const bool shield = Global(gv_player_shield).get() > CValue(0);
    const bool jetpackReady = Global(gv_jetpack_time).get() > CValue(0) && Global(gv_jetpack).get() > CValue(0) &&
                              Global(gv_move_jump).get() > CValue(0);
    // The shield floats only a player in the air who is not rising, while the jetpack also works
    // from the ground or during a rise. A near blocker stops both.
    if ((shield && Builtin(self, b_vspeed).get() >= CValue(0) && Var(self, v_ground).get() == CValue(0) && !blocker) ||
        (!blocker && jetpackReady))
        lift = 1;
    frame.line(25);
    const bool dashing = Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() > CValue(0);
    // The later test wins: a vspeed of 6 is cut to 4 normally, to 1 with lift, and to 0 in a dash
    // with skill 73, which keeps the dash level.
    CValue cap = 4;
    if (lift == CValue(1)) cap = 1;
    if (dashing && Global(gv_skill)[73].get() > CValue(0)) cap = 0;
    if (Builtin(self, b_vspeed).get() > CValue(0))
        Builtin(self, b_vspeed) = frame.call(fn_clamp, Builtin(self, b_vspeed).get(), 0, cap);
    // Negative is upward, so a dash limits the rise to 2 px per step: -5 becomes -2.
    if (dashing && Builtin(self, b_vspeed).get() < CValue(0))
        Builtin(self, b_vspeed) = frame.call(fn_clamp, Builtin(self, b_vspeed).get(), -2, 0);
    frame.line(34);
    if (Global(gv_gravLow).get() != lift) Global(gv_gravLow) = lift;
    frame.line(36);
    if (Global(gv_stop).get() == CValue(0)) {
        CValue source = 0;
        if (frame.call(fn_place_meeting, x, Builtin(self, b_y).get() - CValue(1), obj::shield_lift_ceiling).truth()) {
            // Under a lift ceiling the countdown loses a second point per step, so 20 runs out in
            // about ten steps.
            if (Var(self, v_gravTilt).get() > CValue(0)) Var(self, v_gravTilt) -= 1;
            if (shield && Var(self, v_gravTilt).get() == CValue(0)) source = 1;
        } else if (shield && Var(self, v_gravTilt).get() == CValue(0)) {
            if (liftRoom) {
                source = 1;
            } else {
                // Outside the lift rooms and away from a lift ceiling, the countdown is refilled
                // before the shield can become a source.
                Var(self, v_gravTilt) = 20;
            }
        }
        frame.line(48);
        if (jetpackReady && Global(gv_inventory).get() == CValue(0)) {
            source = 1;
            Var(self, v_jetpackBoost) = 1;
            frame.call(fn_scr_sfx, 180);
            // Artifact 9 halves the fuel use: a jetpack_time of 1 lasts about 72 steps without it
            // and about 143 with it.
            Global(gv_jetpack_time) -= frame.call(fn_scrInvArtifactsGet, 9) > CValue(0) ? 0.007 : 0.014;
        } else {
            Var(self, v_jetpackBoost) = 0;
            // Thrust starts from 0 again the next time the jetpack fires.
            Var(self, v_lerpForce) = 0;
        }
        frame.line(57);
        if (Global(gv_gravLow).get() > CValue(0) && source == CValue(1)) {
            if (Var(self, v_ground).get() == CValue(0) && !shield) {
                // Thrust builds by 0.06 per step and stops growing once it reaches 2, after about
                // 34 steps. The shield branch below has no such build-up and moves a fixed 2 px,
                // unless the head is in contact.
                if (Var(self, v_lerpForce).get() < CValue(2)) Var(self, v_lerpForce) += 0.06;
                Builtin(self, b_y) -= Var(self, v_lerpForce).get();
            } else if (Var(self, v_ground).get() == CValue(0)) {
                if (!headContact) Builtin(self, b_y) -= kShieldLift;
            } else {
                Var(self, v_lerpForce) = 0;
            }
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_gravity, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_gravity) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_gravity", &Script);
GameGlobalScript g_file("scr_player_gravity", 10, &FileInit);

}  // namespace
