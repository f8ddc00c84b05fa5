// Equipment pickups and close-combat strikes (centred unless said):
//   pickup:psi, pickup:jetpack, pickup:cryo, pickup:flashlight  the headset,
//                 the jetpack, the cryo module and the flashlight lying in a
//                 stage, a glint running across them over the frames
//   swing:RRGGBB  a melee swing: an arc of light in front of the origin (to the
//                 right) that sweeps from above to below over the frames and fades
//   whip:RRGGBB   a whip's lash from the left end: a wavy cord that reaches
//                 further right frame by frame, to the right end at the last
//   boomerang     a boomerang that turns a quarter over its frames
//   defender      the defender companion: a core whose shield arc circles it
//                 once over the frames
//   hbolt:RRGGBB  lightning reaching right from the middle of the left edge,
//                 a different path a frame
//   beam:down:RRGGBB  a beam down the picture's middle, bright at its core
//   rocket:up:RRGGBB  a missile flying nose up
//   dashtrail:RRGGBB  speed lines behind (left of) a dashing body that stands
//                 on the bottom row in the middle, flickering over the frames;
//                 dashfade:RRGGBB  the same shortening and fading to nothing
//                 by the last frame
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a pickup or strike kind.
bool Art_IsPickupKind(const std::string& kind);
// Frame `frame` of `frames` of a pickup or strike sprite into `out`; false
// (and `out` untouched) when the kind is not one.
bool Art_PickupFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out);

}  // namespace content
