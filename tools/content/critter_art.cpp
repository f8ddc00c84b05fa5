// Flying critters: body, glowing tail and wings.
#include "tools/content/critter_art.h"

#include <algorithm>

namespace content {
namespace {

constexpr char kPrefix[] = "critter:";
constexpr uint32_t kBody = 0x2A2630FF;
constexpr uint32_t kWing = 0xE8F0FF00;

bool ParseCritter(const std::string& kind, uint32_t* colour) {
    return Art_ParseColouredKind(kind, kPrefix, colour);
}

// Calls paint(x, y, t) for each pixel inside the ellipse round (cx2, cy2)
// with half-axes (rx2, ry2), all in doubled pixels; t runs from 0 at the rim
// to 256 in the middle.
template <typename Paint>
void Ellipse(const Picture& p, int64_t cx2, int64_t cy2, int64_t rx2, int64_t ry2, Paint paint) {
    rx2 = std::max<int64_t>(rx2, 1);
    ry2 = std::max<int64_t>(ry2, 1);
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const int64_t dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
            const int64_t d = (dx * dx * 256) / (rx2 * rx2) + (dy * dy * 256) / (ry2 * ry2);
            if (d < 256) paint(x, y, 256 - d);
        }
}

}  // namespace

bool Art_IsCritterKind(const std::string& kind) {
    uint32_t colour = 0;
    return ParseCritter(kind, &colour);
}

bool Art_CritterFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    uint32_t colour = 0;
    if (!ParseCritter(kind, &colour)) return false;
    *out = Art_Critter(width, height, frame, colour);
    return true;
}

Picture Art_Critter(int32_t width, int32_t height, int32_t frame, uint32_t colour) {
    Picture p(width, height);
    const int64_t w = width, h = height, cx = w, cy = h;  // the centre, doubled
    const auto over = [&p](int32_t x, int32_t y, uint32_t rgb, int64_t alpha) {
        alpha = std::clamp<int64_t>(alpha, 0, 255);
        if (alpha > p.Alpha(x, y)) p.Set(x, y, (rgb & 0xFFFFFF00u) | uint32_t(alpha));
    };
    // The glow round the tail, then the tail, lit, and the dark thorax and head.
    const int64_t tailX = cx - w / 4;
    Ellipse(p, tailX, cy, w * 3 / 4, h * 3 / 4,
            [&](int32_t x, int32_t y, int64_t t) { over(x, y, colour, t * 110 / 256); });
    Ellipse(p, tailX, cy, w / 4 + 1, h / 6 + 1, [&](int32_t x, int32_t y, int64_t t) {
        over(x, y, Art_Mix(colour, 0xFFFFFFFF, t / 2), 255);
    });
    Ellipse(p, cx + w / 8, cy, w / 6 + 1, h / 7 + 1, [&](int32_t x, int32_t y, int64_t) { over(x, y, kBody, 255); });
    // Wings over the thorax: raised above the body, or lowered along its back.
    const bool raised = frame % 2 == 0;
    const int64_t wingY = raised ? cy - h / 3 : cy - h / 8;
    const int64_t wingH = raised ? h / 5 + 1 : h / 9 + 1;
    Ellipse(p, cx, wingY, w / 5 + 1, wingH, [&](int32_t x, int32_t y, int64_t t) {
        if (p.Alpha(x, y) < 255) p.Set(x, y, kWing | uint32_t(120 + t * 80 / 256));
    });
    return p;
}

}  // namespace content
