// Store terminals and keepers, traders' hands, backup stations, cabins and
// hovering platforms.
#include "tools/content/station_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/interface_art.h"

namespace content {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
constexpr uint32_t kSteel = 0x6A7280FF, kSteelLight = 0xA8B0BCFF, kSteelDark = 0x3A404AFF;
constexpr uint32_t kScreen = 0x40D0F0FF, kScreenDark = 0x0C2030FF, kAmber = 0xF0B040FF;
constexpr uint32_t kSkin = 0xD8A888FF;

// How far along its frames a one-pass animation is: 0 at the first, 1 at the last.
double Progress(int32_t frame, int32_t frames) {
    const int32_t last = std::max(1, frames - 1);
    return double(std::clamp(frame, 0, last)) / last;
}

// --- the store ------------------------------------------------------------------------------

enum class Store { Closed, Opening, Closing, Open };

// A console with a screen under a shutter; `up` is how far the shutter is up (0-1).
Picture StoreTerminal(int32_t w, int32_t h, double up, int32_t frame) {
    Picture p(w, h);
    p.Fill(1, 2, w - 2, h - 2, kSteel);
    p.Fill(1, 2, w - 2, 1, kSteelLight);
    p.Fill(1, h - 1, w - 2, 1, kSteelDark);
    const int32_t sx = 3, sy = 4, sw = w - 6, sh = h - 9;
    p.Fill(sx, sy, sw, sh, up > 0.99 ? kScreenDark : kBlack);
    if (up > 0.99)
        for (int32_t y = sy + 1 + Art_WrapFrame(frame, 2); y < sy + sh; y += 2) p.Fill(sx + 1, y, sw - 2, 1, kScreen);
    const int32_t shutter = int32_t(std::lround(sh * (1 - up)));
    for (int32_t y = 0; y < shutter; ++y) p.Fill(sx, sy + y, sw, 1, y % 2 ? kSteelDark : kSteelLight);
    p.Fill(w / 2 - 2, h - 4, 4, 2, up > 0.99 ? 0x40F070FF : 0xF04030FF);  // the lamp under the screen
    return p;
}

Picture StorePicture(Store store, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    switch (store) {
    case Store::Closed: return StoreTerminal(w, h, 0, frame);
    case Store::Opening: return StoreTerminal(w, h, Progress(frame, frames) * 0.9, frame);
    case Store::Closing: return StoreTerminal(w, h, (1 - Progress(frame, frames)) * 0.9, frame);
    case Store::Open: break;
    }
    return StoreTerminal(w, h, 1, frame);
}

// The keeper: a small robot on the bottom row with a round head and a visor
// that blinks; dead, its shell lies broken.
Picture Keeper(bool dead, int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const uint32_t body = 0xC8A040FF, dark = Art_Mix(body, kBlack, 90);
    if (dead) {
        p.Fill(2, h - 4, w - 4, 4, dark);
        p.Fill(3, h - 5, 5, 2, body);
        p.Fill(9, h - 6, 4, 3, Art_Mix(body, kBlack, 40));
        p.Set(6, h - 7, 0xFF8040FF);
        return p;
    }
    const int32_t f = Art_WrapFrame(frame, 4), bob = f == 1 || f == 2 ? 1 : 0;
    p.Fill(4, h - 3, 3, 3, dark);
    p.Fill(9, h - 3, 3, 3, dark);
    p.Fill(3, h - 10 + bob, 10, 7 - bob, body);
    p.Fill(3, h - 10 + bob, 10, 1, Art_Mix(body, kWhite, 80));
    p.Fill(4, h - 15 + bob, 8, 5, Art_Mix(body, kWhite, 40));
    p.Fill(7, h - 15 + bob, 5, 2, f == 3 ? dark : kScreen);
    return p;
}

// --- traders' hands ------------------------------------------------------------------------

enum class Held { Pad, Box, Tool, Cup };

Picture Hands(Held held, int32_t w, int32_t h) {
    Picture p(w, h);
    const int32_t y = h - 15;  // the hands' row, at the end of the arm
    p.Fill(11, y, 3, 2, kSkin);
    switch (held) {
    case Held::Pad:
        p.Fill(12, y - 5, 3, 6, kSteelDark);
        p.Fill(13, y - 4, 1, 4, kScreen);
        break;
    case Held::Box:
        p.Fill(10, y - 5, 6, 5, 0xB08050FF);
        p.Fill(10, y - 5, 6, 1, 0xD0A070FF);
        p.Fill(12, y - 5, 2, 5, 0x806040FF);
        break;
    case Held::Tool:
        p.Fill(13, y - 6, 1, 7, kSteelLight);
        p.Fill(12, y - 7, 3, 2, kSteel);
        break;
    case Held::Cup:
        p.Fill(12, y - 3, 3, 3, kWhite);
        p.Set(15, y - 2, kWhite);
        p.Fill(12, y - 4, 3, 1, 0x804020FF);
        break;
    }
    p.Fill(11, y, 3, 2, kSkin);  // the fingers over what they hold
    return p;
}

// --- backup stations and cabins ------------------------------------------------------------

// A post on the bottom row with a lamp on top and a screen; `power` 0-1 lights them.
Picture Backup(int32_t w, int32_t h, double power, double pulse) {
    Picture p(w, h);
    p.Fill(w / 2 - 3, 6, 6, h - 6, kSteel);
    p.Fill(w / 2 - 3, 6, 1, h - 6, kSteelLight);
    p.Fill(w / 2 - 5, h - 2, 10, 2, kSteelDark);
    p.Fill(w / 2 - 2, 10, 4, 6, Art_Mix(kScreenDark, kScreen, int64_t(200 * power)));
    const uint32_t lamp = Art_Mix(0x203018FF, 0x60FF80FF, int64_t(256 * power * (0.7 + 0.3 * pulse)));
    p.Fill(w / 2 - 2, 2, 4, 4, lamp);
    if (power > 0.5) {
        p.Set(w / 2 - 3, 3, Art_WithAlpha(0x60FF80FF, int64_t(160 * pulse)));
        p.Set(w / 2 + 2, 3, Art_WithAlpha(0x60FF80FF, int64_t(160 * pulse)));
    }
    return p;
}

// A cabin on its bottom row; its door slides up into the roof as `open` goes 0 to 1.
Picture Cabin(int32_t w, int32_t h, double open, int32_t frame) {
    Picture p(w, h);
    p.Fill(0, 4, w, h - 4, kSteel);
    p.Fill(0, 0, w, 6, kSteelDark);
    p.Fill(0, 0, w, 1, kSteelLight);
    const int32_t dx = 5, dy = 8, dw = w - 10, dh = h - 8;
    p.Fill(dx, dy, dw, dh, 0x101418FF);
    const int32_t door = int32_t(std::lround(dh * (1 - open)));
    for (int32_t y = 0; y < door; ++y) {
        const int32_t fromEdge = door - 1 - y;  // the ribs ride with the door's lower edge
        p.Fill(dx, dy + y, dw, 1, fromEdge % 6 == 0 ? kSteelLight : 0x586070FF);
    }
    p.Fill(w / 2 - 1, 2, 2, 2, open > 0.99 ? 0x40F070FF : (Art_WrapFrame(frame, 4) < 2 ? 0xF04030FF : 0x601810FF));
    return p;
}

// --- hovering platforms --------------------------------------------------------------------

enum class Pad { Plain, Charged, Falling };

Picture HoverPad(Pad pad, int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t top = h / 2 - 3;
    p.Fill(0, top, w, 5, kSteel);
    p.Fill(0, top, w, 1, kSteelLight);
    p.Fill(2, top + 5, w - 4, 2, kSteelDark);
    const uint32_t lit = pad == Pad::Charged ? kAmber : pad == Pad::Falling ? 0xF04030FF : kScreen;
    const bool on = pad != Pad::Falling || Art_WrapFrame(frame, 2) == 0;
    for (int32_t x : {2, w / 2 - 1, w - 4}) p.Fill(x, top + 2, 2, 1, on ? lit : kSteelDark);
    return p;
}

// The thruster flame under a platform: a tongue that flickers longer and shorter.
Picture Thrust(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    static const int32_t kLength[] = {6, 8, 5, 7};
    const int32_t length = std::min(h, kLength[Art_WrapFrame(frame, 4)]);
    for (int32_t y = 0; y < length; ++y) {
        const int32_t half = std::max(1, 3 - 3 * y / length);
        p.Fill(w / 2 - half, y, 2 * half, 1, y < length / 3 ? kWhite : (y < 2 * length / 3 ? kAmber : 0xF06030FF));
    }
    return p;
}

// A charging ring: an arc round the middle that closes frame by frame.
Picture ChargeRing(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const double full = Progress(frame, frames), cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::hypot(dx, dy);
            if (d > r || d < r - 2) continue;
            const double a = std::atan2(dx, -dy) / (2 * std::numbers::pi);  // 0 at the top, clockwise
            if ((a < 0 ? a + 1 : a) <= full) p.Set(x, y, full >= 1 ? kWhite : kAmber);
        }
    return p;
}

}  // namespace

bool Art_IsStationKind(const std::string& kind) {
    Picture probe;
    return Art_StationFrame(kind, 16, 16, 0, 1, &probe);
}

bool Art_StationFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out) {
    const double pulse = Art_Pulse(frame, frames);
    if (kind == "store:closed") *out = StorePicture(Store::Closed, width, height, frame, frames);
    else if (kind == "store:opening") *out = StorePicture(Store::Opening, width, height, frame, frames);
    else if (kind == "store:closing") *out = StorePicture(Store::Closing, width, height, frame, frames);
    else if (kind == "store:open") *out = StorePicture(Store::Open, width, height, frame, frames);
    else if (kind == "keeper") *out = Keeper(false, width, height, frame);
    else if (kind == "keeper:dead") *out = Keeper(true, width, height, frame);
    else if (kind == "hands:pad") *out = Hands(Held::Pad, width, height);
    else if (kind == "hands:box") *out = Hands(Held::Box, width, height);
    else if (kind == "hands:tool") *out = Hands(Held::Tool, width, height);
    else if (kind == "hands:cup") *out = Hands(Held::Cup, width, height);
    else if (kind == "backup:starting") *out = Backup(width, height, Progress(frame, frames), 1);
    else if (kind == "backup:on") *out = Backup(width, height, 1, pulse);
    else if (kind == "cabin:idle") *out = Cabin(width, height, 0, frame);
    else if (kind == "cabin:opening") *out = Cabin(width, height, Progress(frame, frames), frame);
    else if (kind == "hoverpad") *out = HoverPad(Pad::Plain, width, height, frame);
    else if (kind == "hoverpad:charged") *out = HoverPad(Pad::Charged, width, height, frame);
    else if (kind == "hoverpad:falling") *out = HoverPad(Pad::Falling, width, height, frame);
    else if (kind == "hoverpad:thrust") *out = Thrust(width, height, frame);
    else if (kind == "hoverpad:charge") *out = ChargeRing(width, height, frame, frames);
    else return false;
    return true;
}

}  // namespace content
