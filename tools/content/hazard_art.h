// Stage hazards (16 x 16, centred): hazard:spikeblock (a steel block with
// spikes out of every side), hazard:spikes (a strip of spikes pointing up from
// the bottom of the cell), hazard:saw and hazard:sawfrozen (a toothed saw
// blade that turns by one step a frame and is back where it began after its
// last frame; frozen, it is iced over).
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

constexpr int32_t kSawTeeth = 8;

// Whether `kind` is a hazard kind.
bool Art_IsHazardKind(const std::string& kind);
// Frame `frame` of a hazard sprite of `frames` frames into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_HazardFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out);

}  // namespace content
