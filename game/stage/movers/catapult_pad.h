// What the catapult pads share: the fixed pads' Create and Step, and the
// moving pair's track, its hand-over to the other state and its Create.
#pragma once

#include "engine/code/script_api.h"

// Create of a fixed pad (o_stage_jump, o_stage_jump64): cyan light, scan
// state, resting on the ground unless `bottom` says otherwise.
void catapult_fixed_create(ScriptFrame& frame, ZMObjectBase* self);
// Step of a fixed pad; `fallingOnly` pads throw only a falling player and
// ignore `holdup`.
void catapult_fixed_step(ScriptFrame& frame, ZMObjectBase* self, bool fallingOnly);
// Draw of the scannable pads: the pad and its hit flash.
void catapult_draw(ScriptFrame& frame);

// Create of a pad of the switchable pair, with its light colour and track length.
void catapult_pair_create(ScriptFrame& frame, ZMObjectBase* self, int32_t colour, double moveDist);
// One step along the track, one pixel at a time, pausing at each end.
void catapult_track_move(ZMObjectBase* self);
// The state change by timer, lock or switch: replaces the pad by an
// instance of `other` that continues its track with the switch numbers
// crossed over. `camera` runs the camera point (unless `noCam`). True when
// the pad destroyed itself.
bool catapult_state_change(ScriptFrame& frame, ZMObjectBase* self, int32_t other, bool camera);
