// The companion drone (16 x 16, centred on its origin): a round shell with a
// lens, an antenna and a thruster's glow under it. drone:SIDE holds the lens
// to the front, the left or the right (SIDE front, left, right), its glow
// flickering from frame to frame; drone:FROM-TO turns it from one side to the
// other over its frames.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Columns the lens moves from the front to a side.
constexpr int32_t kDroneLensTravel = 3;

// Whether `kind` is a drone kind.
bool Art_IsDroneKind(const std::string& kind);
// The lens's column offset from the middle in frame `frame` of `frames` (0
// for kinds that are not drones).
double Art_DroneLensOffset(const std::string& kind, int32_t frame, int32_t frames);
// Frame `frame` of a drone sprite into `out`; false (and `out` untouched)
// when the kind is not a drone.
bool Art_DroneFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out);

}  // namespace content
