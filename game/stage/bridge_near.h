// Whether the player is near a bridge, or an enemy stands in it.
#pragma once

#include "engine/code/script_api.h"

bool bridge_near(ScriptFrame& frame, ZMObjectBase* self);
// Replaces the bridge with the other bridge object, which takes over its
// position, depth, unlock id and mirrored frame.
void bridge_swap(ScriptFrame& frame, ZMObjectBase* self, int32_t object);
