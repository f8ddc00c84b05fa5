// Markers drawn over the world: the reticle on the nearest enemy and on the
// auto-aim target, the scan marker over a hidden object with its sweep and
// the pointer that hints at it, and the sign over a character whose reward
// waits.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is one of the marker kinds: reticle:enemy, reticle:aim,
// scanmarker, scansweep, rewardsign or alertsign.
bool Art_IsMarkerKind(const std::string& kind);
// Frame `frame` of a sprite of a marker kind into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_MarkerFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

// The colours of the reticles and the scan marker.
enum class MarkerColour { Enemy, Aim, Scan };
// Four corner brackets round the picture's centre, drawn at its centre:
// frames 0-3 draw them 0, 1, 2 and 1 pixels inwards, so that they breathe as
// the frames play. The aim reticle and the scan marker also mark the centre
// (the scan marker's diamond blinks: dark in frames 2 and 3).
Picture Art_Reticle(int32_t width, int32_t height, int32_t frame, MarkerColour colour);
// A faint band across the scan marker's box that sweeps from its top (frame
// 0) to its bottom (frame 3), with a brighter leading line.
Picture Art_ScanSweep(int32_t width, int32_t height, int32_t frame);
// A gold star in a soft glow round the picture's centre.
Picture Art_RewardSign(int32_t width, int32_t height);

// The alert over an enemy that has seen the player: a red exclamation mark
// down the middle of the picture, outlined dark.
Picture Art_AlertSign(int32_t width, int32_t height);

}  // namespace content
