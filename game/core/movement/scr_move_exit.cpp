// scr_move_exit: lifts the instance by up to two pixels while the position
// one pixel higher overlaps solid ground, then sidesteps by one pixel toward
// a side whose upper position is free.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_exit, self, other, argc, args);
    auto groundAt = [&](const CValue& dx, const CValue& dy) {
        return frame.call(fn_place_meeting, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, obj::solid_ground)
            .truth();
    };
    for (int i = 0; i < 2; ++i) {
        frame.line(1 + i);
        if (groundAt(0, -1)) Builtin(self, b_y) -= 1;
    }
    frame.line(3);
    if (groundAt(0, -1)) {
        frame.line(4);
        if (!groundAt(-1, -1)) Builtin(self, b_x) -= 1;
        frame.line(5);
        if (!groundAt(1, -1)) Builtin(self, b_x) += 1;
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_exit, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_exit) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_exit", &Script);
GameGlobalScript g_file("scr_move_exit", 10, &FileInit);

}  // namespace
