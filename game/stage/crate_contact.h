// What sets a crate off by touching it: an icicle, and for the touch mine the
// player on any side.
#pragma once

#include "engine/code/script_api.h"

// An icicle overlapping the crate removes it.
void crate_icicle_test(ScriptFrame& frame, ZMObjectBase* self);
// The player one pixel off any side sets the crate off with its explosion.
void crate_touch_test(ScriptFrame& frame, ZMObjectBase* self);
