// scr_outofroom: whether the instance lies more than 80 pixels outside the room.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_outofroom, self, other, argc, args);
    frame.line(1);
    const CValue margin = 80;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    if (y - margin > Builtin(self, b_room_height).get()) return frame.ret(true);
    frame.line(3);
    if (y + margin < CValue(0)) return frame.ret(true);
    frame.line(4);
    if (x - margin > Builtin(self, b_room_width).get()) return frame.ret(true);
    frame.line(5);
    if (x + margin < CValue(0)) return frame.ret(true);
    return frame.ret(false);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_outofroom, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_outofroom) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_outofroom", &Script);
GameGlobalScript g_file("scr_outofroom", 10, &FileInit);

}  // namespace
