// The leaf of an opening door: opens by 0.5 frame a step while the player or
// the nearest enemy is within 48 px of the door's box, closes by 0.2 a step
// otherwise, and asks for the opening (24) and closing (25) sounds by the
// pieces' sound states.
#pragma once

#include "engine/code/script_api.h"

// Set-up shared by both opening pieces (their Create, before the lamp).
void door_leaf_init(ZMObjectBase* self);
// One step of the leaf: nearness, frame counter, shown frame and sounds.
void door_leaf_step(ScriptFrame& frame, ZMObjectBase* self);
