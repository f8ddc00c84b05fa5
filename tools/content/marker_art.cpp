// The reticles over enemies and the auto-aim target, and the scan marker.
#include "tools/content/marker_art.h"

#include <algorithm>

#include "tools/content/interface_art.h"
#include "tools/content/pictogram_art.h"

namespace content {
namespace {

// Indexed by the number of a MarkerColour, so the order is Enemy, Aim, Scan.
constexpr uint32_t kMarkerColours[3] = {0xF06040FF, 0xF0E060FF, 0x40E0E0FF};
constexpr uint32_t kSweepLine = 0x80F0F0C0, kSweepBand = 0x40E0E050;
// The scan marker's frame: its diamond is lit in frames 0 and 1.
int32_t Phase(int32_t frame) { return ((frame % 4) + 4) % 4; }

}  // namespace

bool Art_IsMarkerKind(const std::string& kind) {
    // The same names as in Art_MarkerFrame's chain; the two must change together.
    for (const char* name : {"reticle:enemy", "reticle:aim", "scanmarker", "scansweep", "rewardsign", "alertsign"})
        if (kind == name) return true;
    return false;
}

bool Art_MarkerFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    if (kind == "reticle:enemy") *out = Art_Reticle(width, height, frame, MarkerColour::Enemy);
    else if (kind == "reticle:aim") *out = Art_Reticle(width, height, frame, MarkerColour::Aim);
    else if (kind == "scanmarker") *out = Art_Reticle(width, height, frame, MarkerColour::Scan);
    else if (kind == "scansweep") *out = Art_ScanSweep(width, height, frame);
    else if (kind == "rewardsign") *out = Art_RewardSign(width, height);
    else if (kind == "alertsign") *out = Art_AlertSign(width, height);
    else return false;
    return true;
}

Picture Art_Reticle(int32_t width, int32_t height, int32_t frame, MarkerColour colour) {
    Picture p(width, height);
    const int32_t phase = Phase(frame);
    const uint32_t body = kMarkerColours[int(colour)];
    // The brackets' size is a quarter of the shorter side but at least 2: 16 x 24 gives 4, 6 x 6
    // gives 2.
    Art_PaintCorners(&p, Art_Breath(frame), std::max(2, std::min(width, height) / 4), body, kArtRim);
    const int32_t cx = width / 2, cy = height / 2;
    if (colour == MarkerColour::Aim) {
        p.Fill(cx - 1, cy - 1, 2, 2, body);
    } else if (colour == MarkerColour::Scan) {
        const uint32_t centre = phase < 2 ? body : kArtRim;
        for (int32_t i = 0; i < 6; ++i) {
            // Runs 0, 1, 2, 2, 1, 0, so the diamond's rows are 2, 4, 6, 6, 4 and 2 wide, from cy -
            // 3 to cy + 2.
            const int32_t half = i < 3 ? i : 5 - i;
            p.Fill(cx - 1 - half, cy - 3 + i, 2 + 2 * half, 1, centre);
        }
    }
    return p;
}

Picture Art_ScanSweep(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t inset = 2, span = std::max(1, height - 2 * inset - 1);
    // Multiplying before dividing by 3 makes the last phase land exactly on the end of the span.
    // At height 16 the span is 11 and the line sits on rows 2, 5, 9 and 13. The band starts no
    // higher than the inset, so phase 0 has none.
    const int32_t line = inset + span * Phase(frame) / 3;
    // The band trails above the line as it sweeps down.
    for (int32_t y = std::max(inset, line - 3); y < line; ++y) p.Fill(inset, y, width - 2 * inset, 1, kSweepBand);
    p.Fill(inset, line, width - 2 * inset, 1, kSweepLine);
    return p;
}

Picture Art_RewardSign(int32_t width, int32_t height) {
    Picture p(width, height);
    const int32_t cx = width / 2, cy = height / 2, r = std::min(width, height) / 2;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Offsets are doubled, so d is four times the squared distance and is compared with 4
            // * r * r.
            const int32_t dx = 2 * (x - cx), dy = 2 * (y - cy), d = dx * dx + dy * dy;
            // The low byte is the alpha: 70 at the centre, falling with the squared distance. With
            // r = 8, a pixel 4 away has d = 64 and alpha 70 - 17 = 53. When r is 0 the test fails
            // for every pixel, so the division by zero is never reached.
            if (d < 4 * r * r) p.Set(x, y, 0xF0C04000 | uint32_t(70 - 70 * d / (4 * r * r)));
        }
    // The star, 9 wide round the centre column, on a dark outline one pixel round it.
    int32_t w = 0, h = 0;
    Art_PictogramSize("star", &w, &h);
    const int32_t left = cx - w / 2, top = cy - h / 2;
    // Nine dark copies, each shifted by up to a pixel, make the outline. The gold star has to come
    // after them, or they would cover it.
    for (int32_t oy = -1; oy <= 1; ++oy)
        for (int32_t ox = -1; ox <= 1; ++ox) Art_PaintPictogram(&p, "star", left + ox, top + oy, 0x5A3C0CFF, 0);
    Art_PaintPictogram(&p, "star", left, top, 0xF0C040FF, 0);
    return p;
}

Picture Art_AlertSign(int32_t width, int32_t height) {
    Picture p(width, height);
    const int32_t cx = width / 2, top = height / 8, bottom = height - height / 8;
    // At height 16 the stroke takes rows 2 to 9 and the dot rows 12 and 13. The two rows between
    // fill up with the dark outlines, which reach one pixel out from each.
    const int32_t dot = bottom - 2, bar = dot - 2;
    // A dark outline one pixel round the stroke and the dot, then the red.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t grow = pass == 0 ? 1 : 0;
        const uint32_t colour = pass == 0 ? 0x3A0C08FF : 0xFF4030FF;
        p.Fill(cx - 1 - grow, top - grow, 2 + 2 * grow, bar - top + 2 * grow, colour);
        p.Fill(cx - 1 - grow, dot - grow, 2 + 2 * grow, 2 + 2 * grow, colour);
    }
    // A highlight down the left column of the two-pixel stroke; the dot gets none.
    p.Fill(cx - 1, top, 1, bar - top, 0xFFA090FF);
    return p;
}

}  // namespace content
