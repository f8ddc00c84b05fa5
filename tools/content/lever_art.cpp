// The stage lever: its housing, and the stick at the frame's angle.
#include "tools/content/lever_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Draws a lever as a stick with a knob, turned to the angle of its frame, over a fixed housing.
// ParseLever turns the kind into 0, 1 or 2, which Art_LeverAngle maps to degrees and
// Art_LeverFrame then paints.
constexpr uint32_t kHousing = 0x5A6270FF, kHousingLight = 0x8A94A4FF, kHousingDark = 0x2E3440FF;
constexpr uint32_t kStick = 0xC8CCD4FF, kKnob = 0xE03828FF, kKnobLight = 0xFF9080FF;

bool ParseLever(const std::string& kind, int* which) {
    if (kind == "lever:down") *which = 0;
    else if (kind == "lever:up") *which = 1;
    else if (kind == "lever:end") *which = 2;
    else return false;
    return true;
}

}  // namespace

bool Art_IsLeverKind(const std::string& kind) {
    int which = 0;
    return ParseLever(kind, &which);
}

double Art_LeverAngle(const std::string& kind, int32_t frame, int32_t frames) {
    int which = 0;
    if (!ParseLever(kind, &which)) return kLeverUpright;
    if (which == 2) return kLeverPulled;
    // A frame outside the sprite is held to its first or last. A sprite of one frame counts as
    // finished, which also avoids dividing by zero: lever:down is then pulled and lever:up
    // upright. Frame 2 of 5 gives t = 0.5 and an angle of 12.5 degrees.
    const double t = frames > 1 ? double(std::clamp(frame, 0, frames - 1)) / (frames - 1) : 1.0;
    const double down = which == 0 ? t : 1.0 - t;
    return kLeverUpright + (kLeverPulled - kLeverUpright) * down;
}

bool Art_LeverFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out) {
    int which = 0;
    if (!ParseLever(kind, &which)) return false;
    Picture p(width, height);
    // The stick from the pivot, drawn first so the housing covers its foot.
    const double angle = Art_LeverAngle(kind, frame, frames) * M_PI / 180.0;
    const double px = width / 2.0 - 1, py = height - 4.5, length = height * 0.5;
    // Rows grow downwards, so the cosine is negated to point the stick up. At 16 x 16 and -30
    // degrees it runs from (7, 11.5) to a knob centred on (3, 5).
    const double dx = std::sin(angle), dy = -std::cos(angle);
    // Quarter pixel steps leave no gaps along the stick at any angle.
    for (double s = 0; s <= length; s += 0.25) p.Set(int32_t(px + dx * s), int32_t(py + dy * s), kStick);
    const int32_t kx = int32_t(std::lround(px + dx * length)), ky = int32_t(std::lround(py + dy * length));
    p.Fill(kx - 1, ky - 1, 3, 3, kKnob);
    p.Set(kx - 1, ky - 1, kKnobLight);
    // The housing on the ground.
    const int32_t hx = width / 2 - 5, hy = height - 5;
    p.Fill(hx, hy, 10, 5, kHousing);
    p.Fill(hx, hy, 10, 1, kHousingLight);
    p.Fill(hx, height - 1, 10, 1, kHousingDark);
    p.Fill(hx + 9, hy, 1, 5, kHousingDark);
    *out = std::move(p);
    return true;
}

}  // namespace content
