// scr_create(x, y, object): creates an instance at depth 0 and returns it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Forwards to instance_create_depth with a fixed depth put in third place, which moves the object
// from this script's third argument to the call's fourth. Called with (100, 50, object), it passes
// on 100, 50, 0, object. The call's result goes back to the caller.
RValue ScrCreate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_create, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(fn_instance_create_depth, frame.arg(0), frame.arg(1), 0, frame.arg(2)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_create, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_create) = Method_New(&ScrCreate);
    return frame.ret();
}

GameScript g_script("scr_create", &ScrCreate);
GameGlobalScript g_file("scr_create", 10, &FileInit);

}  // namespace
