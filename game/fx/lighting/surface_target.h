// Drawing into a surface: the target is set around the drawing and reset
// after it; without a graphics device (a headless run) the target cannot be
// set and nothing is drawn, so no reset is left unbalanced.
#pragma once

#include "engine/code/script_api.h"

bool lighting_set_target(ScriptFrame& frame, const CValue& surface);
void lighting_reset_target(ScriptFrame& frame);

template <class Draw>
void lighting_draw_into(ScriptFrame& frame, const CValue& surface, Draw draw) {
    if (!lighting_set_target(frame, surface)) return;
    draw();
    lighting_reset_target(frame);
}
