// scr_enemy_move_jump: the jumper rises 64 pixels out of its resting place
// when the player comes near or it is hurt, hangs at the top for 180 steps
// and sinks back, 1 pixel per step, stopping at solids.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Height of a jump above the resting place, and the hang time at the top.
constexpr double kRise = 64;
constexpr double kHang = 180;

// v_jumpDo is the state: 0 rests, 1 rises and then hangs, 2 sinks. The three blocks are separate
// ifs in that order, so a new state acts in the same run: a jump that starts now also rises its
// first pixel now.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_jump, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_jumpDo).get() == CValue(0)) {
        bool go = false;
        const CValue py = Global(gv_playery).get();
        const CValue y = Builtin(self, b_y).get();
        // Measured to a point 12 pixels above the player's y and kept in the instance's own field.
        Var(self, v_disTo) = frame.call(fn_distance_to_point, Global(gv_playerx).get(), py - CValue(12));
        // Besides the range, the player must be in a band from 64 pixels above to 32 below: with y
        // = 200, py must lie between 136 and 232, both ends excluded.
        if (Var(self, v_disTo).get() <= Var(self, v_attack_range).get() && py > y - CValue(64) && py < y + CValue(32))
            go = true;
        // Being hurt needs no range. As long as hp stays below its maximum, each return to state 0
        // starts another jump.
        if (Var(self, v_hp).get() < Var(self, v_hpmax).get()) {
            go = true;
            Var(self, v_wildfire) = 1;
        }
        if (go) {
            Var(self, v_jumpDo) = 1;
            // The hang time is loaded at the start but counted only once the rise has ended.
            Var(self, v_jumpCd) = kHang;
        }
    }
    frame.line(12);
    if (Var(self, v_jumpDo).get() == CValue(1)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // v_yyy is the resting y. At 300 the rise ends at 236, or earlier under a solid, and the
        // hang is then counted down at that height.
        if (y > Var(self, v_yyy).get() - CValue(kRise) &&
            !frame.call(fn_place_meeting, x, y - CValue(1), obj::solid_ground).truth())
            Builtin(self, b_y) -= 1;
        else if (Var(self, v_jumpCd).get() > CValue(0))
            Var(self, v_jumpCd) -= 1;
        else
            Var(self, v_jumpDo) = 2;
    }
    frame.line(20);
    if (Var(self, v_jumpDo).get() == CValue(2)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // The sink ends one pixel short of v_yyy: from 236 it moves 63 steps to 299, and the next
        // run sets state 0. A solid underneath ends it sooner.
        if (y < Var(self, v_yyy).get() - CValue(1) &&
            !frame.call(fn_place_meeting, x, y + CValue(1), obj::solid_ground).truth())
            Builtin(self, b_y) += 1;
        else
            Var(self, v_jumpDo) = 0;
    }
    frame.line(26);
    // One pixel above the resting y is enough to change the sprite. Nothing in this script changes
    // it back, and v_sprite is set along with sprite_index so that the two agree.
    if (Builtin(self, b_y).get() < Var(self, v_yyy).get() && Builtin(self, b_sprite_index).get() != CValue(spr::jetbot)) {
        Var(self, v_sprite) = spr::jetbot;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_jump, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_jump) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_jump", &Script);
GameGlobalScript g_file("scr_enemy_move_jump", 10, &FileInit);

}  // namespace
