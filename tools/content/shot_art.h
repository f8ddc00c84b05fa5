// Shots and the guns that fire them, nose and muzzle to the right so that a
// shot's direction turns them:
//   shot:bolt:RRGGBB     an energy bolt as long as the picture, white in its
//                        core, flickering between frames
//   shot:orb:RRGGBB      a glowing ball that pulses from frame to frame
//   shot:pellet:RRGGBB   a pellet that shrinks and fades over its frames (its
//                        frames are its life)
//   shot:missile:RRGGBB  a missile with its exhaust flame behind it
//   shot:bomb:RRGGBB     a dark round bomb whose light blinks
//   gun:CLASS            the gun of a weapon class, its grip a quarter of the
//                        way along the middle row, where the hand holds it
//                        (CLASS blaster, lance, charger, shotgun, melee)
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a shot or gun kind.
bool Art_IsShotKind(const std::string& kind);
// Frame `frame` of `frames` of a shot or gun sprite into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_ShotFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out);

}  // namespace content
