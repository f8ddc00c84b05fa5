// Stand-in for scr_get_emax(level): the energy needed for the next level,
// clamp(2300 + round((0.03 level)^3 + (2.46 level)^2 + 80 level), 1000, 39999).
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_get_emax", self, other, result, argc, argv);
    frame.line(1);
    const double level = frame.arg(0).real();
    const double curve = std::pow(0.03 * level, 3) + std::pow(2.46 * level, 2) + 80 * level;
    // Rounding halves to even, as the engine's round does.
    return frame.ret(std::clamp(2300 + std::nearbyint(curve), 1000.0, 39999.0));
}

GameScript g_script("scr_get_emax", &Script);

}  // namespace
