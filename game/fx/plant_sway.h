// The plants the player brushes (o_stage_liane, objWaldGras): they look every
// few drawn frames, unless the game is stopped, whether the player moves
// through them, and sway at the speed that leaves them.
#pragma once

#include "engine/code/script_api.h"

namespace plant_sway {

// Whether this drawn frame is one to look in: a stop holds the animation and
// never looks; otherwise the countdown checkcd runs out first.
bool Due(ZMObjectBase* self);
// Whether any move input is held.
bool PlayerMoves();
// Whether the player stands in the plant.
bool Touched(ScriptFrame& frame, ZMObjectBase* self);
// Sways at the chosen speed (ispeed) and starts the countdown to the next look.
void Sway(ZMObjectBase* self);

}  // namespace plant_sway
