// What the red lightning family shares (o_redlightning, o_redlightmin,
// o_redlightningBolt): the set-up, the step that stretches, faces and lights
// it, the freeze rule, and the repeat or end at its animation end.
#pragma once

#include "engine/code/script_api.h"

void RedLightning_Setup(ZMObjectBase* self, double imageSpeed);
// Widening, facing and the light made once at its front.
void RedLightning_Step(ScriptFrame& frame, ZMObjectBase* self, int32_t lightSprite);
// Holds the animation while the game is frozen; `running` runs first when it is not.
void RedLightning_Freeze(ScriptFrame& frame, ZMObjectBase* self, void (*running)(ScriptFrame&));
// Plays again while repeats are left; true when the lightning is to end.
bool RedLightning_PlayedOut(ZMObjectBase* self);
void RedLightning_Destroy(ScriptFrame& frame, ZMObjectBase* self);
