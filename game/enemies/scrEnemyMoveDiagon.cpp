// scrEnemyMoveDiagon: the diagonal shuttle runs straight at 1 pixel per step
// from its start to its target and back, arriving within 2-pixel cells.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The instance and the point fall in the same 2-pixel cell on both axes.
bool Arrived(ScriptFrame& frame, ZMObjectBase* self, const CValue& tx, const CValue& ty) {
    return frame.call(fn_round, Builtin(self, b_x).get() / CValue(2)) == frame.call(fn_round, tx / CValue(2)) &&
           frame.call(fn_round, Builtin(self, b_y).get() / CValue(2)) == frame.call(fn_round, ty / CValue(2));
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveDiagon, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_phase).get() == CValue(1)) {
        const CValue hx = Var(self, v_xx).get();
        const CValue hy = Var(self, v_yy).get();
        if (Arrived(frame, self, hx, hy))
            Var(self, v_phase) = 0;
        else
            frame.call(fn_move_towards_point, hx, hy, 1);
    }
    frame.line(7);
    if (Var(self, v_phase).get() == CValue(0)) {
        const CValue tx = Var(self, v_waypoint_tx).get();
        const CValue ty = Var(self, v_waypoint_ty).get();
        if (Arrived(frame, self, tx, ty)) {
            Var(self, v_phase) = 1;
            return frame.ret();
        }
        frame.call(fn_move_towards_point, tx, ty, 1);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveDiagon, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveDiagon) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveDiagon", &Script);
GameGlobalScript g_file("scrEnemyMoveDiagon", 10, &FileInit);

}  // namespace
