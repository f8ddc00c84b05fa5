// scr_enemy_move_shield: the charging runner waits for a level player in
// range, picks the player's side and charges at 2 pixels per step until it
// meets terrain or hits the player; returns 1 in a step it stays idle.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Makes at most one transition per step: the first step in range sets v_charge, the second picks
// the direction, and the third is the first that can set a speed.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_shield, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Each gap borrows one of the runner's own coordinates, so it measures along a single axis.
    const CValue sideGap = frame.call(fn_distance_to_point, px, y);
    const CValue heightGap = frame.call(fn_distance_to_point, x, Global(gv_playery).get());
    CValue idle = 0;
    frame.line(3);
    if (Var(self, v_charge).get() == CValue(0)) {
        // Cleared while waiting, so that the next charge picks its side afresh instead of running
        // on with the old direction.
        Var(self, v_setdir) = 0;
        if (heightGap < CValue(16) && sideGap < Var(self, v_attack_range).get())
            Var(self, v_charge) = 1;
        else
            idle = 1;
    } else if (Var(self, v_setdir).get() == CValue(0)) {
        frame.line(9);
        // Fixed for the whole charge: a player who jumps over the runner is not followed.
        Var(self, v_dir) = x > px ? -1 : 1;
        Var(self, v_setdir) = 1;
    } else {
        frame.line(12);
        const CValue dir = Var(self, v_dir).get();
        if (!frame.call(fn_place_meeting, x + CValue(2) * dir, y + CValue(1), obj::solid_ground).truth()) {
            Builtin(self, b_hspeed) = CValue(2) * dir;
        } else {
            Builtin(self, b_hspeed) = 0;
            Var(self, v_dir) = CValue(1) - dir;
            Var(self, v_charge) = 0;
            Var(self, v_aggro) = 0;
        }
    }
    frame.line(20);
    // Contact counts only while the runner has speed. Zeroing the speed and v_charge here means
    // one contact costs the player once; through this script the next hit is at least three steps
    // away, after a new wait, pick and run.
    if (Builtin(self, b_hspeed).get() != CValue(0) && frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        frame.call(fn_scr_hpup, -4);
        Var(self, v_charge) = 0;
        Builtin(self, b_hspeed) = 0;
    }
    frame.line(25);
    // An idle step leaves the facing as it was; otherwise the scale is held within -1 to 1.
    if (idle == CValue(0)) Builtin(self, b_image_xscale) = frame.call(fn_clamp, Var(self, v_dir).get(), -1, 1);
    return frame.ret(idle);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_shield, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_shield) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_shield", &Script);
GameGlobalScript g_file("scr_enemy_move_shield", 10, &FileInit);

}  // namespace
