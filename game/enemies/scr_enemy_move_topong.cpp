// scr_enemy_move_topong: a horizontal bouncer that turns when a solid touches
// it from above or below where it will be two steps on.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_topong, self, other, argc, args);
    frame.line(1);
    // Probe position two steps on at the present speed: from x 100 with hspeed -1 both probes are
    // made at 98. With hspeed 0 they are made at the enemy's own x.
    const CValue ahead = Builtin(self, b_x).get() + CValue(2) * Builtin(self, b_hspeed).get();
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_place_meeting, ahead, y - CValue(1), obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, ahead, y + CValue(1), obj::solid_ground).truth())
        Var(self, v_change_dir) = 1;
    frame.line(3);
    // A contact seen during the cooldown is not lost: v_change_dir stays 1 until the turn happens,
    // so the enemy turns as soon as v_change_cd is 0.
    if (Var(self, v_change_dir).get() == CValue(1) && Var(self, v_change_cd).get() == CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        Var(self, v_dir) = Var(self, v_dir).get() == CValue(1) ? -1 : 1;
        Var(self, v_change_dir) = 0;
        // The countdown below already takes one off in this call, which leaves 29; the next turn
        // can come 30 calls from now at the earliest.
        Var(self, v_change_cd) = 30;
    }
    frame.line(9);
    // The turn test asks for exactly 0, so a value that has dropped below 0 is set back here.
    if (Var(self, v_change_cd).get() > CValue(0))
        Var(self, v_change_cd) -= 1;
    else
        Var(self, v_change_cd) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_topong, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_topong) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_topong", &Script);
GameGlobalScript g_file("scr_enemy_move_topong", 10, &FileInit);

}  // namespace
