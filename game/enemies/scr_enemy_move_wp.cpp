// scr_enemy_move_wp: the waypoint shuttle moves 1 pixel per axis per step
// from its start to its target and back, for ever.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// One axis of a leg: a pixel towards `goal` (forward: up the axis), or, once
// the goal is reached, the end of the leg.
void Leg(ZMObjectBase* self, const BuiltinName& axis, const CValue& goal, bool forward, double legEnd) {
    const CValue pos = Builtin(self, axis).get();
    if (forward ? pos < goal : pos > goal)
        Builtin(self, axis) = pos + CValue(forward ? 1 : -1);
    else
        Var(self, v_waypoint_set) = legEnd;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_wp, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_waypoint_dir).get() == CValue(0)) {
        Var(self, v_waypoint_dir) = Builtin(self, b_x).get() > Var(self, v_waypoint_tx).get() ? -1 : 1;
        return frame.ret();
    }
    const bool down = Var(self, v_waypoint_dir).get() == CValue(1);
    frame.line(5);
    if (Var(self, v_waypoint_set).get() == CValue(0)) {
        Leg(self, b_x, Var(self, v_waypoint_tx).get(), down, 1);
        Leg(self, b_y, Var(self, v_waypoint_ty).get(), down, 1);
    }
    frame.line(9);
    if (Var(self, v_waypoint_set).get() == CValue(1)) {
        Leg(self, b_x, Var(self, v_waypoint_x).get(), !down, 0);
        Leg(self, b_y, Var(self, v_waypoint_y).get(), !down, 0);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_wp, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_wp) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_wp", &Script);
GameGlobalScript g_file("scr_enemy_move_wp", 10, &FileInit);

}  // namespace
