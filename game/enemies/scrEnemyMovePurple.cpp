// scrEnemyMovePurple: the purple boss's phase machine. It waits for the
// player, picks a side, rises, fires a ring of shots, hunts the player from
// above dropping bombs, returns home and sinks back (healing on the way), or
// asks for both pillar rows at once. Every change of phase is followed by a
// pause; beside the phases run a side attack (in the middle phases) and the
// rows of fire pillars on the fixed line below the boss's home.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Calls of pause counted down after every call in which a phase runs.
constexpr double kPause = 50;
// Calls of hunting before the boss fires again or goes home.
constexpr double kHuntCalls = 533;
// Loaded into v_countUp, which Hunt counts down in spite of its name.
constexpr double kBombCooldown = 240;
// Outside hard mode the hunt stops bombing once the player has died this often.
constexpr double kMercyDeaths = 19;
// The pillar line of the arena: the inner ends of the two rows, in room pixels.
constexpr double kLeftRowX = 1084;
constexpr double kRightRowX = 1296;
// The left row stands at 1084, 1052, 1020, 988 and 956, the right one at 1296 up to 1424, leaving
// 212 px between the rows.
constexpr double kPillarGap = 32;
constexpr double kPillarBelowHome = 128 + 32;
constexpr int kPillarsPerRow = 5;

bool SideAttackPhase(const CValue& phase) {
    return phase == CValue(4) || phase == CValue(6) || phase == CValue(7) || phase == CValue(8);
}

// One attack at a time: while a side_attack object exists the function returns early, so the
// cooldown stands still too. The choice is drawn on each remaining call but used only when v_iCd
// is 0.
void SideAttack(ScriptFrame& frame, ZMObjectBase* self) {
    if (frame.call(fn_instance_exists, obj::side_attack).truth()) return;
    const CValue r = frame.call(fn_choose, 0, 1);
    if (Var(self, v_iCd).get() == CValue(0)) {
        if (r == CValue(0)) {
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0, obj::side_attack);
            // Counts down over 160 calls, so the next attack can come on the call after that.
            Var(self, v_iCd) = 160;
        } else {
            frame.call(fn_scrAttackTripple, Builtin(self, b_x).get(), Builtin(self, b_y).get());
            Var(self, v_iCd) = 120;
        }
    } else if (Var(self, v_iCd).get() > CValue(0)) {
        Var(self, v_iCd) -= 1;
    }
}

// Below half health the step shrinks from 30 to 18 degrees, for 20 shots instead of 12. The random
// start turns the ring so that its gaps vary; as irandom can return the step itself, a start of 30
// gives only 11 shots, from 30 to 330.
void Ring(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue step = Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(0.5) ? CValue(18) : CValue(30);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get() - CValue(2);
    for (CValue a = frame.call(fn_irandom, step); a < CValue(360); a = a + step) {
        const CValue shot = frame.call(fn_scr_create_depth, x, y, 200, obj::enemy_shot);
        for (ZMObjectBase* s : frame.with(shot)) {
            Builtin(s, b_direction) = a;
            Builtin(s, b_speed) = 1;
        }
    }
}

// v_phase_time starts at 0 because phases 3 and 7, the two that can follow a hunt, both reset it.
// On the call that ends the hunt, the movement and bomb code below still runs.
void Hunt(ScriptFrame& frame, ZMObjectBase* self, const CValue& px) {
    if (Var(self, v_phase_time).get() < CValue(kHuntCalls))
        Var(self, v_phase_time) += 1;
    else
        Var(self, v_phase) = frame.call(fn_choose, 3, 7);
    if (Var(self, v_countUp).get() > CValue(0)) Var(self, v_countUp) -= 1;
    // Using the boss's own y makes this a purely horizontal distance. It is measured from the edge
    // of the collision box, so it is 0 while the player is under the body.
    const CValue d = frame.call(fn_distance_to_point, px, Builtin(self, b_y).get());
    // Covers 2 % of the gap per call, so a player 100 px away draws the boss 2 px closer and it
    // slows as it nears.
    if (d > CValue(4)) Builtin(self, b_x) = frame.call(fn_lerp, Builtin(self, b_x).get(), px, 0.02);
    if (d < CValue(24) && Var(self, v_countUp).get() < CValue(1) &&
        !frame.call(fn_instance_exists, obj::o_chainbomb).truth()) {
        if (Global(gv_stats_died).get() < CValue(kMercyDeaths) || Global(gv_hardmode).get() > CValue(0))
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(32), 200,
                       obj::o_chainbomb);
        // Set even when mercy withheld the bomb, so both cases keep the same rhythm.
        Var(self, v_countUp) = kBombCooldown;
    }
}

// Runs one branch for the phase read at the start. A branch that writes another value to v_phase
// ends its phase, and Script then holds the boss for the pause before the new one runs.
void PhaseCode(ScriptFrame& frame, ZMObjectBase* self, const CValue& px, const CValue& py) {
    const CValue phase = Var(self, v_phase).get();
    if (phase == CValue(0)) {
        if (frame.call(fn_distance_to_point, px, py) < Var(self, v_attack_range).get() / CValue(2) ||
            Var(self, v_hp).get() < Var(self, v_hpmax).get())
            Var(self, v_phase) = 1;
    } else if (phase == CValue(1)) {
        const bool left = px < Builtin(self, b_x).get();
        Var(self, v_spriteNext) = left ? spr::spr_1384 : spr::spr_1504;
        // Requests the pillar row on the player's side, 1 for left and 2 for right; FirePillars
        // picks it up later in the same call.
        Var(self, v_iFire) = left ? 1 : 2;
        Var(self, v_phase) = 2;
    } else if (phase == CValue(2)) {
        // Climbs 1 px per call to 96 px above home, which takes 96 calls from the home height.
        if (Builtin(self, b_y).get() > Var(self, v_yy).get() - CValue(96))
            Builtin(self, b_y) -= 1;
        else
            Var(self, v_phase) = 3;
    } else if (phase == CValue(3)) {
        Var(self, v_phase_time) = 0;
        Var(self, v_spriteNext) = spr::spr_505;
        // v_spriteNext only asks for the sprite. The ring waits until it is really shown and past
        // frame 5, so the shots match the animation.
        if (Builtin(self, b_sprite_index).get() == CValue(spr::spr_505) &&
            Builtin(self, b_image_index).get() > CValue(5)) {
            Ring(frame, self);
            Var(self, v_phase) = 4;
        }
    } else if (phase == CValue(4)) {
        Var(self, v_phase) = 6;
    } else if (phase == CValue(6)) {
        Hunt(frame, self, px);
    } else if (phase == CValue(7)) {
        Var(self, v_phase_time) = 0;
        const CValue xx = Var(self, v_xx).get();
        // Compared as rounded pixels, since the eased x may never equal the home value exactly;
        // the last fraction is then snapped away below.
        if (frame.call(fn_round, Builtin(self, b_x).get()) != frame.call(fn_round, xx)) {
            Builtin(self, b_x) = frame.call(fn_scrLerpWox, Builtin(self, b_x).get(), xx, 0.02, 1);
        } else {
            Var(self, v_phase) = 8;
            Builtin(self, b_x) = xx;
        }
    } else if (phase == CValue(8)) {
        if (Builtin(self, b_y).get() < Var(self, v_yy).get()) {
            Builtin(self, b_y) += 1;
            // Sinking the full 96 px takes 96 calls and so returns about 9.6 hit points.
            Var(self, v_hp) += 0.1;  // no cap: the boss bar clamps its own fill
        } else {
            Global(gv_useMe) = 0;
            Var(self, v_countUp) = 0;
            Var(self, v_phase) = frame.call(fn_choose, 9, 1);
        }
    } else if (phase == CValue(9)) {
        Var(self, v_spriteNext) = spr::spr_1515;
        Var(self, v_iFire) = 3;
        // Drawing 9 again leaves the phase unchanged, so no pause follows and both rows are
        // requested again on the next call.
        Var(self, v_phase) = frame.call(fn_choose, 9, 1, 2);
    }
}

// Builds from the inner end, with outwards as the sign of the direction. The waits of 40, 56, 72,
// 88 and 104 make the row go off as a wave running away from the middle.
void PillarRow(ScriptFrame& frame, const CValue& y, double innerX, double outwards) {
    for (int k = 0; k < kPillarsPerRow; ++k) {
        const CValue pillar =
            frame.call(fn_scr_create_depth, innerX + outwards * kPillarGap * k, y, 200, obj::objAttackPillar2);
        for (ZMObjectBase* p : frame.with(pillar)) Var(p, v_iWait) = 40 + 16 * k;
    }
}

// Serves the request in v_iFire: 1 left, 2 right, 3 both. During the cooldown the request stays
// pending, and a newer one replaces it. Script skips this function during a phase pause, so the
// cooldown does not run then.
void FirePillars(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue pending = Var(self, v_iFire).get();
    if (!(pending > CValue(0))) return;
    if (Var(self, v_iFireCd).get() > CValue(0)) {
        Var(self, v_iFireCd) -= 1;
        return;
    }
    frame.call(fn_scr_debug_message, "PURPLE BOSS FIRE PILLARS!");
    const CValue y = Var(self, v_yy).get() + CValue(kPillarBelowHome);
    if (pending == CValue(1) || pending == CValue(3)) PillarRow(frame, y, kLeftRowX, -1);
    if (pending == CValue(2) || pending == CValue(3)) PillarRow(frame, y, kRightRowX, 1);
    frame.call(fn_scr_debug_message,
               CValue("TOTAL PILLARS: ") +
                   frame.call(fn_string, frame.call(fn_instance_number, obj::objAttackPillar2)));
    // Clears the request so that one demand gives one volley; the next must wait out 50 calls.
    Var(self, v_iFire) = 0;
    Var(self, v_iFireCd) = 50;
}

// v_phase is the wanted phase and v_iPhase the one in effect; while they differ, only the pause
// runs. Otherwise the side attack goes first, judged by the phase before PhaseCode can change it,
// and the pillars go last so that they see a request made in this call.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMovePurple, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    frame.line(2);
    // After a change, 50 calls count v_iWait down to 0, the 51st adopts the new phase, and the
    // 52nd is the first to run it.
    if (Var(self, v_iPhase).get() != Var(self, v_phase).get()) {
        if (Var(self, v_iWait).get() > CValue(0))
            Var(self, v_iWait) -= 1;
        else
            Var(self, v_iPhase) = Var(self, v_phase).get();
        return frame.ret();
    }
    frame.line(8);
    if (SideAttackPhase(Var(self, v_phase).get())) SideAttack(frame, self);
    frame.line(9);
    PhaseCode(frame, self, px, py);
    frame.line(10);
    // Refilled on each call that runs a phase, so the full pause is ready whenever a change comes.
    Var(self, v_iWait) = kPause;
    frame.line(11);
    FirePillars(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMovePurple, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMovePurple) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMovePurple", &Script);
GameGlobalScript g_file("scrEnemyMovePurple", 10, &FileInit);

}  // namespace
