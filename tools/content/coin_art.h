// Coins (coin:RRGGBB): a coin in the middle of its sprite that spins over the
// frames, narrowing to its edge and widening again, with a glint.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is a coin kind.
bool Art_IsCoinKind(const std::string& kind);
// The coin's half width in frame `frame` of `frames` (its radius face on).
double Art_CoinHalfWidth(int32_t radius, int32_t frame, int32_t frames);
// Frame `frame` of a coin sprite into `out`; false (and `out` untouched) when
// the kind is not a coin.
bool Art_CoinFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out);

}  // namespace content
