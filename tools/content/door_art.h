// Doors of the stages (16 wide, their origin at the top left): a shut door
// (door:shut:RRGGBB:N) with N lamps (1 or 2) on its housing that flicker from
// frame to frame, and a door leaf (door:leaf:RRGGBB) whose frames run from
// shut to open as the leaf slides up into the housing; an open door
// (door:open:RRGGBB): the way through under a green lamp that blinks.
//
// The stage exit gate: an arch of two pillars and a lintel round a shutter
// (gate:closed), the shutter rising over the frames (gate:opening), and the
// way through glowing with bands that rise from frame to frame (gate:open).
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Rows of the housing over the leaf, which stays when the leaf is open.
constexpr int32_t kDoorHousing = 6;
// Columns of each jamb beside the leaf.
constexpr int32_t kDoorJamb = 2;

// Columns of each pillar and rows of the lintel of the exit gate.
constexpr int32_t kGatePillar = 5;
constexpr int32_t kGateLintel = 6;

// Whether `kind` is a door kind (the exit gate's too).
bool Art_IsDoorKind(const std::string& kind);
// Frame `frame` of a door sprite of `frames` frames into `out`; false (and
// `out` untouched) when the kind is not a door.
bool Art_DoorFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out);

}  // namespace content
