// scr_roundpos: puts the instance on whole-pixel coordinates, halves rounding to
// the even neighbour.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_roundpos, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_x) = frame.call(fn_round, Builtin(self, b_x).get());
    frame.line(2);
    Builtin(self, b_y) = frame.call(fn_round, Builtin(self, b_y).get());
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_roundpos, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_roundpos) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_roundpos", &Script);
GameGlobalScript g_file("scr_roundpos", 10, &FileInit);

}  // namespace
