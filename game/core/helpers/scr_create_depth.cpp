// scr_create_depth(x, y, depth, object): the game's way to create an instance;
// returns what instance_create_depth returns.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Hands its four arguments to instance_create_depth in the order they came, with no check or
// default of its own. The object is the fourth argument here but the third in scr_create, so
// changing a call from one script to the other means moving it as well as adding the depth.
RValue ScrCreateDepth(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_create_depth, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(fn_instance_create_depth, frame.arg(0), frame.arg(1), frame.arg(2), frame.arg(3)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_create_depth, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_create_depth) = Method_New(&ScrCreateDepth);
    return frame.ret();
}

GameScript g_script("scr_create_depth", &ScrCreateDepth);
GameGlobalScript g_file("scr_create_depth", 10, &FileInit);

}  // namespace
