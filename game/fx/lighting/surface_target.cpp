// Drawing into a surface, set and reset around the drawing.
#include "game/fx/lighting/surface_target.h"

#include "game/core/game_code.h"

namespace {

GameFunction fn_surface_set_target("surface_set_target");
GameFunction fn_surface_reset_target("surface_reset_target");

}  // namespace

bool lighting_set_target(ScriptFrame& frame, const CValue& surface) {
    return frame.call(fn_surface_set_target, surface).truth();
}

void lighting_reset_target(ScriptFrame& frame) { frame.call(fn_surface_reset_target); }
