// The uplink terminal, where the clone heals, levels up and respawns: its
// base, its column asleep, waking and awake, the beam behind it, the head on
// top that shows its state, the use prompt above it, the heal sign, the
// respawn ring and the bubbles it gives off under water.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Where the game draws them, relative to the terminal's foot (x, y): the
// column stands on it, the head's picture lies 56 to 41 above it, the
// prompt is centred 51 above it and the heal sign 5 above it.
namespace uplink {
constexpr int32_t kHeadTop = -48;     // the head's painted rows: kHeadTop .. kNeck - 1
constexpr int32_t kNeck = -40;        // the column's top row
constexpr int32_t kPromptBottom = -51;  // the prompt's painted rows end above this one
}  // namespace uplink

// Whether `kind` is one of uplink:base, uplink:idle, uplink:activate,
// uplink:active, uplink:intro, uplink:loop, uplink:water, uplink:prompt,
// uplink:heal, uplink:respawn, uplink:head, uplink:headready, uplink:headidle.
bool Art_IsUplinkKind(const std::string& kind);
// Frame `frame` of an uplink kind's sprite (of `frames` frames) into `out`;
// false (and `out` untouched) when the kind is not one.
bool Art_UplinkFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out);

}  // namespace content
