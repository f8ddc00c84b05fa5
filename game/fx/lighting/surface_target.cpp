// Drawing into a surface, set and reset around the drawing.
#include "game/builtin_names.h"
#include "game/fx/lighting/surface_target.h"

#include "game/core/game_code.h"

bool lighting_set_target(ScriptFrame& frame, const CValue& surface) {
    return frame.call(fn_surface_set_target, surface).truth();
}

void lighting_reset_target(ScriptFrame& frame) { frame.call(fn_surface_reset_target); }
