// Hulls, fists, tracks, eyes and cells of the guardians.
#include "tools/content/boss_art.h"

#include <algorithm>
#include <cmath>

#include "tools/content/interface_art.h"

namespace content {
namespace {

// Paints single frames of the guardians' parts from a kind string, a size and a frame number.
// Art_BossFrame matches the kind and calls one painter, which returns a finished picture and keeps
// nothing between calls. Hull, Fist and Tracks get their outline from InRoundBox, and the coloured
// parts mix their shades from the one colour in the kind. Colours are written as 0xRRGGBBAA.
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF, kJoint = 0x303440FF, kEye = 0xFF3020FF;

// Inside a rounded box of the picture, with `inset` pixels free at each side.
bool InRoundBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t inset, int32_t radius) {
    if (x < inset || y < inset || x >= w - inset || y >= h - inset) return false;
    // Moves the point to the nearest corner centre, so the distance is zero in the middle and
    // counts just near the edges. With a 16 by 16 box, inset 0 and radius 3, pixel (0, 0) clamps
    // to (3, 3) and 18 > 9 leaves it out. std::clamp needs low <= high, so a side must be at least
    // 2 * (inset + radius) + 1.
    const int32_t cx = std::clamp(x, inset + radius, w - inset - radius - 1);
    const int32_t cy = std::clamp(y, inset + radius, h - inset - radius - 1);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

Picture Hull(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const uint32_t light = Art_Mix(colour, kWhite, 70), dark = Art_Mix(colour, kBlack, 90);
    const int32_t radius = std::max(2, std::min(w, h) / 5);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (!InRoundBox(x, y, w, h, 0, radius)) continue;
            // Inside the full box but outside the one shrunk by a pixel, which gives a one-pixel
            // outline.
            const bool rim = !InRoundBox(x, y, w, h, 1, radius);
            p.Set(x, y, rim ? dark : y < h / 3 ? light : colour);
        }
    // Panel seams and rivets.
    for (int32_t x = w / 4; x < w; x += w / 4) p.Fill(x, h / 2, 1, h / 2 - 2, dark);
    for (int32_t x = 3; x < w - 3; x += 6) p.Set(x, h - 4, light);
    // The visor band and its eyes, glowing up and down over the frames.
    const int32_t band = std::max(3, h / 6), top = h / 4;
    p.Fill(2, top, w - 4, band, kJoint);
    const int32_t n = std::max(1, frames), f = std::max(0, frame) % n;
    // Rises to 200 at half the frames and falls again, so the loop has no jump: 8 frames give 0,
    // 50, 100, 150, 200, 150, 100, 50. A single frame stays at 0.
    const int32_t glow = n > 1 ? (f < n / 2 ? f : n - f) * 200 / std::max(1, n / 2) : 0;
    const uint32_t eye = Art_Mix(kEye, 0xFFE080FF, glow);
    const int32_t eyeW = std::max(2, w / 8);
    p.Fill(w / 2 - eyeW - 2, top + 1, eyeW, band - 2, eye);
    p.Fill(w / 2 + 2, top + 1, eyeW, band - 2, eye);
    return p;
}

Picture Fist(uint32_t colour, int32_t w, int32_t h) {
    Picture p(w, h);
    const uint32_t light = Art_Mix(colour, kWhite, 70), dark = Art_Mix(colour, kBlack, 90);
    // Painted before the hand, which starts at w / 4 and so covers the wrist's end at w / 3.
    p.Fill(0, h / 3, w / 3, h / 3, kJoint);  // the wrist
    for (int32_t y = 2; y < h - 2; ++y)
        for (int32_t x = w / 4; x < w - 1; ++x)
            if (InRoundBox(x, y, w, h, 2, std::max(2, w / 6))) p.Set(x, y, y < h / 3 ? light : colour);
    // The knuckles on the right, the fingers' seams across them.
    for (int32_t i = 1; i < 4; ++i) p.Fill(w / 2, 2 + i * (h - 4) / 4, w / 2 - 2, 1, dark);
    p.Fill(w - 3, 3, 1, h - 6, light);
    return p;
}

Picture Tracks(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t f = std::max(0, frame) % 4;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (InRoundBox(x, y, w, h, 0, h / 2 - 1)) p.Set(x, y, 0x2A2E36FF);
    // Links repeat every 4 pixels and start at 0 or 2 in turn; the bottom row mirrors the top one.
    for (int32_t x = (f * 2) % 4; x < w; x += 4) {
        p.Set(x, 0, 0x6A707CFF);
        p.Set(w - 1 - x, h - 1, 0x6A707CFF);
    }
    for (int32_t x = h / 2; x < w - h / 2; x += h) {
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy <= 4) p.Set(x + dx, h / 2 + dy, dx * dx + dy * dy <= 1 ? 0x8A92A0FF : 0x4A505CFF);
    }
    return p;
}

Picture Eye(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
    const uint32_t dark = Art_Mix(colour, kBlack, 90);
    const int32_t n = std::max(1, frames);
    const double a = 6.28318530717959 * (std::max(0, frame) % n) / n;
    // The pupil's centre circles at 0.3 r and its radius is 0.3 r, so it reaches 0.6 r at most and
    // stays within the pale part, which ends at 0.75 r.
    const double px = cx + std::cos(a) * r * 0.3, py = cy + std::sin(a) * r * 0.3;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Adding 0.5 measures from the pixel's centre, which keeps the ball symmetric.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            uint32_t c = d > r * 0.75 ? (dy < 0 ? colour : dark) : 0xE8E4DCFF;
            const double qx = x + 0.5 - px, qy = y + 0.5 - py, q = std::sqrt(qx * qx + qy * qy);
            if (d <= r * 0.75 && q < r * 0.3) c = q < r * 0.14 ? kBlack : kEye;
            p.Set(x, y, c);
        }
    return p;
}

Picture Cell(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const bool open = std::max(0, frame) % 2 == 1;
    p.Fill(0, 0, w, 3, 0x4A505CFF);
    p.Fill(0, h - 3, w, 3, 0x4A505CFF);
    p.Fill(0, 0, w, 1, 0x8A92A0FF);
    // Closed bars are h - 6 high and fill the gap between the two beams; open ones shrink to h - 6
    // - (h - 8) = 2 pixels under the top beam.
    const int32_t lift = open ? h - 8 : 0;
    for (int32_t x = 3; x < w - 2; x += 5) p.Fill(x, 3, 2, h - 6 - lift, 0x8A92A0FF);
    p.Fill(w / 2 - 3, h / 2 - 3, 6, 6, open ? 0x60FF80FF : 0xFF4030FF);  // the lock
    return p;
}

}  // namespace

// Paints a small throwaway frame, so the list of kinds exists just once, in Art_BossFrame.
bool Art_IsBossKind(const std::string& kind) {
    Picture probe;
    return Art_BossFrame(kind, 16, 16, 0, 1, &probe);
}

// For an unknown kind it returns false and leaves *out untouched.
bool Art_BossFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out) {
    uint32_t colour = 0;
    if (Art_ParseColouredKind(kind, "boss:hull:", &colour)) *out = Hull(colour, width, height, frame, frames);
    else if (Art_ParseColouredKind(kind, "boss:fist:", &colour)) *out = Fist(colour, width, height);
    else if (Art_ParseColouredKind(kind, "boss:eye:", &colour)) *out = Eye(colour, width, height, frame, frames);
    else if (kind == "boss:tracks") *out = Tracks(width, height, frame);
    else if (kind == "boss:cell") *out = Cell(width, height, frame);
    else return false;
    return true;
}

}  // namespace content
