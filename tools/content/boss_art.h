// The guardians' large parts, each filling its picture:
//   boss:hull:RRGGBB  an armoured hull of the colour with a visor band and
//                     its eyes, which glow brighter and dimmer over the frames
//   boss:fist:RRGGBB  a clenched metal fist, knuckles to the right
//   boss:tracks       tank tracks whose treads roll a step a frame
//   boss:eye:RRGGBB   a great eye in an armoured socket, its pupil looking
//                     round over the frames
//   boss:cell         a prison cell of bars: frame 0 sealed, frame 1 open
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a boss kind.
bool Art_IsBossKind(const std::string& kind);
// Frame `frame` of `frames` of a boss sprite into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_BossFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out);

}  // namespace content
