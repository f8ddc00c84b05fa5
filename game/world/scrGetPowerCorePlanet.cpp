// scrGetPowerCorePlanet(planet): the power-core flag of planets 1 to 5 (the
// reactor for planet 1); 0 for any other planet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/power_cores.h"
#include "game/world/world_tables.h"

namespace {

RValue ScrGetPowerCorePlanet(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetPowerCorePlanet, self, other, argc, args);
    frame.line(1);
    const int32_t planet = frame.arg(0).toInt();
    if (planet < 1 || planet > 5) return frame.ret(0);
    frame.line(2);
    return frame.ret(TableCell(v_stage_unlock, kPowerCores[planet - 1].stage, kPowerCores[planet - 1].id));
}

GameScript g_script("scrGetPowerCorePlanet", &ScrGetPowerCorePlanet);

}  // namespace
