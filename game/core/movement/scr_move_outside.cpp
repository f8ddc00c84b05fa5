// scr_move_outside(object, direction, count): walks the instance one pixel at
// a time along the direction, at most count times, until it no longer
// overlaps the object or instance.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_outside, self, other, argc, args);
    const CValue& target = frame.arg(0);
    const CValue& direction = frame.arg(1);
    frame.line(1);
    const int64_t count = frame.arg(2).toInt64();
    for (int64_t i = 0; i < count; ++i) {
        frame.line(2);
        if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), target).truth()) break;
        frame.line(3);
        Builtin(self, b_x) += frame.call(fn_lengthdir_x, 1, direction);
        frame.line(4);
        Builtin(self, b_y) += frame.call(fn_lengthdir_y, 1, direction);
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_outside, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_outside) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_outside", &Script);
GameGlobalScript g_file("scr_move_outside", 10, &FileInit);

}  // namespace
