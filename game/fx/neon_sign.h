// The flickering light of a neon sign: made at the sign in its colour, it burns
// steady for a while and drops out, small and faint, for one step.
#pragma once

#include "engine/code/script_api.h"

namespace neon_sign {

// Sets the sign's animation going, stores colour in mycolor, makes its light
// into mylight and starts the steady countdown in flikker.
void Light(ScriptFrame& frame, ZMObjectBase* self, const CValue& colour);
// Counts the steady spell down, moving the light to the sign; when it runs
// out, the light dims for this step and a new spell starts.
void Flicker(ScriptFrame& frame, ZMObjectBase* self);
// The sign's animation speed while it runs.
inline constexpr double kImageSpeed = 0.2;

}  // namespace neon_sign
