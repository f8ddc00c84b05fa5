// Helpers the enemy attack objects share: a light handle that names a light,
// and the far-outside-the-room test that drops attacks with no end of their own.
#pragma once

#include "engine/code/script_api.h"

// Removes the light when the handle names one (above 0); 0, -1 and -4 mean none.
void Attack_DestroyLight(ScriptFrame& frame, const CValue& light);
// Moves the light to (x, y) when the handle names one.
void Attack_StepLight(ScriptFrame& frame, const CValue& light, const CValue& x, const CValue& y);
// True once the instance lies more than 1024 px outside the room on any side.
bool Attack_LostOutsideRoom(ZMObjectBase* self);
// Drops the attack and its light without any end effect when it is lost
// outside the room; true when it did.
bool Attack_DropWhenLost(ScriptFrame& frame, ZMObjectBase* self, const CValue& light);
// The game's freeze flag: true while global.stop is not 0.
bool Attack_Frozen();
