// scr_move_dist: one step of a horizontal moving platform: it runs at one
// pixel per step along a leg of mo_dist_max pixels, rests room_speed + 1
// steps at each end and turns. With noplatform set it halts while the player
// touches it from the player's side.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_dist, self, other, argc, args);
    frame.line(1);
    const CValue distance = Var(self, v_mo_dist).get();
    const CValue length = Var(self, v_mo_dist_max).get();
    if (distance < length && distance > -length) {
        frame.line(2);
        bool move = true;
        frame.line(3);
        if (Var(self, v_noplatform).get() == CValue(1)) {
            const CValue x = Builtin(self, b_x).get();
            const CValue side = x > Global(gv_playerx).get() ? -1 : 1;
            frame.line(5);
            if (frame.call(fn_place_meeting, x + CValue(3) * side, Builtin(self, b_y).get(), obj::o_player).truth())
                move = false;
        }
        frame.line(7);
        if (move) {
            if (Builtin(self, b_hspeed).get() != Var(self, v_hdir).get()) Builtin(self, b_hspeed) = Var(self, v_hdir).get();
            frame.line(9);
            Var(self, v_mo_dist) += Builtin(self, b_hspeed).get();
        } else {
            frame.line(11);
            Builtin(self, b_hspeed) = 0;
        }
    } else {
        frame.line(14);
        Builtin(self, b_hspeed) = 0;
        frame.line(15);
        if (Var(self, v_updowa).get() > CValue(0)) {
            Var(self, v_updowa) -= 1;
        } else {
            frame.line(18);
            Var(self, v_hdir) = Var(self, v_hdir).get() != CValue(1) ? 1 : -1;
            Var(self, v_mo_dist) = 0;
            Var(self, v_updowa) = Builtin(self, b_room_speed).get();
        }
    }
    frame.line(23);
    Var(self, v_dir) = Var(self, v_hdir).get();
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_dist, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_dist) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_dist", &Script);
GameGlobalScript g_file("scr_move_dist", 10, &FileInit);

}  // namespace
