// The hacking terminal and its game: the terminal's body, the small screen
// on it (the flight's craft and walls, the state screens and the progress
// pips), the tunnel's gates, ring marker and background, and the enlarged
// screen that opens above the terminal while it is played.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Where the game puts these pictures, relative to the terminal's (x, y), its
// foot. The body stands on it; the small screen lies on the body's upper
// part, round (x, y - 45) where the tunnel's gates are drawn; the enlarged
// screen is centred on (x, y - 109) above the terminal.
namespace hack {
constexpr int32_t kBodyWidth = 44, kBodyHeight = 64;
constexpr int32_t kScreenLeft = -18, kScreenTop = -57, kScreenWidth = 36, kScreenHeight = 24;
constexpr int32_t kBigLeft = -54, kBigTop = -145, kBigWidth = 108, kBigHeight = 72;
// The screen sheet's extra rows below the screen: the progress pips.
constexpr int32_t kSheetHeight = 30;
// The ring's four marker places on the enlarged screen, from its centre:
// 0 top left, 1 top right, 2 bottom right, 3 bottom left.
constexpr int32_t kRingHalfWidth = 25, kRingHalfHeight = 15;
}  // namespace hack

// Whether `kind` is one of the hacking kinds: terminal:idle, terminal:playing,
// terminal:off, terminal:powerup, hackscreen, hackzoom, hackgate:A, hackgate:B,
// hackgate:C, hackmarker, hacktunnel.
bool Art_IsHackingKind(const std::string& kind);
// Frame `frame` of a hacking kind's sprite into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_HackingFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out);

}  // namespace content
