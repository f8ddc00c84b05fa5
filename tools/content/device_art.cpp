// Stage devices: production machines, lifts, exits and their marks, dash
// fields, wind, alarm lamps, display cases, difficulty signs and traps.
#include "tools/content/device_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/interface_art.h"

namespace content {
namespace {

// Colours are written as RRGGBBAA, so a final FF means opaque.
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
constexpr uint32_t kSteel = 0x6A7280FF, kSteelLight = 0xA8B0BCFF, kSteelDark = 0x3A404AFF;
constexpr uint32_t kCyan = 0x60E8FFFF, kAqua = 0x30F0E0FF, kRed = 0xFF3020FF, kIce = 0xB8E4F8FF;
constexpr uint32_t kWarning = 0xE8C030FF;

// A line from (x0, y0) to (x1, y1), `thick` pixels square at every step.
void Line(Picture* p, double x0, double y0, double x1, double y1, int32_t thick, uint32_t colour) {
    // One step per pixel of the longer axis, so neighbouring squares leave no gap. The minimum of
    // 1 lets a line of no length draw a single square instead of dividing by zero.
    const int32_t steps = std::max(1, int32_t(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
    for (int32_t i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // The computed point is the square's top left corner, so a thick line lies to the right of
        // and below its exact course.
        p->Fill(int32_t(std::lround(x0 + (x1 - x0) * t)), int32_t(std::lround(y0 + (y1 - y0) * t)), thick, thick,
                colour);
    }
}

// A filled disc of radius r round (cx, cy).
void Disc(Picture* p, double cx, double cy, double r, uint32_t colour) {
    // The cast drops the fraction, so the box is widened by one on each side to miss no pixel. The
    // test below measures from pixel centres, hence the 0.5.
    for (int32_t y = int32_t(cy - r) - 1; y <= int32_t(cy + r) + 1; ++y)
        for (int32_t x = int32_t(cx - r) - 1; x <= int32_t(cx + r) + 1; ++x)
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) p->Set(x, y, colour);
}

// --- production machines -------------------------------------------------------------

// A press whose head comes down on the block and goes back up once a cycle.
Picture Press(int32_t w, int32_t h, double phase) {
    Picture p(w, h);
    p.Fill(0, 0, w, 3, kSteel);
    p.Fill(0, 0, w, 1, kSteelLight);
    p.Fill(1, 3, 2, h - 5, kSteelDark);
    p.Fill(w - 3, 3, 2, h - 5, kSteelDark);
    p.Fill(0, h - 2, w, 2, kSteel);
    p.Fill(w / 2 - 3, h - 5, 6, 3, 0xC08040FF);  // the workpiece
    // The sine lifts the phase from 0 to 1 and back to 0 within a cycle. At h = 32 the head's top
    // is at row 3 for phase 0 and at row 24 for phase 0.5, where its three rows end just above the
    // workpiece at row 27.
    const int32_t head = 3 + int32_t(std::lround((h - 11) * std::sin(std::numbers::pi * phase)));
    // The rod fills the space between the top beam and the head, and has no length while the head
    // is at rest.
    p.Fill(w / 2 - 1, 3, 2, head - 3, kSteelLight);
    p.Fill(w / 2 - 4, head, 8, 3, kSteel);
    p.Fill(w / 2 - 4, head + 2, 8, 1, kWarning);
    return p;
}

// Two gears meshing, turning one tooth's share over the cycle.
Picture Gears(int32_t w, int32_t h, double phase) {
    Picture p(w, h);
    p.Fill(0, 0, w, h, 0x2A2E36FF);
    Art_Rim(&p, 0, 0, w, h, kSteelDark);
    struct Gear {
        double cx, cy, r, turn;
    };
    const double r = std::min(w, h) * 0.22;
    // The opposite signs make the gears turn against each other. The added 0.5 shifts the second
    // gear by half a tooth, so its teeth stand at the other's gaps.
    const Gear gears[] = {{w * 0.33, h * 0.4, r, phase}, {w * 0.67, h * 0.62, r, -phase + 0.5}};
    for (const Gear& g : gears) {
        Disc(&p, g.cx, g.cy, g.r, kSteel);
        for (int32_t t = 0; t < 6; ++t) {
            // A turn of 1 is a sixth of a circle, one tooth's place. Going from phase 0 to 1 thus
            // ends on the starting picture and the loop closes without a jump.
            const double a = 2 * std::numbers::pi * (t + g.turn) / 6;
            p.Fill(int32_t(std::lround(g.cx + (g.r + 1) * std::cos(a))) - 1,
                   int32_t(std::lround(g.cy + (g.r + 1) * std::sin(a))) - 1, 2, 2, kSteelLight);
        }
        Disc(&p, g.cx, g.cy, 1.2, kSteelDark);
    }
    return p;
}

// A welding arm that swings down to the seam and sparks while it touches.
Picture Welder(int32_t w, int32_t h, double phase) {
    Picture p(w, h);
    p.Fill(0, h - 3, w, 3, kSteel);
    p.Fill(0, h - 3, w, 1, kSteelLight);
    // The angle runs from 0.15 pi (27 degrees) at phase 0 to 0.5 pi (straight down) at phase 0.5
    // and back. It grows downwards because y does.
    const double a = std::numbers::pi * (0.15 + 0.35 * std::sin(std::numbers::pi * phase));
    // The different reach across and down makes the arm's end follow an ellipse that fits the
    // picture instead of a circle.
    const double sx = 3, sy = 3, ex = sx + (w - 6) * std::cos(a), ey = sy + (h - 8) * std::sin(a);
    p.Fill(0, 0, 5, 5, kSteelDark);
    Line(&p, sx, sy, ex, ey, 2, kWarning);
    // The tip is stopped at h - 4, the row just above the bench. At h = 32 and phase 0.5 the arm
    // ends at row 27, and the tip stays at 28 instead of going on to 30.
    const double tx = ex + 2, ty = std::min(double(h - 4), ey + 3);
    Line(&p, ex, ey, tx, ty, 1, kSteelLight);
    // The sparks belong to the part of the swing in which the tip rests on the bench. With eight
    // frames that is frames 3, 4 and 5, at phases 0.375 to 0.625.
    if (phase > 0.35 && phase < 0.65) {
        p.Fill(int32_t(tx) - 1, int32_t(ty), 3, 1, kWhite);
        p.Set(int32_t(tx) - 2, int32_t(ty) - 1, 0xFFE060FF);
        p.Set(int32_t(tx) + 2, int32_t(ty) - 1, 0xFFE060FF);
    }
    return p;
}

// --- lifts, exits and their marks ------------------------------------------------------------

Picture SideLift(int32_t w, int32_t h) {
    Picture p(w, h);
    p.Fill(0, 0, w, h - 2, kSteel);
    p.Fill(0, 0, w, 1, kSteelLight);
    // As x moves in steps of 4, x / 4 numbers the stripes and its parity picks the colour: yellow
    // at 4, black at 8, yellow at 12.
    for (int32_t x = 4; x + 4 < w - 4; x += 4) p.Fill(x, 2, 2, std::max(1, h - 5), (x / 4) % 2 ? kWarning : kBlack);
    // The feet overlap the deck's last row and fill the two rows left free under it. Both stand
    // one pixel in from their side.
    for (int32_t x : {1, w - 4}) p.Fill(x, h - 3, 3, 3, kSteelDark);
    return p;
}

Picture Sewer(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    // The grating takes only the lower half of the picture. Above it there is nothing but the
    // small lamp.
    const int32_t top = h / 2;
    p.Fill(0, top, w, h - top, 0x081014FF);
    Art_Rim(&p, 0, top, w, h - top, kSteel);
    for (int32_t x = 3; x < w - 2; x += 4) p.Fill(x, top + 1, 1, h - top - 2, kSteelDark);
    const double pulse = Art_Pulse(frame, frames);
    p.Fill(w / 2 - 3, top - 3, 6, 2, kSteelDark);
    // The weight of the bright colour goes from 96 at pulse 0 to 256 at pulse 1, so the lamp dims
    // without falling back to the dark colour entirely.
    p.Fill(w / 2 - 2, top - 3, 4, 1, Art_Mix(0x106060FF, kAqua, int64_t(96 + 160 * pulse)));
    return p;
}

Picture ExitTop(int32_t w, int32_t h) {
    Picture p(w, h);
    const int32_t top = h / 2;
    p.Fill(0, top, w, h - top, kSteel);
    p.Fill(0, top, w, 1, kSteelLight);
    p.Fill(0, h - 1, w, 1, kSteelDark);
    for (int32_t x = 2; x < w; x += 6) p.Set(x, top + 2, kSteelLight);
    // Painted after the row of light dots, so the lamp covers any dot that falls in the middle.
    p.Fill(w / 2 - 2, top + 2, 4, 2, 0x40F070FF);
    return p;
}

// An arrow pointing right (or down) that reaches out and back.
Picture ExitArrow(bool down, int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    // The arrow is laid out in a square of the shorter side at the top left. Moving it by the
    // reach shifts shaft and head together, so its size stays the same.
    const int32_t reach = Art_Breath(frame), n = std::min(w, h);
    const int32_t shaft = n / 2 - 2, head = n / 2 - 2;
    // The first pass draws the whole arrow one pixel larger on each side in the rim colour, and
    // the second draws the body over it. Rimming the parts one at a time would put the head's rim
    // across the shaft.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const uint32_t c = pass == 0 ? kArtRim : 0x60F080FF;
        const int32_t g = pass == 0 ? 1 : 0;
        for (int32_t i = 0; i < head; ++i) {
            // The head narrows by one pixel on each side per step. With n = 16 its half width goes
            // from 6 at the shaft to 1 at the point.
            const int32_t along = 2 + reach + shaft + i, half = head - i;
            if (down) p.Fill(n / 2 - half - g, along - g, 2 * half + 2 * g, 1 + 2 * g, c);
            else p.Fill(along - g, n / 2 - half - g, 1 + 2 * g, 2 * half + 2 * g, c);
        }
        if (down) p.Fill(n / 2 - 1 - g, 2 + reach - g, 2 + 2 * g, shaft + 2 * g, c);
        else p.Fill(2 + reach - g, n / 2 - 1 - g, shaft + 2 * g, 2 + 2 * g, c);
    }
    return p;
}

Picture VrExit(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    p.Fill(1, 1, w - 2, h - 2, Art_WithAlpha(0x103040FF, 150));
    for (int32_t x = 4; x < w - 1; x += 4) p.Fill(x, 1, 1, h - 2, Art_WithAlpha(kCyan, 50));
    for (int32_t y = 4; y < h - 1; y += 4) p.Fill(1, y, w - 2, 1, Art_WithAlpha(kCyan, 50));
    Art_Rims(&p, 0, 0, w, h, 1, kCyan);
    // The scan line starts on the lowest row inside the rim and climbs. With h = 32 and eight
    // frames it is at row 30 in frame 0, 16 in frame 4 and 5 in frame 7, then starts again from
    // the bottom.
    const int32_t scan = h - 2 - (h - 3) * Art_WrapFrame(frame, frames) / std::max(1, frames);
    p.Fill(1, scan, w - 2, 1, 0xE0FFFFFF);
    return p;
}

// --- dash fields, wind -----------------------------------------------------------------

Picture DashField(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    Art_Rim(&p, 0, 0, w, h, Art_WithAlpha(kCyan, 160));
    // The chevrons move by exactly one pitch over the cycle, so the last frame leads into the
    // first. A width of 48 and eight frames give a pitch of 16 and two pixels a frame.
    const int32_t pitch = std::max(4, w / 3), shift = pitch * Art_WrapFrame(frame, frames) / std::max(1, frames);
    // A chevron is arm + 1 pixels wide, so the limit keeps at least one clear column between
    // neighbours.
    const int32_t arm = std::min(h / 3, pitch - 2);
    // Begins one pitch left of the picture, so that a chevron slides in at the left edge as the
    // shift grows. The two strokes close in on the middle row from above and below, which makes
    // the point face right.
    for (int32_t base = -pitch + shift; base < w; base += pitch)
        for (int32_t i = 0; i < arm; ++i) {
            p.Fill(base + i, h / 2 - arm + i, 2, 1, kCyan);
            p.Fill(base + i, h / 2 + arm - 1 - i, 2, 1, kCyan);
        }
    return p;
}

Picture DashBurst(int32_t w, int32_t h) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Only a ring is painted: one bright pixel at the outside and two fainter ones within
            // it. The middle stays clear.
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= r && d >= r - 3) p.Set(x, y, d >= r - 1 ? 0xE0FFFFFF : Art_WithAlpha(kCyan, 160));
        }
    return p;
}

Picture Turbine(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    Disc(&p, cx, cy, r, kSteelDark);
    Disc(&p, cx, cy, r - 2, 0x1A1E24FF);
    // Four equal blades look the same after a quarter turn, so that is all a cycle needs. Eight
    // frames move them 11.25 degrees each.
    const double turn = 0.5 * std::numbers::pi * Art_WrapFrame(frame, frames) / std::max(1, frames);
    for (int32_t b = 0; b < 4; ++b) {
        const double a = turn + b * std::numbers::pi / 2;
        Line(&p, cx, cy, cx + (r - 3) * std::cos(a), cy + (r - 3) * std::sin(a), 3, kSteelLight);
    }
    // The hub comes last to cover the place where the blades meet.
    Disc(&p, cx, cy, 2.5, kSteel);
    return p;
}

// Streaks climbing from the bottom to the top, a quarter of the picture a frame.
Picture Wind(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    // The streaks climb one full height per cycle, which brings them back to where they began.
    // Four frames give the quarter of the picture per frame.
    const int32_t n = std::max(1, frames), climb = h * Art_WrapFrame(frame, n) / n;
    static const int32_t kColumns[] = {3, 9, 15, 21, 27};
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        // The column positions are meant for a width of 32 and scaled to the real one: at w = 64
        // the first is at 6.
        const int32_t x = kColumns[i] * w / 32, length = h / 6;
        for (int32_t k = 0; k < 3; ++k) {
            // Columns are staggered by a fifth of the height and hold three streaks a third apart.
            // In C++ the remainder of a negative number is negative, hence the second step: h =
            // 40, i = 4, k = 2 and climb = 30 give -48, then -8, then row 32.
            const int32_t y = ((h - int32_t(i) * h / 5 - k * h / 3 - climb) % h + h) % h;
            // The top pixel leads at alpha 180 and the tail fades below it; a streak that passes
            // the bottom edge goes on at the top. Under a height of 6 the length is 0 and the
            // loop, with its division, does not run.
            for (int32_t j = 0; j < length; ++j)
                p.Set(x, (y + j) % h, Art_WithAlpha(0xD0F0FFFF, 60 + 120 * (length - j) / length));
        }
    }
    return p;
}

// --- lamps, cases and signs ------------------------------------------------------------------

// An alarm lamp whose beam turns round over frames 0-7; the last frame dark.
Picture Alarm(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    // A sprite of a single frame counts as dark, since its first frame is also its last.
    const bool dark = frame >= std::max(1, frames) - 1;
    Disc(&p, cx, cy, r, dark ? 0x501810FF : 0xB02418FF);
    p.Fill(0, h - 3, w, 3, kSteelDark);
    if (dark) return p;
    // The dark frame is left out of the turn. Nine frames give eight beam positions 45 degrees
    // apart.
    const double a = 2 * std::numbers::pi * Art_WrapFrame(frame, std::max(1, frames - 1)) / std::max(1, frames - 1);
    Line(&p, cx, cy, cx + (r - 1) * std::cos(a), cy + (r - 1) * std::sin(a), 2, 0xFFD0C0FF);
    Disc(&p, cx, cy, 1.5, kRed);
    return p;
}

// A display case on its bottom row: a pedestal and a glass case whose glass
// fades from closed (frame 0) to gone (the last frame).
Picture Vitrine(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    // The divisor is at least 1, so a sprite of one frame shows the closed case. Frames out of
    // range hold the nearest end instead of starting over.
    const int32_t base = h - 8, last = std::max(1, frames - 1), f = std::clamp(frame, 0, last);
    p.Fill(2, base, w - 4, 8, kSteel);
    p.Fill(2, base, w - 4, 1, kSteelLight);
    p.Fill(2, h - 1, w - 4, 1, kSteelDark);
    // With five frames the glass goes through 200, 150, 100, 50 and 0. The pane gets a quarter of
    // that, so the rim and the glint stand out against it.
    const int64_t alpha = 200 * (last - f) / last;
    if (alpha > 0) {
        p.Fill(3, 1, w - 6, base - 1, Art_WithAlpha(0x90C8E8FF, alpha / 4));
        Art_Rim(&p, 3, 1, w - 6, base - 1, Art_WithAlpha(0xC8F0FFFF, alpha));
        p.Fill(6, 3, 1, base - 6, Art_WithAlpha(kWhite, alpha));
    }
    return p;
}

// A difficulty sign: a plate, dark in frame 0, lit with one mark a frame after.
Picture Difficulty(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const bool lit = frame > 0;
    Art_Box(&p, 1, h / 4, w - 2, h / 2, lit ? 0x402418FF : 0x1A1A1EFF, lit ? 0xF08030FF : kSteelDark);
    // Six marks share the plate, and frames past 6 add no more. At w = 36 the pitch is 5 and each
    // mark is 3 wide; the first three are amber, the others red.
    const int32_t marks = std::clamp(frame, 0, 6), pitch = (w - 6) / 6;
    for (int32_t i = 0; i < marks; ++i)
        p.Fill(3 + i * pitch + 1, h / 2 - 2, std::max(1, pitch - 2), 4, i < 3 ? 0xFFC040FF : 0xFF4020FF);
    return p;
}

// --- hazards ------------------------------------------------------------------------------

Picture HangSpike(int32_t w, int32_t h) {
    Picture p(w, h);
    p.Fill(w / 2 - 4, 0, 8, 2, kSteelDark);
    for (int32_t y = 2; y < h; ++y) {
        // Tapers from a half width of 4 under the mount to 1 at the tip, where the division alone
        // would give 0. The loop only runs for h above 2, which keeps the divisor positive.
        const int32_t half = std::max(1, 4 * (h - y) / (h - 2));
        p.Fill(w / 2 - half, y, 2 * half, 1, y == h - 1 ? kSteelLight : kSteel);
        p.Set(w / 2 - half, y, kSteelLight);
    }
    return p;
}

Picture TurnBar(int32_t w, int32_t h, bool frozen) {
    Picture p(w, h);
    const int32_t bar = std::max(2, h / 3);
    p.Fill(0, h / 2 - bar / 2, w, bar, kSteel);
    p.Fill(0, h / 2 - bar / 2, w, 1, kSteelLight);
    for (int32_t x = 2; x < w; x += 8) p.Fill(x, h / 2 - bar / 2 + 1, 3, std::max(1, bar - 2), kWarning);
    Disc(&p, w / 2.0, h / 2.0, h / 2.0 - 1, kSteelDark);
    Disc(&p, w / 2.0, h / 2.0, 2, kSteelLight);
    // Tinting comes last so that the ice colours bar, stripes and hub alike.
    if (frozen) Art_TintPainted(&p, kIce, 170);
    return p;
}

// How far the jaws are shut in a frame: 0 open, 1 shut.
double TrapShut(int32_t frame) {
    if (frame <= 0) return 0;
    // Frames that get this far are above 0 and below kTrapShutFrom, so the divisor is positive.
    if (frame < kTrapShutFrom) return double(frame) / kTrapShutFrom;
    if (frame <= kTrapShutTo) return 1;
    // The jaws open again over five frames: two frames past kTrapShutTo gives 0.6, and from the
    // fifth on the result is 0.
    return std::max(0.0, 1.0 - double(frame - kTrapShutTo) / 5.0);
}

// A jaw trap seen from the side: the jaws lie flat along the base while it is
// open and swing up about their hinges at its ends until they stand as one
// toothed arch over the trigger plate.
Picture Trap(bool frozen, int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t base = h - 4;
    p.Fill(0, base, w, 2, kSteelDark);
    p.Fill(w / 2 - 2, base - 1, 4, 1, kWarning);  // the trigger plate
    // A frozen trap ignores the frame and stays open. Otherwise the arch's height follows how far
    // the jaws are shut: at h = 32 its crown goes from row 27 when open to row 1 when shut.
    const double shut = frozen ? 0.0 : TrapShut(frame), rx = w / 2.0 - 1, ry = (base - 2) * shut;
    const double cx = w / 2.0;
    for (int32_t x = 0; x < w; ++x) {
        const double u = (x + 0.5 - cx) / rx;
        // Skips the columns beyond the hinges, where the square root below would get a negative
        // number.
        if (std::fabs(u) > 1) continue;
        const int32_t y = int32_t(std::lround(base - 1 - ry * std::sqrt(1 - u * u)));
        // The jaw is two pixels high, so a tooth at y + 2 hangs just inside the arch. While the
        // jaws lie nearly flat, up to 0.3 shut, the teeth stand on top at y - 1 instead.
        p.Fill(x, y, 1, 2, kSteelLight);
        // Teeth point in from the jaws, one every three columns.
        if (x % 3 == 1) p.Set(x, y + (shut > 0.3 ? 2 : -1), kWhite);
    }
    if (frozen) {
        Art_TintPainted(&p, kIce, 150);
        // The sheet of ice is laid on after the tint, so it keeps its own colour and alpha.
        p.Fill(0, base - 3, w, 3, Art_WithAlpha(kIce, 170));
    }
    return p;
}

}  // namespace

// Asks by drawing a 16x16 frame and throwing it away, so the kinds are listed in one place only.
// Every drawer must therefore cope with that size and with frame 0 of 1.
bool Art_IsDeviceKind(const std::string& kind) {
    Picture probe;
    return Art_DeviceFrame(kind, 16, 16, 0, 1, &probe);
}

// Kinds are matched as whole strings, so an unknown suffix is refused, and `out` is left untouched
// then.
bool Art_DeviceFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out) {
    // The phase starts at 0 and stays below 1: frame 6 of 8 gives 0.75. Only the production
    // machines use it; the other drawers work from the frame number or draw a still picture.
    const double phase = double(Art_WrapFrame(frame, frames)) / std::max(1, frames);
    if (kind == "production:0") *out = Press(width, height, phase);
    else if (kind == "production:1") *out = Gears(width, height, phase);
    else if (kind == "production:2") *out = Welder(width, height, phase);
    else if (kind == "lift:side") *out = SideLift(width, height);
    else if (kind == "sewer") *out = Sewer(width, height, frame, frames);
    else if (kind == "exittop") *out = ExitTop(width, height);
    else if (kind == "exitarrow:right") *out = ExitArrow(false, width, height, frame);
    else if (kind == "exitarrow:down") *out = ExitArrow(true, width, height, frame);
    else if (kind == "vrexit") *out = VrExit(width, height, frame, frames);
    else if (kind == "dashfield") *out = DashField(width, height, frame, frames);
    else if (kind == "dashburst") *out = DashBurst(width, height);
    else if (kind == "turbine") *out = Turbine(width, height, frame, frames);
    else if (kind == "wind") *out = Wind(width, height, frame, frames);
    else if (kind == "alarm") *out = Alarm(width, height, frame, frames);
    else if (kind == "vitrine") *out = Vitrine(width, height, frame, frames);
    else if (kind == "difficulty") *out = Difficulty(width, height, frame);
    else if (kind == "hangspike") *out = HangSpike(width, height);
    else if (kind == "turnbar") *out = TurnBar(width, height, false);
    else if (kind == "turnbar:frozen") *out = TurnBar(width, height, true);
    else if (kind == "trap") *out = Trap(false, width, height, frame);
    else if (kind == "trap:frozen") *out = Trap(true, width, height, frame);
    else return false;
    return true;
}

}  // namespace content
