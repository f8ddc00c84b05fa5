// The player's clone, drawn in two halves that share their origin at the
// middle of the bottom row (8, 16 of a 16 x 16 sprite) and face right:
//   clone:top:POSE        the upper body (POSE side, move, up, down, back), drawn
//                         14 above the player, its torso over the legs' hips
//   clone:legs:POSE:N     the legs at the player's feet (POSE stand, run, back,
//                         jump, edge, edgeother, climb, swim, swimback); N the
//                         air-jump level (0, 1, or 2 and above) shown at the soles
//   clone:halo:POSE:KARMA the karma aura behind a top pose (KARMA none, good, bad)
//   clone:jetpack, clone:boost, clone:grip   the pack on the back, its flame,
//                         and the hands over a ladder while climbing
//   clone:helmet:RRGGBB   a helmet over the head: frame 0 side, 1 looking up or
//                         down, 2 from behind
//   clone:scanner         the scanner in the hand, centred on its grip (its own
//                         origin is the sprite's middle)
//   clone:silhouette:RRGGBB  the whole clone jumping, in one colour (16 x 32,
//                         the feet on the bottom row): an after-image
//   clone:spawn:RRGGBB    a column of light narrowing over the frames onto the
//                         whole clone standing, which the last frame shows alone
//   clone:fall            the whole clone falling forward over the frames until
//                         it lies on the bottom row (one frame: lying)
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Rows of the top that lie over the legs' first rows (the top stands 14 above
// the legs, both 16 high).
constexpr int32_t kCloneOverlap = 2;

// Whether `kind` is a clone kind.
bool Art_IsCloneKind(const std::string& kind);
// Frame `frame` of a clone sprite of `frames` frames into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_CloneFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out);

}  // namespace content
