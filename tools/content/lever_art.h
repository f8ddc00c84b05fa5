// The stage lever (16 x 16, origin at the top left): a stick on a pivot in a
// housing on the ground, with a red knob. lever:down swings it from upright
// (frame 0) to pulled (the last frame), lever:up back again, and lever:end
// shows it pulled.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// The stick's angle from upright, in degrees towards the right, upright and pulled.
constexpr double kLeverUpright = -30.0;
constexpr double kLeverPulled = 55.0;

// Whether `kind` is a lever kind.
bool Art_IsLeverKind(const std::string& kind);
// The stick's angle in frame `frame` of `frames` of a lever kind (kinds that
// are not levers give upright).
double Art_LeverAngle(const std::string& kind, int32_t frame, int32_t frames);
// Frame `frame` of a lever sprite into `out`; false (and `out` untouched) when
// the kind is not a lever.
bool Art_LeverFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out);

}  // namespace content
