// scr_player_weapon_mbstep(): one step of the melee weapon's (self) swing: the
// first step pays the psi cost and creates the hit box; every step keeps the
// hit box on the weapon, shows the swing frame and plays the contact sounds;
// the thirteenth ends the swing with a 12-step cool-down.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Runs the swing as a small state machine held in the weapon's own variables. Past the checks that
// remove or idle the weapon, v_eima lets the opening work through once and v_animation counts the
// steps up to v_animend. The step that finds the count finished sets these variables back for the
// next swing.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_weapon_mbstep, self, other, argc, args);
    auto skill = [&](int n) { return frame.call(fn_scr_skill_active, n) == CValue(1); };
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    auto touching = [&] {
        return frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
               frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth();
    };
    frame.line(1);
    if (!(Global(gv_player_exists).get() > CValue(0)) || !(Global(gv_player_move).get() > CValue(0))) {
        // instance_destroy does not stop the running code, so the return keeps the rest of the
        // step from acting on a removed weapon.
        frame.call(fn_instance_destroy);
        return frame.ret();
    }
    frame.line(5);
    if (Var(self, v_fire).get() != CValue(1)) {
        Global(gv_player_fire) = 0;
        Builtin(self, b_image_index) = 0;
        Builtin(self, b_image_speed) = 0;
        return frame.ret();
    }
    frame.line(11);
    if (Var(self, v_eima).get() > CValue(0)) {
        // The reductions add up: 40 with none of the skills, 24 with 79 and 73, 20 with all three.
        const CValue cost = CValue(40) - CValue(skill(79) ? 10 : 0) - CValue(skill(73) ? 6 : 0) -
                            CValue(skill(69) ? 4 : 0);
        // Too little psi does not refuse the swing: at cost 40, a psi of 30 drops to 0 and the hit
        // box is still made.
        if (Global(gv_player_psi).get() >= cost) {
            Global(gv_player_psi) -= cost;
        } else {
            Global(gv_player_psi) = 0;
        }
        frame.line(18);
        Var(self, v_owmc) = frame.call(fn_scr_create_depth, x, y, 0, obj::o_weapon_melee_col);
        if (ZMObjectBase* box = Instance_Find(Var(self, v_owmc).get().toInt())) {
            Builtin(box, b_image_xscale) = Builtin(self, b_image_xscale).get();
            Builtin(box, b_image_yscale) = Builtin(self, b_image_yscale).get();
            Builtin(box, b_image_angle) = Builtin(self, b_image_angle).get();
        }
        Var(self, v_eima) = 0;
    }
    frame.line(25);
    if (touching()) frame.call(fn_scr_sfx, 16);
    frame.line(27);
    const CValue box = Var(self, v_owmc).get();
    if (frame.call(fn_scrInstanceExists, box).truth() && box > CValue(0)) {
        if (ZMObjectBase* hitBox = Instance_Find(box.toInt())) {
            Builtin(hitBox, b_x) = x;
            Builtin(hitBox, b_y) = y;
        }
    }
    frame.line(30);
    Global(gv_player_fire) = 1;
    Builtin(self, b_image_index) = frame.call(fn_round, Var(self, v_animation).get());
    frame.line(32);
    // With v_animend at 12, twelve steps raise the count from 0 to 12 and the thirteenth takes the
    // other branch.
    if (Var(self, v_animation).get() < Var(self, v_animend).get()) {
        Var(self, v_animation) += 1;
        if (Var(self, v_playSound).get() == CValue(1)) {
            frame.call(fn_scr_sfx, 112);
            Var(self, v_playSound) = 0;
        }
    } else {
        frame.line(39);
        Var(self, v_animation) = 0;
        Var(self, v_firecd) = 12;
        // The next step then takes the idle branch near the top, which is where gv_player_fire
        // goes back to 0, one step after the swing ends.
        Var(self, v_fire) = 0;
        Var(self, v_playSound) = 1;
        Var(self, v_eima) = 1;
    }
    frame.line(45);
    // The count falls only on steps that get this far, so it pauses between swings. Once set to
    // 40, it takes 40 swing steps to reach 0, and the step after that may sound again.
    if (Var(self, v_soundCd).get() > CValue(0)) {
        Var(self, v_soundCd) -= 1;
    } else if (touching()) {
        frame.call(fn_scr_sfx, 16);
        Var(self, v_soundCd) = 40;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_weapon_mbstep, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_weapon_mbstep) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_weapon_mbstep", &Script);
GameGlobalScript g_file("scr_player_weapon_mbstep", 10, &FileInit);

}  // namespace
