// The round glow and the beam of the lights.
#include "tools/content/light_art.h"

#include <algorithm>
#include <cstdlib>

namespace content {

bool Art_IsLightKind(const std::string& kind) { return kind == "glow" || kind == "beam" || kind == "haze"; }

bool Art_LightFrame(const std::string& kind, int32_t width, int32_t height, Picture* out) {
    if (kind == "glow") *out = Art_Glow(width, height);
    else if (kind == "beam") *out = Art_Beam(width, height);
    else if (kind == "haze") *out = Art_Haze(width, height);
    else return false;
    return true;
}

Picture Art_Glow(int32_t width, int32_t height) {
    Picture p(width, height);
    // White, its alpha falling from the middle to nothing at the inscribed
    // circle: (1 - r / R) squared, in integers of doubled coordinates.
    const int64_t radius = std::min(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int64_t dx = 2 * x + 1 - width, dy = 2 * y + 1 - height;
            const int64_t d2 = dx * dx + dy * dy;
            if (d2 >= radius * radius) continue;
            int64_t r = 0;
            while ((r + 1) * (r + 1) <= d2) ++r;  // the whole square root
            const int64_t left = radius - r;
            const uint32_t alpha = uint32_t(255 * left * left / (radius * radius));
            if (alpha > 0) p.Set(x, y, 0xFFFFFF00u | alpha);
        }
    return p;
}

Picture Art_Beam(int32_t width, int32_t height) {
    Picture p(width, height);
    // At column x the beam spans a half height growing from one pixel to the
    // picture's half; its alpha falls as 1 - x / w along it and from the
    // middle line to its sides, in integers of doubled coordinates.
    const int64_t w = std::max(1, width), fullHalf = std::max(1, height);
    for (int32_t x = 0; x < width; ++x) {
        const int64_t half = 1 + (fullHalf - 1) * x / std::max<int64_t>(1, w - 1);  // doubled units
        const int64_t along = w - x;
        for (int32_t y = 0; y < height; ++y) {
            const int64_t d = std::abs(2 * y + 1 - height);
            if (d > half) continue;
            const uint32_t alpha = uint32_t(230 * along * (half + 1 - d) / (w * half));
            if (alpha > 0) p.Set(x, y, 0xFFFFFF00u | alpha);
        }
    }
    return p;
}

Picture Art_Haze(int32_t width, int32_t height) {
    Picture p(width, height);
    for (int32_t y = 0; y < height; ++y) {
        // The row's distance from the top, squared: nothing at the top row,
        // full at the bottom one.
        const int64_t below = y + 1;
        const uint32_t alpha = uint32_t(255 * below * below / (int64_t(height) * height));
        for (int32_t x = 0; x < width; ++x) p.Set(x, y, 0xFFFFFF00u | alpha);
    }
    return p;
}

}  // namespace content
