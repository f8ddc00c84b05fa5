// The tribble (tribble:stand, tribble:move, tribble:fly): a ball of fur with
// two eyes looking right, centred on the sprite's middle. Standing it
// breathes, moving it hops through the frames, and flying it beats two small
// wings. Dropping (tribble:drop) it burns: a flickering ball of flame with its
// tail up, which also serves as the glow of a burning figure.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a tribble kind.
bool Art_IsTribbleKind(const std::string& kind);
// Frame `frame` of a tribble sprite of `frames` frames into `out`; false (and
// `out` untouched) when the kind is not a tribble.
bool Art_TribbleFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out);

}  // namespace content
