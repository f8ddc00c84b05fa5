// scrQuestCheckSec(): in Neon City, once the goal of "Hidden City" is reached,
// a world-map target still on stage 66 moves on to stage 73 at (590, 430).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/world/world_tables.h"

namespace {

RValue ScrQuestCheckSec(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrQuestCheckSec, self, other, argc, args);
    frame.line(1);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionCity) && TableCell(v_stage_unlock, 94, 1) > CValue(0) &&
        Global(gv_mapTargetId).get() == CValue(66)) {
        frame.line(2);
        Global(gv_mapTargetId) = 73;
        Global(gv_mapTargetX) = 590;
        Global(gv_mapTargetY) = 430;
        frame.call(fn_scr_debug_message, "MAP TARGET MOVED ON TO THE REACTOR ZONE");
    }
    return frame.ret();
}

GameScript g_script("scrQuestCheckSec", &ScrQuestCheckSec);

}  // namespace
