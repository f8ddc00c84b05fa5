// The slot machine's pictures: the cabinet in its three looks and the two reel strips.
#include "tools/content/slot_machine_art.h"

#include <algorithm>

namespace content {
namespace {

constexpr uint32_t kOutline = 0x1A1012FF;
constexpr uint32_t kGold = 0xF0C040FF;
constexpr uint32_t kGoldDark = 0xA07018FF;
constexpr uint32_t kWindow = 0x101014FF;
constexpr uint32_t kBulbOn = 0xFFF4B0FF;
constexpr uint32_t kBulbOff = 0x806838FF;
constexpr uint32_t kSteel = 0xA0A8B4FF;

enum class Look { Idle, High, Spin };

bool ParseLook(const std::string& kind, Look* look) {
    if (kind == "slotmachine:idle") *look = Look::Idle;
    else if (kind == "slotmachine:high") *look = Look::High;
    else if (kind == "slotmachine:spin") *look = Look::Spin;
    else return false;
    return true;
}

bool ParseReel(const std::string& kind, bool* high) {
    if (kind == "slotreel:low") *high = false;
    else if (kind == "slotreel:high") *high = true;
    else return false;
    return true;
}

// The cabinet: a marquee of bulbs round a coin, the reels' window, buttons,
// the payout tray and a lever on the right, pulled down while it spins. The
// bulbs blink in turn when idle and chase round while spinning.
Picture Cabinet(Look look, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const uint32_t body = look == Look::High ? 0x6A2CA0FF : 0xB02838FF;
    const uint32_t light = Art_Mix(body, 0xFFFFFFFF, 60), dark = Art_Mix(body, 0x000000FF, 90);
    const int32_t right = width - 3;  // the cabinet's columns 1 .. right - 1; the lever right of it
    p.Fill(1, 0, right - 1, height, kOutline);
    p.Fill(2, 1, right - 3, height - 2, body);
    p.Fill(2, 1, 1, height - 2, light);
    p.Fill(right - 2, 1, 1, height - 2, dark);
    // The marquee.
    p.Fill(3, 2, right - 5, 11, 0x2A0E14FF);
    int32_t bulb = 0;
    for (int32_t x = 4; x < right - 3; x += 3, ++bulb)
        for (int32_t y : {3, 11}) {
            const bool on = look == Look::Spin ? (bulb + frame) % 4 == 0 : (bulb + frame) % 2 == 0;
            p.Set(x, y, on ? kBulbOn : kBulbOff);
        }
    const int32_t coins = look == Look::High ? 2 : 1;
    for (int32_t c = 0; c < coins; ++c) {
        const int32_t cx = (right + 1) / 2 - 4 * (coins - 1) + 8 * c;
        p.Fill(cx - 2, 5, 5, 5, kGoldDark);
        p.Fill(cx - 1, 5, 3, 5, kGold);
        p.Fill(cx - 2, 6, 5, 3, kGold);
        p.Set(cx, 7, kGoldDark);
    }
    // The reels' window: the reels are drawn into it.
    const int32_t wx = width / 2 + slot::kReelLeft - 1, wy = height - 1 + slot::kReelTop - 1;
    p.Fill(wx - 1, wy - 1, 3 * slot::kReelPitch + 4, slot::kReelHeight + 4, kGold);
    p.Fill(wx, wy, 3 * slot::kReelPitch + 2, slot::kReelHeight + 2, kWindow);
    // Buttons, the payout tray and the plinth.
    const int32_t below = wy + slot::kReelHeight + 4;
    p.Fill(3, below, right - 5, 1, kGold);
    for (int32_t b = 0; b < 3; ++b) p.Fill(8 + 8 * b, below + 3, 5, 3, b == 1 ? 0x40C060FF : 0xF0E0A0FF);
    p.Fill(7, height - 15, right - 13, 7, kGoldDark);
    p.Fill(8, height - 14, right - 15, 5, kWindow);
    p.Fill(2, height - 6, right - 3, 5, dark);
    // The lever: a rod on a hub, its knob up, or down while the reels spin.
    const int32_t hub = wy + slot::kReelHeight / 2;
    p.Fill(right, hub - 1, 3, 5, kSteel);
    const int32_t knob = look == Look::Spin ? hub + 6 : wy - 6;
    const int32_t top = std::min(knob + 2, hub), bottom = std::max(knob + 2, hub);
    p.Fill(right + 1, top, 1, bottom - top + 1, kSteel);
    p.Fill(right, knob, 3, 4, 0xE03030FF);
    p.Set(right + 1, knob + 1, 0xFFA0A0FF);
    return p;
}

// The symbols, 8 x 8, centred on (cx, cy).
void Coin(Picture* p, int32_t cx, int32_t cy) {
    for (int32_t y = -4; y < 4; ++y)
        for (int32_t x = -4; x < 4; ++x) {
            const int32_t r = (2 * x + 1) * (2 * x + 1) + (2 * y + 1) * (2 * y + 1);
            if (r <= 50) p->Set(cx + x, cy + y, r > 30 ? kGoldDark : kGold);
        }
    p->Fill(cx - 1, cy - 2, 1, 2, 0xFFF8D0FF);
    p->Fill(cx, cy - 2, 1, 4, kGoldDark);
}

void Bomb(Picture* p, int32_t cx, int32_t cy) {
    for (int32_t y = -3; y < 4; ++y)
        for (int32_t x = -4; x < 3; ++x) {
            const int32_t r = (2 * x + 1) * (2 * x + 1) + (2 * y) * (2 * y);
            if (r <= 40) p->Set(cx + x, cy + y + 1, r > 26 ? 0x101018FF : 0x383848FF);
        }
    p->Set(cx - 2, cy - 1, 0x9090A8FF);
    p->Set(cx + 1, cy - 3, 0x806040FF);
    p->Set(cx + 2, cy - 4, 0xFF8020FF);
    p->Set(cx + 3, cy - 4, 0xFFE040FF);
    p->Set(cx + 2, cy - 3, 0xFFE040FF);
}

void Medkit(Picture* p, int32_t cx, int32_t cy) {
    p->Fill(cx - 4, cy - 4, 8, 8, 0x1E7A3CFF);
    p->Fill(cx - 3, cy - 3, 6, 6, 0xFFFFFFFF);
    p->Fill(cx - 1, cy - 3, 2, 6, 0x30C050FF);
    p->Fill(cx - 3, cy - 1, 6, 2, 0x30C050FF);
}

void Gem(Picture* p, int32_t cx, int32_t cy) {
    static const char* const kRows[] = {"..####..", ".#HH###.", "#H######", "########",
                                        ".#####D.", "..###D..", "...#D...", "........"};
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const char c = kRows[y][x];
            if (c == '.') continue;
            p->Set(cx - 4 + x, cy - 4 + y, c == 'H' ? 0xC0F8FFFF : c == 'D' ? 0x1070A0FF : 0x40D0F0FF);
        }
}

// Reel position `frame`: the strip slides down by a symbol every 8
// positions; slot j of the strip holds symbol (-j) mod 3, so positions 0, 8
// and 16 (and 24, 32, 40) show the coin, the second symbol and the gem.
Picture Reel(bool high, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t pitch = height, offset = (frame * pitch + slot::kPositionsPerSymbol / 2) / slot::kPositionsPerSymbol;
    const uint32_t paper = high ? 0xE8E0F4FF : 0xF0E8D0FF;
    p.Fill(0, 0, width, height, paper);
    p.Fill(1, 0, 1, height, Art_Mix(paper, 0x000000FF, 40));
    p.Fill(width - 2, 0, 1, height, Art_Mix(paper, 0x000000FF, 40));
    p.Fill(0, 0, 1, height, 0x303034FF);
    p.Fill(width - 1, 0, 1, height, 0x303034FF);
    Picture strip(width, height);
    for (int32_t j = -(offset / pitch) - 2; j <= 1; ++j) {
        // Slot j's centre, in the window.
        const int32_t cy = j * pitch + pitch / 2 + offset;
        if (cy < -pitch || cy > 2 * pitch) continue;
        const int32_t symbol = ((-j) % 3 + 3) % 3;
        if (symbol == 0) Coin(&strip, width / 2, cy);
        else if (symbol == 1 && high) Medkit(&strip, width / 2, cy);
        else if (symbol == 1) Bomb(&strip, width / 2, cy);
        else Gem(&strip, width / 2, cy);
    }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 2; x < width - 2; ++x) {
            const uint8_t* q = &strip.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            if (q[3] != 0) p.Set(x, y, uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | 0xFF);
        }
    // The window's shade at the top and bottom of the reel.
    for (int32_t y : {0, height - 1})
        for (int32_t x = 1; x < width - 1; ++x) p.Set(x, y, Art_Mix(paper, 0x000000FF, 110));
    return p;
}

}  // namespace

bool Art_IsSlotMachineKind(const std::string& kind) {
    Look look;
    bool high;
    return ParseLook(kind, &look) || ParseReel(kind, &high);
}

bool Art_SlotMachineFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    Look look;
    bool high;
    if (ParseLook(kind, &look)) *out = Cabinet(look, width, height, frame);
    else if (ParseReel(kind, &high)) *out = Reel(high, width, height, frame);
    else return false;
    return true;
}

}  // namespace content
