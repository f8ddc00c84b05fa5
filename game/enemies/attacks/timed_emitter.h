// What the timed attack emitters share: the freeze tick on their timer and
// the dose a touching player takes on it.
#pragma once

#include "engine/code/script_api.h"

// image_speed = 1 - global.stop: the animation holds while the game is frozen.
void TimedEmitter_FreezeTick(ZMObjectBase* self);
// A dose of `amount` of damage over time of `kind` (0 poison, 1 burn) when the
// emitter overlaps the player, then the timer reloaded with 2 steps.
void TimedEmitter_DoseTick(ScriptFrame& frame, ZMObjectBase* self, double amount, double kind);
// Moves the emitter onto the nearest instance of `rider` when there is one:
// x = its x + image_xscale * `ahead`, y = its y + `below`.
void TimedEmitter_Ride(ScriptFrame& frame, ZMObjectBase* self, int32_t rider, double ahead, double below);
