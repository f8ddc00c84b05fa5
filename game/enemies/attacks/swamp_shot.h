// The swamp pair's shared events: the switch from the emerging sprite to the
// travelling one, and the draw event that carries the homing.
#pragma once

#include "engine/code/script_api.h"

void SwampShot_AnimationEnd(ZMObjectBase* self);
void SwampShot_Draw(ScriptFrame& frame);
