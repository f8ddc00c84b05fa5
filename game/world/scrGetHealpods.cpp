// scrGetHealpods(): the heal pods the player has: the first one plus the pods
// taken in the four CereLab stages.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/world_tables.h"

namespace {

RValue ScrGetHealpods(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetHealpods, self, other, argc, args);
    frame.line(1);
    return frame.ret(CValue(1) + TableCell(v_stage_drop, 78, 1) + TableCell(v_stage_drop, 89, 1) +
                     TableCell(v_stage_drop, 108, 1) + TableCell(v_stage_drop, 103, 1));
}

GameScript g_script("scrGetHealpods", &ScrGetHealpods);

}  // namespace
