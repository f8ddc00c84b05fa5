// scr_enemy_move_kamika: the kamikaze sleeps until the player comes near or
// it is provoked, wakes with a sound, runs at the player with growing speed
// and blows itself up on contact or when stuck in terrain.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// v_phase says whether it has been woken, and v_sprite which part of the waking or running it is
// in. Those pick one of three branches, after which the sprite is shown and the wall, terrain and
// player tests run for all of them.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_kamika, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Each call shares one coordinate with the enemy: the first gives the vertical gap, which must
    // be under 32, the second the horizontal gap, compared with the attack range.
    const bool inRange = frame.call(fn_distance_to_point, x, py) < CValue(32) &&
                         frame.call(fn_distance_to_point, px, y) < Var(self, v_attack_range).get();
    // Either aggression or range is enough. Nothing in this script sets the phase back to 0, so
    // the enemy stays awake when the player leaves.
    if (Var(self, v_aggro).get() + CValue(inRange ? 1 : 0) > CValue(0)) Var(self, v_phase) = 1;
    frame.line(4);
    if (Var(self, v_phase).get() == CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        // The sleeping sprite is pinned to its first frame, while any other sprite plays on.
        if (Var(self, v_sprite).get() != CValue(spr::kamikaze_asleep))
            Builtin(self, b_image_speed) = 1;
        else
            Builtin(self, b_image_index) = 0;
        if (Var(self, v_sprite).get() == CValue(spr::kamikaze_running)) Var(self, v_sprite) = spr::kamikaze_falling_asleep;
    } else if (Var(self, v_sprite).get() == CValue(spr::kamikaze_running)) {
        frame.line(11);
        // Facing changes at once but speed by only 0.1 per step: about 20 steps from rest to 2,
        // and about 40 to go from 2 to -2. When both x are equal, neither changes.
        if (px > x) {
            Var(self, v_dir) = 1;
            if (Builtin(self, b_hspeed).get() < CValue(2)) Builtin(self, b_hspeed) += 0.1;
        }
        if (px < x) {
            Var(self, v_dir) = -1;
            if (Builtin(self, b_hspeed).get() > CValue(-2)) Builtin(self, b_hspeed) -= 0.1;
        }
        frame.call(fn_scr_sfx, 89);
        frame.call(fn_scr_sfx, 90);
        frame.call(fn_scr_debugmsg, "KAMIKA PHASE 1.1");
    } else {
        frame.line(22);
        frame.call(fn_scr_debugmsg, "KAMIKA PHASE 1.2");
        // Awake but not yet on the running sprite, so it stands still while its animation plays.
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_image_speed) = 1;
        // Moving on to phase 2 keeps a later run from repeating the sound, unless the test at the
        // top has put the phase back to 1.
        if (Var(self, v_phase).get() == CValue(1)) {
            frame.call(fn_scr_sfx, 91);
            Var(self, v_phase) = 2;
        }
    }
    frame.line(30);
    // Comes after the branches so that a sprite chosen above shows in the same step.
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    frame.line(31);
    // A wall ahead turns the runner round; its speed is left as it is.
    if (frame.call(fn_place_meeting, x + Builtin(self, b_hspeed).get(), y - CValue(1), obj::solid_ground).truth())
        Var(self, v_dir) = -Var(self, v_dir).get();
    frame.line(33);
    // A solid met only 2 pixels above its own position means it is stuck in terrain, and this
    // alone sets off the explosion.
    bool explode = frame.call(fn_place_meeting, x, y - CValue(2), obj::solid_ground).truth();
    frame.line(34);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        // The amount depends on hard mode: -120 when it is 0 and -220 when it is 1.
        frame.call(fn_scr_psimod, -(CValue(120) + CValue(100) * Global(gv_hardmode).get()));
        frame.call(fn_scr_hpup, -10);
        frame.call(fn_scr_create_depth, x, y, -400, obj::o_attack_circle);
        explode = true;
    }
    frame.line(40);
    if (explode) {
        Var(self, v_dropcoin) = 0;
        Var(self, v_dropChance) = 0;
        frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion_dmg_quiet);
        // The two side blasts sit 24 pixels left and right of the middle one, each raised by its
        // own random 0 to 32 pixels.
        frame.call(fn_scr_create_depth, x - CValue(24), y - frame.call(fn_irandom, 32), -400,
                   obj::o_fx_explosion_dmg_quiet);
        frame.call(fn_scr_create_depth, x + CValue(24), y - frame.call(fn_irandom, 32), -400,
                   obj::o_fx_explosion_dmg_quiet);
        // Only a flag is raised here; this script does not destroy the instance itself.
        Var(self, v_iDestroy) = 1;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_kamika, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_kamika) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_kamika", &Script);
GameGlobalScript g_file("scr_enemy_move_kamika", 10, &FileInit);

}  // namespace
