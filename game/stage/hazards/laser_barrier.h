// What the laser barrier objects share: the player's pass band, the hand-over
// that replaces a barrier by its other state, and the debug label.
#pragma once

#include <initializer_list>

#include "engine/code/script_api.h"

// Test period of the on barriers, in steps.
constexpr int kLaserBarrierPeriod = 20;
// Depths of the instances a hand-over makes.
constexpr int kLaserBarrierOffDepth = 1000;
constexpr int kLaserBarrierOnDepth = 1100;

// Whether the player's y lies strictly within 48 px of the barrier's y.
bool laser_barrier_in_band(ZMObjectBase* self);
// The player's x.
CValue laser_barrier_player_x();
// Makes an instance of `object` at the barrier's position and `depth`, gives it
// the barrier's scales and angle and the named variables, and returns its id.
CValue laser_barrier_hand_over(ScriptFrame& frame, ZMObjectBase* self, int32_t object, int depth,
                               std::initializer_list<const NameSlot*> copied);
// The light's flicker at a test: moved onto the barrier, alpha 0.3 to 1.
void laser_barrier_flicker(ScriptFrame& frame, ZMObjectBase* self, const CValue& light);
// Whether debug mode is on, when the barriers draw their labels: a caller
// builds a label's text only then.
bool laser_barrier_labelled();
// Draws the debug label `text` at (x, y) in the pixel font.
void laser_barrier_label(ScriptFrame& frame, const CValue& text, const CValue& x, const CValue& y);
// The standard barriers' labels while debug mode is on: an on barrier's unlock
// flag and pass, left of it by its angle, and an off barrier's unlock and lock
// flags on it.
void laser_barrier_on_label(ScriptFrame& frame, ZMObjectBase* self);
void laser_barrier_off_label(ScriptFrame& frame, ZMObjectBase* self);
