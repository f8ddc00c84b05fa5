// scr_enemy_move_path: the path follower starts its path once, keeps the path
// speed it last saw, and faces the way it moves.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_path, self, other, argc, args);
    frame.line(1);
    // A speed of 0 is replaced by the remembered one, so a halted follower starts again; any other
    // speed becomes the one to remember.
    if (Builtin(self, b_path_speed).get() == CValue(0))
        Builtin(self, b_path_speed) = Var(self, v_pathspeed).get();
    else
        Var(self, v_pathspeed) = Builtin(self, b_path_speed).get();
    frame.line(5);
    const CValue x = Builtin(self, b_x).get();
    // v_xx holds x from the end of the previous run. If x has not changed, as on a vertical
    // stretch, the facing is kept.
    if (x < Var(self, v_xx).get())
        Builtin(self, b_image_xscale) = -1;
    else if (x > Var(self, v_xx).get())
        Builtin(self, b_image_xscale) = 1;
    frame.line(9);
    // Both fields guard the start: v_impulse asks for it, and v_path_run, which this script never
    // clears, blocks a second one.
    if (Var(self, v_impulse).get() > CValue(0) && Var(self, v_path_run).get() == CValue(0)) {
        // Argument 0 is the path and argument 2 the action at its end. The final 0 makes the path
        // relative, so it begins at the follower's current position.
        frame.call(fn_path_start, frame.arg(0), 1, frame.arg(2), 0);
        Var(self, v_impulse) = 0;
        Var(self, v_path_run) = 1;
    }
    frame.line(14);
    // Must stay after the facing test, which would otherwise compare x with itself.
    Var(self, v_xx) = Builtin(self, b_x).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_path, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_path) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_path", &Script);
GameGlobalScript g_file("scr_enemy_move_path", 10, &FileInit);

}  // namespace
