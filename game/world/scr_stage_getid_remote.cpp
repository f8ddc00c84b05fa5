// scr_stage_getid_remote(rm): the stage id of a room; 0 for a room that does
// not exist or has no stage id.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/stage_table.h"

namespace {

RValue ScrStageGetidRemote(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_getid_remote, self, other, argc, args);
    const CValue& rm = frame.arg(0);
    frame.line(1);
    CValue id = 0;
    frame.line(2);
    if (!frame.call(fn_room_exists, rm).truth()) return frame.ret(0);
    frame.line(3);
    if (rm == CValue(rm::rm_stage_test)) return frame.ret(0);
    for (int32_t i = kStageCount - 1; i >= 0; --i) {
        if (rm == CValue(kStageTable[i].room)) {
            id = kStageTable[i].id;
            break;
        }
    }
    frame.line(4);
    return frame.ret(id);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_getid_remote, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_getid_remote) = Method_New(&ScrStageGetidRemote);
    return frame.ret();
}

GameScript g_script("scr_stage_getid_remote", &ScrStageGetidRemote);
GameGlobalScript g_file("scr_stage_getid_remote", 10, &FileInit);

}  // namespace
