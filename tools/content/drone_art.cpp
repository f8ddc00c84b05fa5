// The companion drone: its shell, lens, antenna and thruster glow.
#include "tools/content/drone_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Draws a companion drone from a kind string and tells whether a string names one. Parsing turns
// the string into two side numbers, -1, 0 or 1; the lens offset is interpolated between them, and
// the frame painter rounds it to place the lens. Nothing is kept between calls.
constexpr uint32_t kShell = 0xC8D0DCFF, kShellDark = 0x7A8494FF, kShellLight = 0xF0F4FAFF;
constexpr uint32_t kLens = 0x202838FF, kLensGlow = 0x60E8FFFF;

bool SideOf(const std::string& name, int* side) {
    if (name == "front") *side = 0;
    else if (name == "left") *side = -1;
    else if (name == "right") *side = 1;
    else return false;
    return true;
}

// The sides the kind turns between (the same side twice for a held pose).
bool ParseDrone(const std::string& kind, int* from, int* to) {
    if (kind.rfind("drone:", 0) != 0) return false;
    const std::string rest = kind.substr(6);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos) return SideOf(rest, from) && SideOf(rest, to);
    // The two sides must differ, so drone:left-left is refused, and a second dash fails because
    // SideOf matches whole names.
    return SideOf(rest.substr(0, dash), from) && SideOf(rest.substr(dash + 1), to) && *from != *to;
}

}  // namespace

bool Art_IsDroneKind(const std::string& kind) {
    int from = 0, to = 0;
    return ParseDrone(kind, &from, &to);
}

double Art_DroneLensOffset(const std::string& kind, int32_t frame, int32_t frames) {
    int from = 0, to = 0;
    if (!ParseDrone(kind, &from, &to)) return 0;
    // A single frame gives t = 1, the side turned to. Left to right over 5 frames, frame 1 has t =
    // 0.25 and an offset of (-1 + 2 * 0.25) * 3 = -1.5 columns.
    const double t = frames > 1 ? double(std::clamp(frame, 0, frames - 1)) / (frames - 1) : 1.0;
    return (from + (to - from) * t) * kDroneLensTravel;
}

bool Art_DroneFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out) {
    int from = 0, to = 0;
    if (!ParseDrone(kind, &from, &to)) return false;
    Picture p(width, height);
    const double cx = width / 2.0, cy = height / 2.0, r = width * 0.34;
    // The thruster's glow under the shell, longer in every other frame.
    const int32_t glow = 2 + std::max(0, frame) % 2;
    // At 16 x 16 the glow starts on row 12, which the shell painted later covers; row 13 shows in
    // even frames, rows 13 and 14 in odd ones.
    p.Fill(int32_t(cx) - 2, int32_t(cy + r) - 1, 4, glow, 0x60C8FF90);
    p.Fill(int32_t(cx) - 1, int32_t(cy + r) - 1, 2, glow, 0xC8F4FFD0);
    // The antenna.
    const int32_t tip = std::max(0, int32_t(cy - r) - 2);
    p.Fill(int32_t(cx), tip, 1, 3, kShellDark);
    p.Set(int32_t(cx), tip, 0xFF6040FF);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = dx * dx + dy * dy;
            if (d > r * r) continue;
            // The one-pixel rim is tested first, so the highlight at the upper left stays inside
            // it.
            p.Set(x, y, d > (r - 1) * (r - 1) ? kShellDark : dx + dy < -r * 0.6 ? kShellLight : kShell);
        }
    // The lens, looking the way of the frame.
    const int32_t lx = int32_t(std::lround(cx + Art_DroneLensOffset(kind, frame, frames))) - 1;
    p.Fill(lx - 1, int32_t(cy) - 2, 4, 3, kLens);
    p.Fill(lx, int32_t(cy) - 1, 2, 1, kLensGlow);
    *out = std::move(p);
    return true;
}

}  // namespace content
