// The floating motion of the blueprint pickups: the item drifts 8 px up from
// its rest height `yy` and back at 0.1 px per step, pausing 20 steps at each
// end (`upDo` the direction, `upCd` the pause counter).
#pragma once

#include "engine/value/object_base.h"

void Pickup_Float(ZMObjectBase* self);
