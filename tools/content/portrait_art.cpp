// Drawing the speakers' portraits.
#include "tools/content/portrait_art.h"

#include <algorithm>
#include <cstdlib>

#include "tools/content/interface_art.h"

namespace content {
namespace {

constexpr uint32_t kFeature = 0x101820FF;  // eyes and mouth
constexpr int32_t kShapes = 3;

// Whether (x, y) lies in the head: twice the offset from the head's centre
// against twice its half sizes, all in pixels.
bool InHead(int32_t shape, int32_t u, int32_t v, int32_t rx, int32_t ry) {
    switch (shape) {
        case 0: return int64_t(u) * u * ry * ry + int64_t(v) * v * rx * rx <= int64_t(rx) * rx * ry * ry;  // oval
        case 1: return std::abs(u) <= rx && std::abs(v) <= ry;                                             // square
        default: return std::abs(u) * ry + std::abs(v) * rx <= rx * ry * 5 / 4 && std::abs(v) <= ry;       // wide
    }
}

}  // namespace

Picture Art_Portrait(const std::string& name, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    Art_ButtonBox(&p, 0, 0, width, height, false);
    const int32_t shape = int32_t(Art_Hash(name) % kShapes);
    const uint32_t colour = Art_ColourOf(name);
    // The head fills the middle of the screen: 5/8 of its width, 3/4 of its height.
    const int32_t rx = width * 5 / 8, ry = height * 3 / 4;  // twice the half sizes
    for (int32_t y = 1; y < height - 1; ++y)
        for (int32_t x = 1; x < width - 1; ++x)
            if (InHead(shape, 2 * x + 1 - width, 2 * y + 1 - height, rx, ry)) p.Set(x, y, colour);
    const int32_t unit = std::max(1, width / 16);
    const int32_t eyeY = height * 2 / 5, mouthY = height * 5 / 8;
    p.Fill(width / 2 - 3 * unit, eyeY, 2 * unit, 2 * unit, kFeature);
    p.Fill(width / 2 + unit, eyeY, 2 * unit, 2 * unit, kFeature);
    const bool open = frame % 2 == 1;
    p.Fill(width / 2 - 2 * unit, mouthY, 4 * unit, open ? 2 * unit : std::max(1, unit / 2), kFeature);
    return p;
}

}  // namespace content
