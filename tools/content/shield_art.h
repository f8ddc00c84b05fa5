// The psi shield (shield:arc:RRGGBB): a translucent arc in front of the
// picture's middle, facing right so that the shield's angle turns it towards
// its aim, with a bright rim; shield:up:RRGGBB is the arc opening out from its
// middle over the frames until the last frame shows it whole.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a shield kind.
bool Art_IsShieldKind(const std::string& kind);
// Frame `frame` of a shield sprite of `frames` frames into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_ShieldFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out);

}  // namespace content
