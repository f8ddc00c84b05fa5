// The characters of the stages (npc:SHAPE:RRGGBB; 16 x 32, standing on the
// middle of the bottom row), facing right in the colour: robot (a boxy body
// under a screen face with an antenna), person (a suited figure with a
// visor), holo (a see-through person with scan lines) and drone (a drone
// hovering over the ground with its shadow). The four idle frames bob and
// blink. An online player (npc:online:RRGGBB) is a person in frame 0; each
// later frame is the lamp of one held key alone, ten of them along the top.
// A robot being repaired (npc:repair:RRGGBB) shows the repair's progress.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a character kind.
bool Art_IsNpcKind(const std::string& kind);
// The frames of a repair's progress after its first (npc:repair:RRGGBB: a
// robot with a bar over its head that is full at this frame).
constexpr int32_t kRepairSteps = 10;
// Frame `frame` of a character sprite into `out`; false (and `out` untouched)
// when the kind is not one.
bool Art_NpcFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

}  // namespace content
