// What the four grenades share: the set-up under gravity with a coloured
// light, and the step frame around each one's own contact rule.
#pragma once

#include "engine/code/script_api.h"

// Gravity 0.4, animation 0.2, the throw sound and the light (`soundFirst`:
// the sound before the freeze set-up, as the red grenade has it).
void Grenade_Create(ScriptFrame& frame, ZMObjectBase* self, double colour, bool soundFirst);
// The step: freeze handling and the light, the contact rule, then the end.
void Grenade_Step(ScriptFrame& frame, ZMObjectBase* self, void (*rule)(ScriptFrame&, ZMObjectBase*));
// Knocked back: the grenade flies on as the knocked-back grenade.
void Grenade_KnockBack(ScriptFrame& frame, ZMObjectBase* self);
// The grenade stops where it is and leaves `blast` at `depth` (and `extra`
// there too when it is not -1).
void Grenade_Explode(ScriptFrame& frame, ZMObjectBase* self, int32_t blast, double depth, int32_t extra);
