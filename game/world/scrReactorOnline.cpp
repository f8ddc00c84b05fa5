// scrReactorOnline(): 1 when the reactor of stage 69 is online, else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/power_cores.h"
#include "game/world/world_tables.h"

namespace {

// Tests the cell that scrGetReactor returns raw, and gives 1 for every value above 0, so a stored
// 3 still yields 1. Callers can therefore add or compare the result as a plain flag, whatever
// positive number the cell holds.
RValue ScrReactorOnline(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrReactorOnline, self, other, argc, args);
    frame.line(1);
    CValue online = 0;
    if (TableCell(v_stage_unlock, kPowerCores[0].stage, kPowerCores[0].id) > CValue(0)) online = 1;
    return frame.ret(online);
}

GameScript g_script("scrReactorOnline", &ScrReactorOnline);

}  // namespace
