// scr_move_random_init: sets up a piece of flying debris: a random spin, what
// it leaves when it hits the ground (an explosion, sometimes dust), and a
// launch at a random upward angle under the game's gravity.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_random_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_rnda) = frame.call(fn_irandom_range, -8, 8);
    frame.line(2);
    Var(self, v_explosion) = 1;
    Var(self, v_staub) = 0;
    Var(self, v_waset) = 0;
    frame.line(5);
    const CValue object = Builtin(self, b_object_index).get();
    if (object == CValue(obj::o_fx_robohead)) {
        frame.line(7);
        Var(self, v_explosion) = 1;
        Var(self, v_staub) = frame.call(fn_irandom, 10);
    } else if (object == CValue(obj::o_fx_bullethull)) {
        frame.line(11);
        Var(self, v_explosion) = 0;
        Var(self, v_staub) = frame.call(fn_irandom, 10);
    }
    frame.line(15);
    Builtin(self, b_direction) = frame.call(fn_irandom_range, 10, 190);
    frame.line(16);
    Builtin(self, b_speed) = frame.call(fn_irandom_range, 1, 2);
    frame.line(17);
    Builtin(self, b_gravity) = Global(gv_grav).get();
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_random_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_random_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_random_init", &Script);
GameGlobalScript g_file("scr_move_random_init", 10, &FileInit);

}  // namespace
