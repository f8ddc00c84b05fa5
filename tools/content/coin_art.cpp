// Coins: a spinning disc with a rim and a glint.
#include "tools/content/coin_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Draws a coin as an ellipse of fixed height whose half width follows the cosine of the spin. Both
// the kind test and the drawing parse the kind here, and the drawing does so before it touches the
// output.
bool ParseCoin(const std::string& kind, uint32_t* colour) {
    return Art_ParseColouredKind(kind, "coin:", colour);
}

}  // namespace

bool Art_IsCoinKind(const std::string& kind) {
    uint32_t colour = 0;
    return ParseCoin(kind, &colour);
}

double Art_CoinHalfWidth(int32_t radius, int32_t frame, int32_t frames) {
    // The frames cover half a turn, after which the disc looks the same again, so the loop closes.
    // With 8 frames, frame 4 is edge on: the cosine is about 0 and the floor of 1 keeps a thin
    // line and a usable divisor.
    const double turn = M_PI * double(std::max(0, frame)) / std::max(1, frames);
    return std::max(1.0, radius * std::abs(std::cos(turn)));
}

bool Art_CoinFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out) {
    uint32_t colour = 0;
    if (!ParseCoin(kind, &colour)) return false;
    Picture p(width, height);
    const int32_t radius = std::min(width, height) / 4;
    const double cx = width / 2.0, cy = height / 2.0, half = Art_CoinHalfWidth(radius, frame, frames);
    const uint32_t light = Art_Mix(colour, 0xFFFFFFFF, 110), dark = Art_Mix(colour, 0x000000FF, 90);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Scaling by the half width and the radius turns the ellipse into a unit circle; the
            // 0.5 samples pixel centres.
            const double dx = (x + 0.5 - cx) / half, dy = (y + 0.5 - cy) / radius;
            const double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            // The rim begins at about 0.74 of the radius, the square root of 0.55, and takes
            // precedence over the light upper left.
            p.Set(x, y, d > 0.55 ? dark : dx + dy < -0.4 ? light : colour);
        }
    if (half > 2) p.Set(int32_t(cx) - 1, int32_t(cy) - 2, 0xFFFFFFFF);
    *out = std::move(p);
    return true;
}

}  // namespace content
