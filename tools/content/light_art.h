// Lights drawn in white and tinted where they are drawn: the round glow of
// lamps, shots and pickups, the beam of a flashlight or an alarm, and the
// haze over a pool.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is one of the light kinds: glow, beam or haze.
bool Art_IsLightKind(const std::string& kind);
// A sprite of a light kind into `out`; false (and `out` untouched) when the
// kind is not one. Every frame is the same.
bool Art_LightFrame(const std::string& kind, int32_t width, int32_t height, Picture* out);

// A round light: white, its alpha falling from the middle to nothing at the
// edge of the largest circle the picture holds.
Picture Art_Glow(int32_t width, int32_t height);
// A beam shining right from the middle of the left edge, for a picture drawn
// with that point as its origin and turned to the way it shines: white,
// widening to the full height at the right edge, its alpha falling along its
// length and towards its sides.
Picture Art_Beam(int32_t width, int32_t height);
// A haze rising from the bottom edge: white, full along the bottom row, its
// alpha falling with the square of the height to nothing at the top, for a
// glow stretched over a liquid and the air above it.
Picture Art_Haze(int32_t width, int32_t height);

}  // namespace content
