// The psi shield's arc and its opening.
#include "tools/content/shield_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979;
// Half the angle the whole arc spans.
constexpr double kHalfSpan = kPi / 3.0;

bool ParseShield(const std::string& kind, bool* opening, uint32_t* colour) {
    *opening = kind.rfind("shield:up:", 0) == 0;
    return Art_ParseColouredKind(kind, *opening ? "shield:up:" : "shield:arc:", colour);
}

// The arc between radii of 0.7 and 0.95 of half the picture, `halfSpan`
// either side of straight right: its outer rows the rim, the rest the body.
Picture Arc(uint32_t colour, int32_t width, int32_t height, double halfSpan) {
    Picture p(width, height);
    const double cx = width / 2.0, cy = height / 2.0, r = std::min(width, height) / 2.0;
    const double outer = r * 0.95, inner = r * 0.7;
    const uint32_t rim = Art_WithAlpha(Art_Mix(colour, 0xFFFFFFFF, 160), 230);
    const uint32_t body = Art_WithAlpha(colour, 120);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d < inner || d > outer || std::fabs(std::atan2(dy, dx)) > halfSpan) continue;
            p.Set(x, y, d > outer - 1.5 ? rim : body);
        }
    return p;
}

}  // namespace

bool Art_IsShieldKind(const std::string& kind) {
    bool opening = false;
    uint32_t colour = 0;
    return ParseShield(kind, &opening, &colour);
}

bool Art_ShieldFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out) {
    bool opening = false;
    uint32_t colour = 0;
    if (!ParseShield(kind, &opening, &colour)) return false;
    double span = kHalfSpan;
    if (opening) {
        const int32_t last = std::max(1, frames - 1);
        span = kHalfSpan * (std::clamp(frame, 0, last) + 1) / (last + 1);
    }
    *out = Arc(colour, width, height, span);
    return true;
}

}  // namespace content
