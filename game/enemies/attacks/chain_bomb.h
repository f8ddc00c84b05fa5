// What the three chain bombs share: the set-up under the game's gravity and
// the draw-event burst that leaves a blast and the next size of bomb.
#pragma once

#include "engine/code/script_api.h"

// gravity = global.grav, explode = 0, and the freeze set-up.
void ChainBomb_Create(ScriptFrame& frame, ZMObjectBase* self);
// The frozen-or-running part of the draw event: while the game runs, a touch
// of the player or a block sets `explode`, and a bomb with `explode` 1 leaves
// a blast, calls `pieces` to throw what it throws and is destroyed. True when
// it burst. A bomb lost far outside the room goes without a burst.
bool ChainBomb_Burst(ScriptFrame& frame, ZMObjectBase* self, void (*pieces)(ScriptFrame&, ZMObjectBase*));
// A piece of the next size at the bomb's place and depth, thrown at (hspeed, vspeed).
void ChainBomb_Throw(ScriptFrame& frame, ZMObjectBase* self, int32_t object, double hspeed, double vspeed);
