// The clone machine: tube, cap and pedestal, and the cloning in its stages.
#include "tools/content/clone_machine_art.h"

#include <algorithm>

namespace content {
namespace {

// Paints one frame of the machine into a fresh picture from back to front: glass, then liquid,
// bubbles and figure, then the edges, cap and pedestal. Both entry points go through the same
// parser, so the kind test and the drawing accept the same names. Each picture follows from its
// arguments alone, with nothing kept between calls.
constexpr uint32_t kSteel = 0x6A7280FF, kSteelLight = 0x98A0AEFF, kSteelDark = 0x3A404CFF;
constexpr uint32_t kGlass = 0x90D8F040, kGlassEdge = 0xC8F0FFA0;
constexpr int32_t kTubeLeft = 5;

bool ParseMachine(const std::string& kind, bool* cloning) {
    if (kind == "clonemachine:idle") *cloning = false;
    else if (kind == "clonemachine:cloning") *cloning = true;
    else return false;
    return true;
}

// The figure standing in the tube, filled in from the feet up to `rows` rows.
void Figure(Picture* p, int32_t floorRow, int32_t rows) {
    // Row 0 is the feet, so a smaller count cuts the body off from above. With half 3 the legs
    // take columns cx - 3, cx - 2 and cx + 1, cx + 2, leaving two columns open between them.
    const int32_t cx = p->width / 2;
    for (int32_t r = 0; r < std::min(rows, 30); ++r) {
        const int32_t y = floorRow - r;
        int32_t half = 0;
        if (r < 14) half = 3;            // legs
        else if (r < 22) half = 4;       // torso
        else if (r < 23) half = 1;       // neck
        else half = r < 27 ? 4 : 3;      // head
        if (r < 14) {
            p->Fill(cx - half, y, 2, 1, kCloneMachineFigure);
            p->Fill(cx + half - 2, y, 2, 1, kCloneMachineFigure);
        } else {
            p->Fill(cx - half, y, 2 * half, 1, kCloneMachineFigure);
        }
    }
}

Picture Machine(bool cloning, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const int32_t tubeTop = kCloneMachineCap, tubeBottom = height - kCloneMachineBase;  // exclusive
    const int32_t tubeRight = width - kTubeLeft;
    p.Fill(kTubeLeft, tubeTop, tubeRight - kTubeLeft, tubeBottom - tubeTop, kGlass);
    if (cloning) {
        const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
        // With 16 frames rise is 6 and form is 12: frames 0 to 5 fill, 6 to 11 form the figure, 12
        // to 15 drain. Below 3 frames rise is 0, so the division by it is never reached; a single
        // frame shows the finished figure in a drained tube.
        const int32_t rise = n * 3 / 8, form = n * 6 / 8;
        const int32_t tube = tubeBottom - tubeTop;
        int32_t level = tube;  // rows of liquid
        // In a 64 high sprite the tube has 42 rows, so 16 frames start with 7 rows of liquid and
        // are full at frame 5.
        if (f < rise) level = tube * (f + 1) / rise;
        if (f >= form) level = tube - tube * (f - form + 1) / std::max(1, n - form);
        for (int32_t y = tubeBottom - level; y < tubeBottom; ++y)
            p.Fill(kTubeLeft, y, tubeRight - kTubeLeft, 1, kCloneMachineLiquid);
        // Bubbles rising through the liquid.
        for (int32_t b = 0; b < 4; ++b) {
            // Each bubble climbs 2 rows a frame and wraps at the surface; the 11 keeps the four
            // apart. At level 42, frame 10 puts them 20, 31, 0 and 11 rows above the bottom. The
            // max avoids a remainder by zero once the tube is drained.
            const int32_t y = tubeBottom - 1 - ((f * 2 + b * 11) % std::max(1, level));
            if (level > 2) p.Set(kTubeLeft + 3 + b * 6, y, 0xE8FFF8C0);
        }
        // Over 16 frames the figure grows 5 rows a frame, from 5 at frame 6 to 30 at frame 11, and
        // stays whole while the liquid sinks.
        if (f >= rise) Figure(&p, tubeBottom - 1, f >= form ? 30 : 30 * (f - rise + 1) / std::max(1, form - rise));
    } else {
        p.Fill(kTubeLeft, tubeBottom - 2, tubeRight - kTubeLeft, 2, 0x40E0A060);
    }
    p.Fill(kTubeLeft, tubeTop, 1, tubeBottom - tubeTop, kGlassEdge);
    p.Fill(tubeRight - 1, tubeTop, 1, tubeBottom - tubeTop, kGlassEdge);
    p.Fill(kTubeLeft + 2, tubeTop + 2, 1, tubeBottom - tubeTop - 6, 0xFFFFFF70);  // the glass's shine
    // Cap and pedestal.
    p.Fill(0, 0, width, tubeTop, kSteel);
    p.Fill(0, 0, width, 1, kSteelLight);
    p.Fill(0, tubeTop - 1, width, 1, kSteelDark);
    p.Fill(width / 2 - 3, 0, 6, 3, kSteelDark);  // the feed pipe
    p.Fill(0, tubeBottom, width, height - tubeBottom, kSteel);
    p.Fill(0, tubeBottom, width, 1, kSteelLight);
    p.Fill(0, height - 1, width, 1, kSteelDark);
    for (int32_t x = 3; x < width - 3; x += 6) p.Fill(x, tubeBottom + 4, 3, 2, kSteelDark);
    // Lit for frames 0 to 7, dark for 8 to 15, and so on, counted from the frame as passed and not
    // from the clamped one.
    const bool lampLit = !cloning || std::max(0, frame) / 8 % 2 == 0;
    p.Fill(width / 2 - 2, tubeBottom + 8, 4, 2, cloning ? (lampLit ? 0xFF9030FF : 0x803818FF) : 0x50F070FF);
    return p;
}

}  // namespace

bool Art_IsCloneMachineKind(const std::string& kind) {
    bool cloning = false;
    return ParseMachine(kind, &cloning);
}

bool Art_CloneMachineFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                           Picture* out) {
    bool cloning = false;
    if (!ParseMachine(kind, &cloning)) return false;
    *out = Machine(cloning, width, height, frame, frames);
    return true;
}

}  // namespace content
