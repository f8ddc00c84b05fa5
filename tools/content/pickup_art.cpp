// Equipment pickups, melee swings, whips, boomerangs, sideways lightning and
// downward beams.
#include "tools/content/pickup_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/fx_art.h"
#include "tools/content/shot_art.h"

namespace content {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kDark = 0x202630FF;
constexpr uint32_t kSteel = 0x7A8290FF, kSteelLight = 0xB8C0CCFF;

void Dot(Picture* p, double x, double y, uint32_t colour) {
    p->Set(int32_t(std::lround(x)), int32_t(std::lround(y)), colour);
}

// A glint: a light diagonal stripe crossing the picture's painted pixels over
// the frames.
void Glint(Picture* p, int32_t frame, int32_t frames) {
    const int32_t n = std::max(1, frames), span = p->width + p->height;
    const int32_t at = span * Art_WrapFrame(frame, n) / n - p->height / 2;
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x)
            if (p->Alpha(x, y) == 255 && std::abs(x + y - at) <= 1) p->Set(x, y, Art_Mix(p->At(x, y), kWhite, 150));
}

enum class Pickup { Psi, Jetpack, Cryo, Flashlight };

Picture PickupPicture(Pickup kind, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t cx = w / 2, cy = h / 2;
    switch (kind) {
    case Pickup::Psi:  // a headband with a violet lens over one eye
        for (int32_t i = -5; i <= 5; ++i) p.Fill(cx + i, cy - 3 + std::abs(i) / 2, 1, 2, kSteel);
        p.Fill(cx - 6, cy, 2, 4, kSteel);
        p.Fill(cx + 4, cy - 1, 4, 4, 0xB060F0FF);
        p.Fill(cx + 5, cy, 1, 1, kWhite);
        break;
    case Pickup::Jetpack:  // two tanks side by side with nozzles
        for (int32_t side : {-4, 1}) {
            p.Fill(cx + side, cy - 5, 3, 9, 0xC04030FF);
            p.Fill(cx + side, cy - 5, 1, 9, 0xE07060FF);
            p.Fill(cx + side, cy + 4, 3, 2, kDark);
        }
        p.Fill(cx - 1, cy - 3, 2, 5, kSteel);
        break;
    case Pickup::Cryo:  // a frosted canister
        p.Fill(cx - 3, cy - 5, 6, 10, 0x80D8F0FF);
        p.Fill(cx - 3, cy - 5, 6, 1, kSteelLight);
        p.Fill(cx - 3, cy + 4, 6, 1, kSteel);
        p.Fill(cx - 1, cy - 2, 2, 4, kWhite);
        break;
    case Pickup::Flashlight:  // a torch pointing right
        p.Fill(cx - 6, cy - 1, 8, 3, kSteel);
        p.Fill(cx - 6, cy - 1, 8, 1, kSteelLight);
        p.Fill(cx + 2, cy - 2, 3, 5, kSteelLight);
        p.Fill(cx + 5, cy - 2, 1, 5, 0xFFF0A0FF);
        break;
    }
    Glint(&p, frame, frames);
    return p;
}

// An arc in front of the origin sweeping from above to below, its trail fading.
Picture Swing(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    // The blade's angle, up (-90) to down (+90).
    const double lead = -std::numbers::pi / 2 + std::numbers::pi * (f + 1) / n;
    const int64_t fade = 255 - 160 * f / n;
    for (int32_t step = 0; step <= 40; ++step) {
        const double a = -std::numbers::pi / 2 + (lead + std::numbers::pi / 2) * step / 40.0;
        const int64_t alpha = fade * (20 + step * 2) / 100;
        for (double rr = r * 0.55; rr <= r; rr += 0.5)
            Dot(&p, cx + rr * std::cos(a), cy + rr * std::sin(a), Art_WithAlpha(rr > r - 1.5 ? kWhite : colour, alpha));
    }
    return p;
}

// A lash from the left end: a wavy cord reaching further right each frame.
Picture Whip(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
    const int32_t reach = std::max(2, w * (f + 1) / n);
    for (int32_t x = 0; x < reach; ++x) {
        const double y = h / 2.0 + (h / 2.0 - 1.5) * std::sin(x * 0.5 + f * 0.7) * x / w;
        p.Fill(x, int32_t(std::lround(y)), 1, 2, x >= reach - 2 ? kWhite : colour);
    }
    return p;
}

// A boomerang: two arms at a right angle about the middle, a quarter turn
// over the frames.
Picture Boomerang(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    const double turn = std::numbers::pi / 2 * Art_WrapFrame(frame, frames) / std::max(1, frames);
    for (double a : {turn, turn + std::numbers::pi / 2})
        for (double t = 0; t <= r; t += 0.5) {
            const double x = cx + t * std::cos(a), y = cy + t * std::sin(a);
            p.Fill(int32_t(std::lround(x)) - 1, int32_t(std::lround(y)) - 1, 2, 2, 0xC89050FF);
        }
    p.Fill(int32_t(cx) - 1, int32_t(cy) - 1, 2, 2, kWhite);
    return p;
}

// Lightning reaching right: a downward bolt of the turned size, turned.
Picture SideBolt(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    const Picture down = Art_Bolt(h, w, frame, frames, colour);
    Picture p(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (down.Alpha(y, x) != 0) p.Set(x, y, down.At(y, x));
    return p;
}

// Speed lines behind a dashing body standing on the bottom row in the middle:
// rows across the body's height reach back (left) from its middle by lengths
// that change from frame to frame; fading, they shorten and fade to nothing.
Picture DashTrail(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames, bool fading) {
    Picture p(w, h);
    const int32_t n = std::max(1, frames), f = fading ? std::clamp(frame, 0, n - 1) : Art_WrapFrame(frame, n);
    const double left = fading ? 1.0 - double(f + 1) / n : 1.0;
    if (left <= 0) return p;
    const int32_t body = std::min(h, 30), cx = w / 2;
    for (int32_t row = 0; row < body; row += 3) {
        const uint32_t seed = uint32_t(row * 7 + (fading ? 0 : f) * 13);
        const int32_t length = int32_t((6 + int32_t(seed % 9)) * (w / 32.0) * (0.4 + 0.6 * left));
        const int32_t y = h - 2 - row;
        for (int32_t i = 0; i < length; ++i)
            p.Set(cx - 2 - i, y, Art_WithAlpha(i < 2 ? kWhite : colour, int64_t(230 * left * (length - i) / length)));
    }
    return p;
}

// The defender companion: a small core with a shield arc that circles it once
// over the frames.
Picture Defender(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    const double at = 2 * std::numbers::pi * Art_WrapFrame(frame, frames) / std::max(1, frames);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            if (d <= r * 0.35) {
                p.Set(x, y, d <= r * 0.15 ? kWhite : 0x60C8FFFF);
                continue;
            }
            double off = std::fabs(std::atan2(dy, dx) - at);
            off = std::min(off, 2 * std::numbers::pi - off);
            if (d <= r && d > r - 2 && off < std::numbers::pi / 3)
                p.Set(x, y, Art_WithAlpha(0x90E0FFFF, int64_t(255 - 400 * off / std::numbers::pi)));
        }
    return p;
}

// A missile flying nose up: the sideways missile of the turned size, turned a
// quarter to the left.
Picture RocketUp(const std::string& hex, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture side;
    Picture p(w, h);
    if (!Art_ShotFrame("shot:missile:" + hex, h, w, frame, frames, &side)) return p;
    for (int32_t sy = 0; sy < side.height; ++sy)
        for (int32_t sx = 0; sx < side.width; ++sx)
            if (side.Alpha(sx, sy) != 0) p.Set(sy, side.width - 1 - sx, side.At(sx, sy));
    return p;
}

Picture DownBeam(uint32_t colour, int32_t w, int32_t h) {
    Picture p(w, h);
    const double cx = w / 2.0, half = w / 2.0;
    for (int32_t x = 0; x < w; ++x) {
        const double d = std::fabs(x + 0.5 - cx) / half;
        if (d > 1) continue;
        const uint32_t c = d < 0.2 ? kWhite : colour;
        p.Fill(x, 0, 1, h, Art_WithAlpha(c, int64_t(255 * (1 - d * d))));
    }
    return p;
}

}  // namespace

bool Art_IsPickupKind(const std::string& kind) {
    Picture probe;
    return Art_PickupFrame(kind, 16, 16, 0, 1, &probe);
}

bool Art_PickupFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out) {
    uint32_t colour = 0;
    if (kind == "pickup:psi") *out = PickupPicture(Pickup::Psi, width, height, frame, frames);
    else if (kind == "pickup:jetpack") *out = PickupPicture(Pickup::Jetpack, width, height, frame, frames);
    else if (kind == "pickup:cryo") *out = PickupPicture(Pickup::Cryo, width, height, frame, frames);
    else if (kind == "pickup:flashlight") *out = PickupPicture(Pickup::Flashlight, width, height, frame, frames);
    else if (kind == "boomerang") *out = Boomerang(width, height, frame, frames);
    else if (kind == "defender") *out = Defender(width, height, frame, frames);
    else if (Art_ParseColouredKind(kind, "swing:", &colour)) *out = Swing(colour, width, height, frame, frames);
    else if (Art_ParseColouredKind(kind, "whip:", &colour)) *out = Whip(colour, width, height, frame, frames);
    else if (Art_ParseColouredKind(kind, "hbolt:", &colour)) *out = SideBolt(colour, width, height, frame, frames);
    else if (Art_ParseColouredKind(kind, "beam:down:", &colour)) *out = DownBeam(colour, width, height);
    else if (Art_ParseColouredKind(kind, "rocket:up:", &colour))
        *out = RocketUp(kind.substr(std::string("rocket:up:").size()), width, height, frame, frames);
    else if (Art_ParseColouredKind(kind, "dashtrail:", &colour))
        *out = DashTrail(colour, width, height, frame, frames, false);
    else if (Art_ParseColouredKind(kind, "dashfade:", &colour))
        *out = DashTrail(colour, width, height, frame, frames, true);
    else return false;
    return true;
}

}  // namespace content
