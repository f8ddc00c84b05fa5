// scr_speed_reduce: takes a tenth off each speed component that is not 0.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_speed_reduce, self, other, argc, args);
    frame.line(1);
    if (Builtin(self, b_hspeed).get() != CValue(0))
        Builtin(self, b_hspeed) = frame.call(fn_lerp, 0, Builtin(self, b_hspeed).get(), 0.9);
    frame.line(2);
    if (Builtin(self, b_vspeed).get() != CValue(0))
        Builtin(self, b_vspeed) = frame.call(fn_lerp, 0, Builtin(self, b_vspeed).get(), 0.9);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_speed_reduce, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_speed_reduce) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_speed_reduce", &Script);
GameGlobalScript g_file("scr_speed_reduce", 10, &FileInit);

}  // namespace
