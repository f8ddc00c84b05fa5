// The slow pulse of a sprite light's alpha between its bright and dim ends.
#pragma once

#include "engine/code/script_api.h"

// One pulse tick: rises by target_inc up to target_alpha (then turns when
// target_motion is 1), falls by target_dec down to target_dimme.
void light_pulse(ZMObjectBase* self);
