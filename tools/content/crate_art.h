// Crates (crate:wood, crate:blast): a box of planks in a frame with a brace
// across it, which turns from one diagonal to the other from frame to frame as
// the crate rolls; the blast crate carries a warning mark.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

constexpr uint32_t kCrateWarning = 0xE83020FF;

// Whether `kind` is a crate kind.
bool Art_IsCrateKind(const std::string& kind);
// Frame `frame` of a crate sprite into `out`; false (and `out` untouched) when
// the kind is not a crate.
bool Art_CrateFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

}  // namespace content
