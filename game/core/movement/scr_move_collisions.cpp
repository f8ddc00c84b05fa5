// scr_move_collisions: refreshes the solid contact flags (inside the ground,
// and one pixel up, down, left and right of the instance) every
// blocol_cd_init + 1 calls; in between the flags keep their values.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_collisions, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_blocol_cd).get() > CValue(0)) {
        frame.line(2);
        Var(self, v_blocol_cd) -= 1;
        return frame.ret();
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(5);
    Var(self, v_blocol) = frame.call(fn_place_meeting, x, y, obj::solid_ground);
    frame.line(6);
    Var(self, v_blocol_up) = frame.call(fn_place_meeting, x, y - CValue(1), obj::solid_ground);
    frame.line(7);
    Var(self, v_blocol_do) = frame.call(fn_place_meeting, x, y + CValue(1), obj::solid_ground);
    frame.line(8);
    Var(self, v_blocol_le) = frame.call(fn_place_meeting, x - CValue(1), y, obj::solid_ground);
    frame.line(9);
    Var(self, v_blocol_ri) = frame.call(fn_place_meeting, x + CValue(1), y, obj::solid_ground);
    frame.line(10);
    Var(self, v_blocol_cd) = Var(self, v_blocol_cd_init).get();
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_collisions, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_collisions) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_collisions", &Script);
GameGlobalScript g_file("scr_move_collisions", 10, &FileInit);

}  // namespace
