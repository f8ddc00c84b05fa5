// Hover, glide and turn steps shared by the drone and the sentinel.
#pragma once

#include "engine/code/script_api.h"

// One hover step per axis: the offsets wigX and wigY run between -amplitude
// and +amplitude by `step`, resting one step at each bound.
void Companion_Hover(ZMObjectBase* self, double amplitude, double step);

// One glide step towards the target: unless within 2 px of it, settled on it
// (the position before the last move equals it), flashing or held, the glide
// position eases towards the target by `factor` and the instance stands on it
// rounded, hover added.
void Companion_Glide(ScriptFrame& frame, ZMObjectBase* self, const CValue& targetX, const CValue& targetY,
                     double factor, bool held);

// The turn animation at an animation end: the body turns to the side of the
// player it is on through the seven turn sprites, at most one change a call.
void Companion_Turn(ScriptFrame& frame, ZMObjectBase* self);
