// The hacking terminal's pictures: body, screen sheets, gates, ring marker and tunnel.
#include "tools/content/hacking_art.h"

#include <algorithm>
#include <cstdlib>

#include "tools/content/interface_art.h"
#include "tools/content/pictogram_art.h"

namespace content {
namespace {

constexpr uint32_t kOutline = 0x161A24FF;
constexpr uint32_t kCase = 0x4A5566FF;
constexpr uint32_t kCaseLight = 0x6E7A8CFF;
constexpr uint32_t kCaseDark = 0x333B49FF;
constexpr uint32_t kBezel = 0x0C0F14FF;
constexpr uint32_t kScreenIdle = 0x0A1C1CFF;
constexpr uint32_t kScreenPlay = 0x081428FF;
constexpr uint32_t kScreenOff = 0x060606FF;
constexpr uint32_t kGrid = 0x122440FF;
constexpr uint32_t kCraft = 0x70F0FFFF;
constexpr uint32_t kCraftTip = 0xFFFFFFFF;
constexpr uint32_t kWall = 0xFF4080FF;
constexpr uint32_t kWallEdge = 0xFFB0D0FF;
constexpr uint32_t kGate = 0xFF9030D8;
constexpr uint32_t kGateRim = 0xFFD890FF;
constexpr uint32_t kMarker = 0xE8FFFFFF;
constexpr uint32_t kMarkerRim = 0x20A0C0FF;
constexpr uint32_t kFrame = 0x40E0E0FF;
constexpr uint32_t kFail = 0xFF2020A0;
constexpr uint32_t kPipOn = 0x60FF80FF;
constexpr uint32_t kPipOff = 0x2A3340FF;
constexpr uint32_t kArrow = 0x8090A0FF;

constexpr int32_t kCellsWide = 36;  // the small screen's width: one pixel a cell
constexpr int32_t kFieldRows = 17;  // the flight's rows 0-16

// The flight walls' open rows (kinds 1-7); any other kind is open everywhere.
bool WallOpen(int32_t kind, int32_t u) {
    switch (kind) {
    case 1: return u >= 10;
    case 2: return u <= 9;
    case 3: return u >= 8 && u <= 11;
    case 4: return u >= 7 && u <= 10;
    case 5: return u >= 9 && u <= 12;
    case 6: return (u >= 3 && u <= 5) || (u >= 11 && u <= 13);
    case 7: return u <= 2 || (u >= 7 && u <= 10) || u >= 14;
    default: return true;
    }
}

// Flight geometry at scale s (1 on the terminal, 3 enlarged): the field's
// row u is centred on row s * (4 + u), so the craft drawn (u - 8) * s lower
// than its own row 12 * s stands on row u; the craft spans columns 5s to
// 9s - 1 and the walls start at column 34s, so a wall drawn d cells left
// meets the craft while d runs from 26 to 30, the game's hit window.
int32_t RowOf(int32_t s, int32_t u) { return s * (4 + u); }

void Craft(Picture* p, int32_t s) {
    const int32_t top = RowOf(s, 8) - (s - 1) / 2;
    p->Fill(5 * s, top, 4 * s, s, kCraft);
    p->Fill(8 * s, top, s, s, kCraftTip);
    p->Fill(5 * s, top - s, s, s, kCraft);
    p->Fill(5 * s, top + s, s, s, kCraft);
}

void Wall(Picture* p, int32_t s, int32_t kind) {
    const int32_t half = (s - 1) / 2, screenBottom = 24 * s;
    for (int32_t u = 0; u < kFieldRows; ++u) {
        if (WallOpen(kind, u)) continue;
        int32_t top = RowOf(s, u) - half, bottom = RowOf(s, u) + half;
        if (u == 0) top = 0;
        if (u == kFieldRows - 1) bottom = screenBottom - 1;
        p->Fill(34 * s, top, 2 * s, bottom - top + 1, kWall);
        p->Fill(34 * s, top, std::max(1, s / 2), bottom - top + 1, kWallEdge);
    }
}

// The terminal's small screen sheet: 0 craft, 1-7 walls, 8 the sinking
// arrow, 9 the failure flash, 10 the open screen (and the win flash), 11-14
// the progress pips, 16 the hacked tick, 17 the locked screen.
Picture Screen(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t screenW = kCellsWide, screenH = 24;
    if (frame == 0) Craft(&p, 1);
    else if (frame >= 1 && frame <= 7) Wall(&p, 1, frame);
    else if (frame == 8) {
        p.Fill(4, 25, 1, 2, kArrow);
        p.Fill(2, 27, 5, 1, kArrow);
        p.Fill(3, 28, 3, 1, kArrow);
        p.Set(4, 29, kArrow);
    } else if (frame == 9) {
        p.Fill(0, 0, screenW, screenH, kFail);
    } else if (frame == 10) {
        p.Fill(0, 0, screenW, screenH, 0x145A2CFF);
        Art_Rim(&p, 0, 0, screenW, screenH, 0x40E070FF);
        Art_PaintPictogramCentred(&p, "unlock", 0, 0, screenW, screenH, 0x9CFFB0FF, 0);
    } else if (frame >= 11 && frame <= 14) {
        for (int32_t pip = 0; pip < 3; ++pip) {
            const int32_t x = 11 + pip * 5;
            p.Fill(x, 26, 3, 3, pip < frame - 11 ? kPipOn : kPipOff);
        }
    } else if (frame == 16) {
        Art_PaintPictogramCentred(&p, "tick", 0, 0, screenW, screenH, 0xC8FFD0FF, 0);
    } else if (frame == 17) {
        p.Fill(0, 0, screenW, screenH, 0x3A0C10FF);
        Art_Rim(&p, 0, 0, screenW, screenH, 0xE04040FF);
        Art_PaintPictogramCentred(&p, "lock", 0, 0, screenW, screenH, 0xFF7070FF, 0);
    }
    return p;
}

// The enlarged flight sheet: 0 craft, 1-7 walls, 8 the screen's frame, 9 the failure flash.
Picture Zoom(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t s = std::max(1, width / kCellsWide);
    if (frame == 0) Craft(&p, s);
    else if (frame >= 1 && frame <= 7) Wall(&p, s, frame);
    else if (frame == 8) {
        for (int32_t y = s; y < height - s; y += s) p.Fill(s, y, width - 2 * s, 1, 0x40E0E018);
        Art_Rim(&p, 0, 0, width, height, 0x0A3040FF);
        Art_Rims(&p, 1, 1, width - 2, height - 2, 2, kFrame);
        const int32_t arm = width / 8;
        for (int32_t corner = 0; corner < 4; ++corner) {
            const int32_t x = corner % 2 == 0 ? 0 : width - arm, y = corner < 2 ? 0 : height - 4;
            p.Fill(x, y, arm, 4, 0xB0FFFFFF);
            p.Fill(corner % 2 == 0 ? 0 : width - 4, corner < 2 ? 0 : height - arm, 4, arm, 0xB0FFFFFF);
        }
    } else if (frame == 9) {
        p.Fill(3, 3, width - 6, height - 6, 0xFF202080);
    }
    return p;
}

// Gate `letter` approaching: frame f is the gate at (f + 1) / frames of its
// full size round the picture's centre. Upright, A closes the left half, B
// the top half and C all but the bottom-left quarter; the game turns a gate
// half round by drawing it with both scales -1.
bool GateBlocks(char letter, double qx, double qy, double gx, double gy) {
    if (letter == 'A') return qx <= -gx;
    if (letter == 'B') return qy <= -gy;
    return !(qx < -gx && qy > gy);
}

Picture Gate(char letter, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const double scale = double(std::clamp(frame, 0, frames - 1) + 1) / double(std::max(1, frames));
    const double hw = width / 2.0, hh = height / 2.0, gx = width / 27.0, gy = height / 18.0;
    const auto inside = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const double qx = (x + 0.5 - hw) / scale, qy = (y + 0.5 - hh) / scale;
        return qx > -hw && qx < hw && qy > -hh && qy < hh && GateBlocks(letter, qx, qy, gx, gy);
    };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            if (!inside(x, y)) continue;
            const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            p.Set(x, y, rim ? kGateRim : kGate);
        }
    // The outline of the gate's whole frame, where it is open too.
    const int32_t fw = std::max(1, int32_t(width * scale + 0.5)), fh = std::max(1, int32_t(height * scale + 0.5));
    const int32_t fx = (width - fw) / 2, fy = (height - fh) / 2;
    for (int32_t x = fx; x < fx + fw; ++x)
        for (int32_t y : {fy, fy + fh - 1})
            if (p.Alpha(x, y) == 0) p.Set(x, y, 0xFFD89080);
    for (int32_t y = fy; y < fy + fh; ++y)
        for (int32_t x : {fx, fx + fw - 1})
            if (p.Alpha(x, y) == 0) p.Set(x, y, 0xFFD89080);
    return p;
}

// The ring marker: frame p puts the marker on ring place p.
Picture Marker(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t rx = (width * hack::kRingHalfWidth + hack::kBigWidth / 2) / hack::kBigWidth;
    const int32_t ry = (height * hack::kRingHalfHeight + hack::kBigHeight / 2) / hack::kBigHeight;
    const int32_t place = ((frame % 4) + 4) % 4;
    const int32_t cx = width / 2 + (place == 1 || place == 2 ? rx : -rx);
    const int32_t cy = height / 2 + (place >= 2 ? ry : -ry);
    const int32_t r = std::max(1, width / 24);
    for (int32_t y = -r - 1; y <= r + 1; ++y)
        for (int32_t x = -r - 1; x <= r + 1; ++x) {
            const int32_t d = std::abs(x) + std::abs(y);
            if (d <= r) p.Set(cx + x, cy + y, kMarker);
            else if (d == r + 1) p.Set(cx + x, cy + y, kMarkerRim);
        }
    return p;
}

// The enlarged tunnel's background: rings rushing out of the vanishing
// point, one step further each frame, and the marker's path round the ring.
Picture Tunnel(int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    p.Fill(0, 0, width, height, 0x060A18FF);
    constexpr int32_t kRings = 4;
    for (int32_t k = 0; k < kRings; ++k) {
        const double t = (k + double(((frame % frames) + frames) % frames) / frames) / kRings;
        const double scale = t * t;
        const int32_t fw = std::max(2, int32_t(width * scale + 0.5)), fh = std::max(2, int32_t(height * scale + 0.5));
        const uint32_t colour = Art_Mix(0x1A3050FF, 0x3CA0C0FF, int64_t(t * 256));
        Art_Rim(&p, (width - fw) / 2, (height - fh) / 2, fw, fh, colour);
    }
    const int32_t rx = (width * hack::kRingHalfWidth + hack::kBigWidth / 2) / hack::kBigWidth;
    const int32_t ry = (height * hack::kRingHalfHeight + hack::kBigHeight / 2) / hack::kBigHeight;
    const int32_t cx = width / 2, cy = height / 2;
    for (int32_t x = cx - rx; x <= cx + rx; x += 2) {
        p.Set(x, cy - ry, 0x2E6A80FF);
        p.Set(x, cy + ry, 0x2E6A80FF);
    }
    for (int32_t y = cy - ry; y <= cy + ry; y += 2) {
        p.Set(cx - rx, y, 0x2E6A80FF);
        p.Set(cx + rx, y, 0x2E6A80FF);
    }
    return p;
}

// The terminal's body: a cabinet on a foot with its screen window, the
// panel for the pips, a lamp, a keyboard ledge and vents.
enum class BodyState { Idle, Playing, Off, PowerUp };

Picture Body(BodyState state, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const int32_t footTop = height - 8;
    p.Fill(1, 0, width - 2, footTop, kOutline);
    p.Fill(2, 1, width - 4, footTop - 2, kCase);
    p.Fill(2, 1, 2, footTop - 2, kCaseLight);
    p.Fill(width - 4, 1, 2, footTop - 2, kCaseDark);
    p.Fill(0, footTop, width, 8, kOutline);
    p.Fill(1, footTop + 1, width - 2, 6, kCaseDark);
    p.Fill(1, footTop + 1, width - 2, 1, kCaseLight);
    // The screen's window: rows 6-29, columns 4-39 (the small screen's place).
    const int32_t sx = hack::kScreenLeft + width / 2, sy = hack::kScreenTop + height - 1;
    p.Fill(sx - 1, sy - 1, hack::kScreenWidth + 2, hack::kScreenHeight + 2, kBezel);
    uint32_t screen = kScreenIdle;
    if (state == BodyState::Playing) screen = kScreenPlay;
    if (state == BodyState::Off) screen = kScreenOff;
    if (state == BodyState::PowerUp)
        screen = Art_Mix(kScreenOff, kScreenIdle, int64_t(256 * (frame + 1) / std::max(1, frames)));
    p.Fill(sx, sy, hack::kScreenWidth, hack::kScreenHeight, screen);
    for (int32_t y = sy; y < sy + hack::kScreenHeight; ++y) {
        if (state == BodyState::Idle && (y - sy) % 2 == 1) p.Fill(sx, y, hack::kScreenWidth, 1, 0x0E2424FF);
        if (state == BodyState::Playing && (y - sy) % 6 == 5) p.Fill(sx, y, hack::kScreenWidth, 1, kGrid);
    }
    if (state == BodyState::Playing)
        for (int32_t x = sx + 5; x < sx + hack::kScreenWidth; x += 6) p.Fill(x, sy, 1, hack::kScreenHeight, kGrid);
    if (state == BodyState::PowerUp) p.Fill(sx, sy + (frame * 4) % hack::kScreenHeight, hack::kScreenWidth, 1,
                                            0x60C0C0FF);
    // The panels under the screen, where the pips and the sinking arrow show.
    const int32_t panel = sy + hack::kScreenHeight + 1;
    p.Fill(sx + 1, panel, 7, 6, kBezel);
    p.Fill(sx + 10, panel, 15, 6, kBezel);
    // The lamp.
    uint32_t lamp = 0x303838FF;
    if (state == BodyState::Idle) lamp = frame % 4 < 2 ? 0x40E070FF : 0x1E5A34FF;
    if (state == BodyState::Playing) lamp = frame % 2 == 0 ? 0xFFB030FF : 0xC07818FF;
    if (state == BodyState::Off) lamp = 0x5A1818FF;
    if (state == BodyState::PowerUp) lamp = frame % 2 == 0 ? 0x40E070FF : 0x303838FF;
    p.Fill(sx + 31, panel + 1, 3, 3, lamp);
    // Keyboard ledge and vents.
    const int32_t ledge = panel + 7;
    p.Fill(3, ledge, width - 6, 6, kCaseLight);
    p.Fill(3, ledge + 5, width - 6, 1, kCaseDark);
    for (int32_t x = 5; x < width - 6; x += 3) p.Fill(x, ledge + 2, 2, 2, kCaseDark);
    for (int32_t y = ledge + 9; y < footTop - 2; y += 3) p.Fill(10, y, width - 20, 1, kCaseDark);
    return p;
}

bool ParseBody(const std::string& kind, BodyState* state) {
    if (kind == "terminal:idle") *state = BodyState::Idle;
    else if (kind == "terminal:playing") *state = BodyState::Playing;
    else if (kind == "terminal:off") *state = BodyState::Off;
    else if (kind == "terminal:powerup") *state = BodyState::PowerUp;
    else return false;
    return true;
}

bool ParseGate(const std::string& kind, char* letter) {
    if (kind.size() != 10 || kind.compare(0, 9, "hackgate:") != 0) return false;
    *letter = kind[9];
    return *letter == 'A' || *letter == 'B' || *letter == 'C';
}

}  // namespace

bool Art_IsHackingKind(const std::string& kind) {
    BodyState state;
    char letter;
    return ParseBody(kind, &state) || ParseGate(kind, &letter) || kind == "hackscreen" || kind == "hackzoom" ||
           kind == "hackmarker" || kind == "hacktunnel";
}

bool Art_HackingFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out) {
    BodyState state;
    char letter;
    if (ParseBody(kind, &state)) *out = Body(state, width, height, frame, frames);
    else if (ParseGate(kind, &letter)) *out = Gate(letter, width, height, frame, frames);
    else if (kind == "hackscreen") *out = Screen(width, height, frame);
    else if (kind == "hackzoom") *out = Zoom(width, height, frame);
    else if (kind == "hackmarker") *out = Marker(width, height, frame);
    else if (kind == "hacktunnel") *out = Tunnel(width, height, frame, std::max(1, frames));
    else return false;
    return true;
}

}  // namespace content
