// scr_get_emax(level): the energy the next level costs,
// clamp(2300 + round((0.03 level)^3 + (2.46 level)^2 + 80 level), 1000, 39999).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"
#include "game/stats/level_cost.h"

namespace {

RValue ScrGetEmax(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_get_emax, self, other, argc, args);
    frame.line(1);
    return frame.ret(Stats_LevelCost(frame.arg(0).real()));
}

GameScript g_script("scr_get_emax", &ScrGetEmax);

}  // namespace
