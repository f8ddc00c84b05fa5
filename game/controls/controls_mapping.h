// The second half of the controller's input step: the input globals from
// the sampled key, mouse and pad states, and the actions built on them.
#pragma once

#include "engine/code/script_api.h"

// Directions, look, fire, jump, dash, block, auto-aim, confirm and back; the
// store page and fire mode by wheel; the world stop while paused; the first
// menu highlight and the menu cursor. Runs as the controller.
void Controls_Map(ScriptFrame& frame, ZMObjectBase* self);
