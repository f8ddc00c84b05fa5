// scr_stage_get_name(rm): the display name of a stage room; for a room
// without one, the asset name of the room the game is in now.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/stage_table.h"

namespace {

RValue ScrStageGetName(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_get_name, self, other, argc, args);
    const CValue& rm = frame.arg(0);
    frame.line(1);
    CValue name = frame.call(fn_room_get_name, Builtin(self, b_room).get());
    frame.line(2);
    for (const StageEntry& entry : kStageTable) {
        if (rm == CValue(entry.room)) return frame.ret(CValue(entry.name));
    }
    for (const StageEntry& entry : kStageExtraNames) {
        if (rm == CValue(entry.room)) return frame.ret(CValue(entry.name));
    }
    frame.line(3);
    return frame.ret(name);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_get_name, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_get_name) = Method_New(&ScrStageGetName);
    return frame.ret();
}

GameScript g_script("scr_stage_get_name", &ScrStageGetName);
GameGlobalScript g_file("scr_stage_get_name", 10, &FileInit);

}  // namespace
