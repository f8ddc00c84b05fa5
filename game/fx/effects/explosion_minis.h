// The small explosions that a larger one scatters around itself.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

// `times` tries, each making one o_fx_explosion_mini near the caller while
// the frame rate is above 64.
void explosion_make_minis(ScriptFrame& frame, ZMObjectBase* self, int64_t times);
