// Small flying critters that hover about the menu and the stages: a glowing
// body with beating wings, in the colour its kind names.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is critter:RRGGBB.
bool Art_IsCritterKind(const std::string& kind);
// Frame `frame` of a critter kind's sprite into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_CritterFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

// A critter facing right round the picture's centre, for a sprite that turns
// with its heading: a dark head and thorax, a tail lit in the colour inside a
// soft glow of it, and a pair of pale wings, raised on even frames and
// lowered on odd ones.
Picture Art_Critter(int32_t width, int32_t height, int32_t frame, uint32_t colour);

}  // namespace content
