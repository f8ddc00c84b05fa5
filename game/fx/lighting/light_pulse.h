// The slow pulse of a sprite light's alpha between its bright and dim ends:
// the sprite lights' (o_fx_light, o_fx_light_deko, o_fx_spotlight) start,
// tick and glow.
#pragma once

#include "engine/code/script_api.h"

// The ends of a pulse and the range its rising and falling steps are drawn from.
struct LightPulseRange {
    double bright;
    double dim;
    double stepMin;
    double stepMax;
};

// The pulse's start: alpha 0, rising to range.bright and falling to range.dim,
// turning at each end, by a step each way drawn from the range; tinted white
// (blendcolor).
void light_pulse_start(ScriptFrame& frame, ZMObjectBase* self, const LightPulseRange& range);
// One pulse tick: rises by target_inc up to target_alpha (then turns when
// target_motion is 1), falls by target_dec down to target_dimme.
void light_pulse(ZMObjectBase* self);
// Draws frame 0 of `sprite` where the light stands, as it is scaled and
// turned, tinted blendcolor, at `share` of its alpha.
void light_pulse_draw(ScriptFrame& frame, ZMObjectBase* self, const CValue& sprite, double share);
