// Crates: planks, frame, brace and the blast crate's mark.
#include "tools/content/crate_art.h"

#include <algorithm>

namespace content {
namespace {

constexpr uint32_t kWood = 0xA8743CFF, kWoodLight = 0xD09A58FF, kWoodDark = 0x6A4420FF;

}  // namespace

bool Art_IsCrateKind(const std::string& kind) { return kind == "crate:wood" || kind == "crate:blast"; }

bool Art_CrateFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    if (!Art_IsCrateKind(kind)) return false;
    Picture p(width, height);
    for (int32_t y = 0; y < height; ++y) p.Fill(0, y, width, 1, y % 4 == 3 ? kWoodDark : kWood);
    // The frame round the planks.
    p.Fill(0, 0, width, 2, kWoodLight);
    p.Fill(0, height - 2, width, 2, kWoodDark);
    p.Fill(0, 0, 2, height, kWoodLight);
    p.Fill(width - 2, 0, 2, height, kWoodDark);
    // The brace, on the other diagonal in every other frame.
    const bool other = std::max(0, frame) % 2 == 1;
    for (int32_t i = 2; i < std::min(width, height) - 2; ++i) {
        const int32_t x = other ? width - 1 - i : i;
        p.Fill(std::min(x, x - 1 + (other ? 1 : 0)), i, 2, 1, kWoodLight);
    }
    if (kind == "crate:blast") {
        const int32_t cx = width / 2, cy = height / 2;
        p.Fill(cx - 3, cy - 3, 6, 6, kCrateWarning);
        p.Fill(cx - 1, cy - 2, 2, 3, 0xFFF0D0FF);
        p.Fill(cx - 1, cy + 2, 2, 1, 0xFFF0D0FF);
    }
    *out = std::move(p);
    return true;
}

}  // namespace content
