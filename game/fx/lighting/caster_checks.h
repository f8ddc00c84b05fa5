// The watches with which the game's shadow casters remove themselves.
#pragma once

#include "engine/code/script_api.h"

// Destroys the caster when no lighting controller exists (shadows off); true when it did.
bool caster_controller_check(ScriptFrame& frame);
// Destroys the caster once the stage's unlock flag of its unlockid is set; true when it did.
bool caster_unlock_check(ScriptFrame& frame, ZMObjectBase* self);
// The caster's outline from corner offsets: a square of half side w centred
// on the origin, or of side w from the origin.
void caster_centred_square(ScriptFrame& frame, double w);
void caster_origin_square(ScriptFrame& frame, double w);
