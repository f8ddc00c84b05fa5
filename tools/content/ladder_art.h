// Ladder pieces: two rails and their rungs in the kind's colour
// (ladder:RRGGBB), repeating every 8 rows so that pieces stacked at any
// multiple of 8 join into one ladder.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

constexpr int32_t kLadderRungPitch = 8;

// Whether `kind` is ladder:RRGGBB.
bool Art_IsLadderKind(const std::string& kind);
// A ladder piece's picture into `out`; false (and `out` untouched) when the
// kind is not one.
bool Art_LadderFrame(const std::string& kind, int32_t width, int32_t height, Picture* out);

}  // namespace content
