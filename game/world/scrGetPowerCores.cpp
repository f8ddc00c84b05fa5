// scrGetPowerCores(): the power cores collected on planets 2 to 5 (0 to 4).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/power_cores.h"
#include "game/world/world_tables.h"

namespace {

// Adds up the stored unlock values of four kPowerCores entries. The table is indexed by planet
// minus 1, so starting at planet 2 leaves out entry 0, the reactor. The values are summed as they
// are, so the total is a count only while each flag is 0 or 1.
RValue ScrGetPowerCores(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetPowerCores, self, other, argc, args);
    frame.line(1);
    CValue cores = 0;
    for (int planet = 2; planet <= 5; ++planet)
        cores += TableCell(v_stage_unlock, kPowerCores[planet - 1].stage, kPowerCores[planet - 1].id);
    return frame.ret(cores);
}

GameScript g_script("scrGetPowerCores", &ScrGetPowerCores);

}  // namespace
