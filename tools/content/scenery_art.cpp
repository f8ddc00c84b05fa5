// Fires, fire and ice pillars, pendulum axes, ceiling hatches, energy rails,
// clouds, oxygen stations, portals, cars, bins and the hoverboard.
#include "tools/content/scenery_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {

// Paints stage scenery procedurally from a kind's text, a size and a frame number.
// Art_SceneryFrame matches the text and hands over to one painter, which starts from a wholly
// transparent picture, lays shapes over it and returns it by value. Both fires and pillars go
// through Flame, which differs only by height, width, seed and the still flag. No state is kept
// between calls, so frames can be asked for in any order. Within a painter the order of the fills
// matters, since details are laid over the larger shapes beneath them.
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
constexpr uint32_t kSteel = 0x6A7280FF, kSteelLight = 0xA8B0BCFF, kSteelDark = 0x3A404AFF;
constexpr uint32_t kFlameCore = 0xFFF0B0FF, kFlame = 0xF0A030FF, kFlameEdge = 0xE04820FF;
constexpr uint32_t kIce = 0xB8E4F8FF;

// A flame standing on the bottom row, `height` rows tall and `half` wide
// either side of the middle, its edge wavering by `seed`.
void Flame(Picture* p, int32_t height, int32_t half, uint32_t seed, bool still) {
    const int32_t w = p->width, h = p->height, cx = w / 2;
    for (int32_t i = 0; i < height && i < h; ++i) {
        const double t = double(i) / std::max(1, height);  // 0 at the base, 1 at the tip
        // The difference of two seed bits, so -1, 0 or 1. Only the seed's low 16 bits are read,
        // and the pattern repeats after 16 rows.
        const int32_t wobble = int32_t((seed >> (i % 16)) & 1u) - int32_t((seed >> ((i + 5) % 16)) & 1u);
        // The half width follows 1 - t * t, staying broad low down and closing fast near the tip.
        // The two lowest rows take no wobble, which keeps the base steady, and the floor of 1
        // leaves even the tip two pixels wide.
        const int32_t r = std::max(1, int32_t(std::lround(half * (1 - t * t))) + (i > 1 ? wobble : 0));
        const int32_t y = h - 1 - i;
        for (int32_t x = cx - r; x < cx + r; ++x) {
            const double d = std::fabs(x + 0.5 - cx) / std::max(1, r);
            uint32_t c = d < 0.4 && t < 0.7 ? kFlameCore : d < 0.75 ? kFlame : kFlameEdge;
            // The held flame keeps its shape and bands but is pulled 190/256 towards dark blue,
            // then slightly darkened.
            if (still) c = Art_Mix(Art_Mix(c, 0x304A70FF, 190), kBlack, 40);
            p->Set(x, y, c);
        }
    }
}

Picture Fire(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    static const int32_t kTall[] = {11, 13, 10, 12};
    // The flicker is a fixed cycle of four heights whatever the sprite's frame count; f also
    // changes the seed, so the edge moves along with the height.
    const int32_t f = Art_WrapFrame(frame, 4);
    Flame(&p, std::min(h, kTall[f]), w / 2 - 2, 0x9E37u * uint32_t(f + 3), false);
    // Drawn after the flame so that the embers cover its bottom row.
    p.Fill(w / 2 - 5, h - 1, 10, 1, 0x3A2418FF);
    return p;
}

// How tall the pillar is at a frame of its cycle, from the pilot flame up to
// the whole picture.
int32_t PillarHeight(int32_t frame, int32_t h) {
    // With h = 60 the pilot is 10 rows. Frames 9, 10 and 11 give 22, 35 and 47, frames 12 to 27
    // give 60, frames 28 and 29 give 43 and 26, and from frame 30 it is 10 again.
    const int32_t pilot = h / 6;
    if (frame >= kPillarFullFrom && frame <= kPillarFullTo) return h;
    const int32_t toRise = kPillarFullFrom - frame, sinceFall = frame - kPillarFullTo;
    if (toRise > 0 && toRise <= 3) return pilot + (h - pilot) * (4 - toRise) / 4;
    if (sinceFall > 0 && sinceFall <= 2) return pilot + (h - pilot) * (3 - sinceFall) / 3;
    return pilot;
}

Picture Pillar(int32_t w, int32_t h, int32_t frame, bool still) {
    Picture p(w, h);
    // The frame is not wrapped: negative ones count as 0 and those after the fall stay at the
    // pilot flame. The edge pattern has its own cycle of four, so the pillar still flickers while
    // its height holds.
    Flame(&p, PillarHeight(std::max(0, frame), h), w / 2 - 1, 0x7F4Au * uint32_t(std::max(0, frame) % 4 + 1), still);
    return p;
}

Picture IcePillar(int32_t w, int32_t h) {
    Picture p(w, h);
    p.Fill(1, 0, w - 2, h, Art_WithAlpha(kIce, 150));
    p.Fill(1, 0, 1, h, Art_WithAlpha(kWhite, 200));
    p.Fill(w - 2, 0, 1, h, Art_WithAlpha(0x6090B0FF, 200));
    for (int32_t y = 3; y < h; y += 7) p.Fill(3, y, w / 3, 1, Art_WithAlpha(kWhite, 170));
    return p;
}

Picture Axe(int32_t w, int32_t h, bool frozen) {
    Picture p(w, h);
    // The blade takes the bottom 26 rows and the rod whatever is left above them.
    const int32_t cx = w / 2, bladeTop = h - 26;
    p.Fill(cx - 2, 0, 4, 4, kSteelDark);  // the pivot
    p.Fill(cx - 1, 2, 2, bladeTop, 0x6A4A30FF);
    // A crescent: each column from its top down to the curved edge, whose
    // lowest point is under the rod; the edge's two rows are bright.
    for (int32_t x = 0; x < w; ++x) {
        // d is 0 at the rod and 1 at the blade's tips, one pixel short of the picture's sides;
        // columns beyond that stay empty.
        const double d = std::fabs(x + 0.5 - cx) / (w / 2.0 - 1);
        if (d > 1) continue;
        // Both edges curve with d squared. At the middle the blade runs from h - 22 to h - 1, and
        // at d = 1 both edges meet at h - 8, which closes the tip to a single row.
        const int32_t top = bladeTop + int32_t(std::lround(4 + 14 * d * d));
        const int32_t bottom = h - 1 - int32_t(std::lround(7 * d * d));
        for (int32_t y = top; y <= bottom; ++y) p.Set(x, y, y >= bottom - 1 ? kSteelLight : kSteel);
    }
    p.Fill(cx - 2, bladeTop, 4, 6, kSteelDark);  // the blade's socket on the rod
    // Has to come last, so that the ice colours the rod, blade and socket alike; unpainted pixels
    // stay clear.
    if (frozen) Art_TintPainted(&p, kIce, 180);
    return p;
}

Picture StoneSpawner(int32_t w, int32_t h) {
    Picture p(w, h);
    p.Fill(0, 0, w, h / 2, kSteel);
    p.Fill(0, h / 2 - 1, w, 1, kSteelDark);
    p.Fill(2, h / 2, w - 4, 3, kSteelDark);
    p.Fill(4, h / 2 + 1, w - 8, 1, 0xFF9040FF);
    return p;
}

Picture EnergyRail(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    p.Fill(0, 0, w, 4, kSteel);
    p.Fill(0, 0, w, 1, kSteelLight);
    p.Fill(0, 4, w, 1, kSteelDark);
    // The pulse crosses the width once per loop: with w = 32 and 4 frames it stands at 0, 8, 16
    // and 24.
    const int32_t n = std::max(1, frames), at = w * Art_WrapFrame(frame, n) / n;
    for (int32_t x = 0; x < w; ++x) {
        // Distance measured round the ends, so a pulse at column 0 also lights column 31 of 32 and
        // the loop has no seam.
        const int32_t d = std::min(std::abs(x - at), w - std::abs(x - at));
        p.Set(x, 2, d <= 1 ? kWhite : (d <= 3 ? 0x60E8FFFF : 0x2A6A80FF));
    }
    return p;
}

Picture Cloud(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    // The sideways shift over the four frames is 0, 1.5, 0 and -1.5 pixels.
    const double drift = 1.5 * std::sin(2 * std::numbers::pi * Art_WrapFrame(frame, 4) / 4);
    struct Puff {
        double x, y, r;
    };
    // Centres are fractions of the width and height, but radii are fractions of the height alone,
    // so the puffs stay round in a wide picture.
    const Puff puffs[] = {{0.3, 0.6, 0.3}, {0.5, 0.45, 0.38}, {0.72, 0.6, 0.28}, {0.45, 0.7, 0.25}};
    for (const Puff& puff : puffs) {
        const double cx = puff.x * w + drift, cy = puff.y * h, r = puff.r * h;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
                if (d > 1) continue;
                const int64_t alpha = int64_t(200 * (1 - d * d * d));
                // Where puffs overlap the more opaque one wins instead of adding up, which keeps
                // the alpha at 200 or less and hides the seams. The shade depends on the side of
                // the puff's own centre.
                if (alpha > p.Alpha(x, y)) p.Set(x, y, Art_WithAlpha(y < cy ? 0xF4F8FFFF : 0xC8D4E4FF, alpha));
            }
    }
    return p;
}

Picture Oxygen(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    p.Fill(2, h - 3, w - 4, 3, kSteelDark);
    p.Fill(3, 4, w - 6, h - 7, 0x2A6A90FF);
    p.Fill(3, 4, 1, h - 7, 0x5AA0C8FF);
    p.Fill(w / 2 - 2, 1, 4, 3, kSteel);
    // The bubbles wrap within the h - 8 rows of the tank's inside, so h has to be greater than 8.
    const int32_t n = std::max(1, frames), climb = (h - 8) * Art_WrapFrame(frame, n) / n;
    for (int32_t b = 0; b < 3; ++b) {
        // The three bubbles are a third of the climb apart. With h = 32 they start at rows 27, 19
        // and 11; on frame 1 of 4 the climb is 6 and they stand at 21, 13 and 5. The modulo brings
        // one that passes row 4 back to the bottom.
        const int32_t y = h - 5 - ((climb + b * (h - 8) / 3) % (h - 8));
        p.Fill(w / 2 - 1 + (b % 2 ? 2 : -1), y, 2, 2, 0xD8F4FFFF);
    }
    return p;
}

Picture PurplePortal(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h * 0.55, rx = w * 0.34, ry = h * 0.4;
    const double turn = 2 * std::numbers::pi * Art_WrapFrame(frame, frames) / std::max(1, frames);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Distance in units of the portal's radii: up to 1 is the swirl, from there to 1.25
            // the stone, and beyond that nothing is painted.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, d = std::hypot(dx, dy);
            if (d > 1.25) continue;
            if (d > 1.0) {
                p.Set(x, y, y < h - 2 ? 0x5A5060FF : 0x3A3440FF);  // the arch
                continue;
            }
            // Six arms, bent into spirals by the 8 * d term. The factor of the angle must be a
            // whole number, or a seam would show where atan2 jumps from pi to -pi. One loop adds a
            // full 2 pi to the phase, so the last frame leads back into the first.
            const double swirl = std::sin(6 * std::atan2(dy, dx) + 8 * d - turn);
            // The contrast fades with 1 - d, so the swirl settles to an even half-way mix at the
            // arch.
            p.Set(x, y, Art_Mix(0x3A1060FF, 0xD070FFFF, int64_t(128 + 100 * swirl * (1 - d))));
        }
    p.Fill(0, h - 2, w, 2, 0x3A3440FF);
    return p;
}

Picture Car(int32_t w, int32_t h) {
    Picture p(w, h);
    const uint32_t body = 0xC02838FF, light = 0xE86070FF, dark = 0x701820FF;
    p.Fill(2, h - 14, w - 4, 8, body);
    p.Fill(2, h - 14, w - 4, 1, light);
    p.Fill(w / 4, h - 21, w / 2, 7, body);
    p.Fill(w / 4 + 2, h - 19, w / 4 - 3, 5, 0x90C8E8FF);
    p.Fill(w / 2 + 1, h - 19, w / 4 - 3, 5, 0x90C8E8FF);
    p.Fill(w - 4, h - 12, 2, 2, 0xFFF0A0FF);  // the headlight
    p.Fill(2, h - 12, 2, 2, 0xFF3020FF);
    for (int32_t cx : {w / 5, w - w / 5}) {
        p.Fill(cx - 4, h - 7, 8, 7, kBlack);
        p.Fill(cx - 2, h - 5, 4, 3, kSteelLight);
    }
    // Laid over the wheels' top row, so that they sit under the body.
    p.Fill(2, h - 7, w - 4, 1, dark);
    return p;
}

Picture Bin(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    // Only the second of four frames lifts the lid, by one row, which opens a gap above the body.
    const int32_t lift = Art_WrapFrame(frame, 4) == 1 ? 1 : 0;
    p.Fill(3, h - 11, w - 6, 11, 0x4A6A50FF);
    for (int32_t x = 5; x < w - 4; x += 3) p.Fill(x, h - 9, 1, 8, 0x3A5240FF);
    p.Fill(2, h - 13 - lift, w - 4, 2, 0x5A7A60FF);
    p.Fill(w / 2 - 1, h - 14 - lift, 2, 1, kSteelLight);
    return p;
}

// The board: a deck under the feet (the origin's row) and its jets below.
Picture Hoverboard(int32_t w, int32_t h, bool rising) {
    Picture p(w, h);
    p.Fill(1, 2, w - 2, 3, 0x3A3A48FF);
    p.Fill(1, 2, w - 2, 1, 0x60E8FFFF);
    for (int32_t x : {3, w - 6}) {
        const int32_t length = rising ? 6 : 3;
        // The jet fades downwards: alpha 255, 189, 122 at rest, and from 255 to 89 over six rows
        // when rising. It is cut off at the picture's bottom.
        for (int32_t i = 0; i < length && 5 + i < h; ++i)
            p.Fill(x, 5 + i, 3, 1, Art_WithAlpha(i == 0 ? kWhite : 0x60E8FFFF, 255 - 200 * i / length));
    }
    return p;
}

}  // namespace

bool Art_IsSceneryKind(const std::string& kind) {
    // Draws a small throwaway picture, so the list of kinds lives in Art_SceneryFrame alone.
    // Painters therefore have to cope with a 16 by 16 size.
    Picture probe;
    return Art_SceneryFrame(kind, 16, 16, 0, 1, &probe);
}

bool Art_SceneryFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out) {
    // The text must match whole. Only the rail, the oxygen station and the portal use `frames`;
    // the other moving kinds run on cycles of their own.
    if (kind == "flame") *out = Fire(width, height, frame);
    else if (kind == "flame:pillar") *out = Pillar(width, height, frame, false);
    else if (kind == "flame:pillar:below") *out = Pillar(width, height, frame, true);
    else if (kind == "icepillar") *out = IcePillar(width, height);
    else if (kind == "axe") *out = Axe(width, height, false);
    else if (kind == "axe:frozen") *out = Axe(width, height, true);
    else if (kind == "stonespawner") *out = StoneSpawner(width, height);
    else if (kind == "energyrail") *out = EnergyRail(width, height, frame, frames);
    else if (kind == "cloud") *out = Cloud(width, height, frame);
    else if (kind == "oxygen") *out = Oxygen(width, height, frame, frames);
    else if (kind == "portal:purple") *out = PurplePortal(width, height, frame, frames);
    else if (kind == "car") *out = Car(width, height);
    else if (kind == "bin") *out = Bin(width, height, frame);
    else if (kind == "hoverboard") *out = Hoverboard(width, height, false);
    else if (kind == "hoverboard:rising") *out = Hoverboard(width, height, true);
    else return false;
    return true;
}

}  // namespace content
