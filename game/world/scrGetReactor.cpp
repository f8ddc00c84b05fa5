// scrGetReactor(): the reactor flag of stage 69 as stored.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/power_cores.h"
#include "game/world/world_tables.h"

namespace {

// Returns the stage_unlock cell named by kPowerCores entry 0 without converting it, so a stored 2
// comes back as 2. scrReactorOnline reads the same cell but reduces it to 0 or 1.
RValue ScrGetReactor(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetReactor, self, other, argc, args);
    frame.line(1);
    return frame.ret(TableCell(v_stage_unlock, kPowerCores[0].stage, kPowerCores[0].id));
}

GameScript g_script("scrGetReactor", &ScrGetReactor);

}  // namespace
