// scr_move_antistuck: once the instance has spent more than nine calls inside
// solid ground (by its contact flags), nudges it one pixel per call toward
// the first open side: left, right, down, then up. The player standing in
// objects 590 or 579 is left alone.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_antistuck, self, other, argc, args);
    frame.line(1);
    if (!(Var(self, v_blocol).get() > CValue(0))) return frame.ret();
    frame.line(2);
    Var(self, v_stuck) += 1;
    frame.line(3);
    if (!(Var(self, v_stuck).get() > CValue(9))) return frame.ret();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(4);
    if (Builtin(self, b_object_index).get() == CValue(obj::o_player) &&
        (frame.call(fn_place_meeting, x, y, obj::o_laserbarrier).truth() ||
         frame.call(fn_place_meeting, x, y, obj::antistuck_exemption).truth()))
        return frame.ret();
    frame.line(6);
    const char* move = nullptr;
    if (Var(self, v_blocol_le).get() == CValue(0)) {
        Builtin(self, b_x) = x - CValue(1);
        move = " Antistuck X-1";
    } else if (Var(self, v_blocol_ri).get() == CValue(0)) {
        frame.line(9);
        Builtin(self, b_x) = x + CValue(1);
        move = " Antistuck X+1";
    } else if (Var(self, v_blocol_do).get() < CValue(1) ||
               !frame.call(fn_place_meeting, x, y + CValue(3), obj::solid_ground).truth()) {
        frame.line(12);
        Builtin(self, b_y) = y + CValue(1);
        move = " Antistuck Y+1";
    } else if (Var(self, v_blocol_up).get() < CValue(1) ||
               !frame.call(fn_place_meeting, x, y - CValue(3), obj::solid_ground).truth()) {
        frame.line(15);
        Builtin(self, b_y) = y - CValue(1);
        move = " Antistuck Y-1";
    }
    frame.line(18);
    if (DebugLog_On()) {
        CValue text = "ZZO: No Escape Way found!";
        if (move != nullptr) {
            text = "ZZO: ";
            text += frame.call(fn_string, frame.call(fn_object_get_name, Builtin(self, b_object_index).get()));
            text += CValue(move);
        }
        frame.call(fn_scr_debugmsg, text);
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_antistuck, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_antistuck) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_antistuck", &Script);
GameGlobalScript g_file("scr_move_antistuck", 10, &FileInit);

}  // namespace
