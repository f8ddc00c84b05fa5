// What the drone and the sentinel share: their set-up, when they follow, the
// hover, glide and turn steps and their drawing.
#pragma once

#include "engine/code/script_api.h"

// The set-up: animated, the glide position and the last position at the
// instance's place, the hover offsets at rest.
void Companion_Start(ZMObjectBase* self);

// True while the companion follows: the player exists and no inventory,
// store, pause or loading holds the game.
bool Companion_Follows();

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

// Draws the body and its hit flash, unless the game is paused; returns whether it drew.
bool Companion_Draw(ScriptFrame& frame);
