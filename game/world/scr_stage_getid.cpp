// scr_stage_getid(): the stage id of the current room.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

RValue ScrStageGetid(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_getid, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(fn_scr_stage_getid_remote, Builtin(self, b_room).get()));
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_getid, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_getid) = Method_New(&ScrStageGetid);
    return frame.ret();
}

GameScript g_script("scr_stage_getid", &ScrStageGetid);
GameGlobalScript g_file("scr_stage_getid", 10, &FileInit);

}  // namespace
