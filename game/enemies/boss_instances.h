// The live instance behind an id that a boss keeps for a part, a marker or a
// shot it made, so that the boss scripts can read and set the part's
// variables directly.
#pragma once

#include "engine/code/script_value.h"

class ZMObjectBase;

// The live instance of an instance id (null for no instance, an object index,
// or an instance destroyed in this frame).
ZMObjectBase* BossInstance(const CValue& id);
// The first live instance of an object or its children, as a marker read takes it.
ZMObjectBase* BossFirst(int32_t object);
