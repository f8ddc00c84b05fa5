// scrEnemyMoveClone: the clone walks as a patrol walker, hops at its markers,
// jumps high at the jump triggers, rises out of the ground, and strikes a
// player right beside it with a contact pose, then waits before the next.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Steps between the start of one contact pose and the next.
constexpr double kStrikeWait = 180;

// Does one of three things per call: holds the contact pose, starts it, or moves. The two pose
// branches clear chooseSprite so that the sprite choice near the end cannot replace the pose.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveClone, self, other, argc, args);
    frame.line(1);
    // Counted down before the strike test, so a wait of 180 set on one call allows the next strike
    // 180 calls later.
    if (Var(self, v_customWait).get() > CValue(0)) Var(self, v_customWait) -= 1;
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const bool ground = frame.call(fn_place_meeting, x, y + CValue(2), obj::solid_ground).truth();
    const bool ceiling = frame.call(fn_place_meeting, x, y - CValue(2), obj::solid_ground).truth();
    const CValue distance =
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12));
    frame.line(5);
    bool chooseSprite = true;
    // v_sprite doubles as the state: for as long as it holds the pose, the clone stands still and
    // its contact damage is on.
    if (Var(self, v_sprite).get() == CValue(spr::clone_pose)) {
        Var(self, v_collisionDmg) = 1;
        Builtin(self, b_hspeed) = 0;
        chooseSprite = false;
    } else if (ground && distance < CValue(16) && Var(self, v_customWait).get() == CValue(0)) {
        frame.line(9);
        Var(self, v_sprite) = spr::clone_pose;
        frame.call(fn_scr_sfx, 88);
        Var(self, v_customWait) = kStrikeWait;
        chooseSprite = false;
    } else {
        frame.line(14);
        Var(self, v_collisionDmg) = 0;
        bool jumped = false;
        // Looks 2 pixels ahead in the walking direction: x 100 with v_dir -1 probes at 98.
        const CValue probeX = x + Var(self, v_dir).get() * CValue(2);
        frame.line(16);
        if (Builtin(self, b_hspeed).get() < CValue(0) &&
            frame.call(fn_place_meeting, probeX, y + CValue(1), obj::o_anker_left).truth()) {
            Builtin(self, b_vspeed) = -4;
            Builtin(self, b_hspeed) = -3;
            jumped = true;
        }
        frame.line(21);
        if (Builtin(self, b_hspeed).get() > CValue(0) &&
            frame.call(fn_place_meeting, probeX, y + CValue(1), obj::o_anker_right).truth()) {
            Builtin(self, b_vspeed) = -4;
            Builtin(self, b_hspeed) = 3;
            jumped = true;
        }
        frame.line(26);
        // Tested after the hops and whatever the direction, so where both apply the -8 replaces
        // the hop's -4 while the hop's hspeed stays.
        if (frame.call(fn_place_meeting, probeX, y + CValue(1), obj::clone_high_jump_trigger).truth() ||
            frame.call(fn_place_meeting, probeX, y + CValue(1), obj::o_stage_jumpmove).truth()) {
            Builtin(self, b_vspeed) = -8;
            frame.call(fn_scr_sfx, 81);
            jumped = true;
        }
        frame.line(31);
        // Lifts the clone one pixel per call for as long as the probe 2 pixels above it meets
        // solid ground.
        if (ceiling) {
            Builtin(self, b_y) -= 1;
            frame.call(fn_scr_debug_message, CValue("CLONE IS STUCK AN MOVING UP HERE X/Y: ") +
                                                 frame.call(fn_string, Builtin(self, b_x).get()) + CValue(" ") +
                                                 frame.call(fn_string, Builtin(self, b_y).get()));
        }
        frame.line(35);
        // Patrol walking is for a clone at rest on the floor. ground was probed before the jumps,
        // so it can still be true on the call that starts one; jumped covers that case.
        if (!jumped && ground && !ceiling && Builtin(self, b_vspeed).get() == CValue(0))
            frame.call(fn_scr_enemy_move_pong);
        frame.line(37);
        const CValue hspeed = Builtin(self, b_hspeed).get();
        const CValue xscale = Builtin(self, b_image_xscale).get();
        // Asks for a turn when the clone travels against the way its sprite faces, such as hspeed
        // 3 with xscale -1.
        if ((hspeed > CValue(0) && xscale == CValue(-1)) || (hspeed < CValue(0) && xscale == CValue(1)))
            Var(self, v_change_dir) = 1;
    }
    frame.line(40);
    if (chooseSprite) {
        // Uses the early ground probe, so a clone that jumps off the floor gets its airborne
        // sprite on a later call.
        if (!ground)
            Var(self, v_sprite) = spr::spr_1105;
        else if (frame.call(fn_abs, Builtin(self, b_hspeed).get()) < CValue(0.2))
            Var(self, v_sprite) = spr::clone_normal;
        else
            Var(self, v_sprite) = spr::clone_moving;
    }
    frame.line(47);
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveClone, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveClone) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveClone", &Script);
GameGlobalScript g_file("scrEnemyMoveClone", 10, &FileInit);

}  // namespace
