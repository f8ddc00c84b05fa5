// scr_stage_getroom(id): the room of a stage; the intro room for id 0 and for
// every value that is not one of the ids 1 to 123.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/stage_table.h"

namespace {

RValue ScrStageGetroom(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_getroom, self, other, argc, args);
    const CValue& id = frame.arg(0);
    frame.line(1);
    CValue rm = rm::rm_intro;
    frame.line(2);
    for (const StageEntry& entry : kStageTable) {
        if (id == CValue(entry.id)) {
            rm = entry.room;
            break;
        }
    }
    return frame.ret(rm);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_getroom, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_getroom) = Method_New(&ScrStageGetroom);
    return frame.ret();
}

GameScript g_script("scr_stage_getroom", &ScrStageGetroom);
GameGlobalScript g_file("scr_stage_getroom", 10, &FileInit);

}  // namespace
