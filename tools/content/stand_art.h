// The sale stand of the markets: the booth in its states with the window
// where the goods' icon shows, the bar that fills while the player holds to
// buy, and the roller shutter that comes down while nobody is near.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Where the game draws on the stand, relative to its foot (x, y): the goods'
// icon (12 x 12) is centred 14 above it, inside the window.
namespace stand {
constexpr int32_t kWindowTop = -23, kWindowBottom = -8;  // the window's rows, bottom exclusive
constexpr int32_t kWindowHalfWidth = 9;
}  // namespace stand

// Whether `kind` is salestand, salestandbar or saleshutter.
bool Art_IsStandKind(const std::string& kind);
// Frame `frame` of a stand kind's sprite (of `frames` frames) into `out`;
// false (and `out` untouched) when the kind is not one.
//   salestand: 0 for sale, 1 sold out, 2-4 the glow of the goods' kind over
//   the window (items, weapons, gear), 5 an exchange stand;
//   salestandbar: the hold bar, empty at frame 0 and full at the last;
//   saleshutter: the shutter, up at frame 0 and down over the window at the last.
bool Art_StandFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out);

}  // namespace content
