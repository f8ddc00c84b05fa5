// Fire, ice and the larger scenery of the stages:
//   flame          a fire burning on the bottom row, flickering over the frames
//   flame:pillar   a fire pillar's cycle standing on the bottom row: a pilot
//                  flame, then the pillar up the whole picture from frame
//                  kPillarFullFrom to kPillarFullTo, then down again
//   flame:pillar:below  the same flame as the ice holds it: still and dark blue
//   icepillar      a column of clear ice over the whole picture
//   axe, axe:frozen  a pendulum axe: a rod down from the pivot in the middle of
//                  the top row to a blade at the bottom; frozen, iced over
//   stonespawner   a hatch in the ceiling with a glowing slot
//   energyrail     a rail along the top rows with pulses running along it
//   cloud          a soft cloud that drifts a little over the frames
//   oxygen         an oxygen station on its bottom row: a tank with bubbles rising
//   portal:purple  a purple portal on its bottom row: a swirl in a stone arch
//   car            a parked car on its bottom row, facing right
//   bin            a bin on its bottom row whose lid rattles over the frames
//   hoverboard, hoverboard:rising  the board under the player's feet and its
//                  jets; rising, the jets flare
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// The frames of a fire pillar's cycle in which it burns at full height.
constexpr int32_t kPillarFullFrom = 12, kPillarFullTo = 27;

// Whether `kind` is a scenery kind.
bool Art_IsSceneryKind(const std::string& kind);
// Frame `frame` of `frames` of a scenery sprite into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_SceneryFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out);

}  // namespace content
