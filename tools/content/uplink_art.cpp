// The uplink terminal's pictures: base, column, beam, head, prompt, heal sign, respawn ring, bubbles.
#include "tools/content/uplink_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {
namespace {

constexpr uint32_t kOutline = 0x141A22FF;
constexpr uint32_t kSteel = 0x3A4656FF;
constexpr uint32_t kSteelLight = 0x5A6678FF;
constexpr uint32_t kSteelDark = 0x27303CFF;
constexpr uint32_t kCyan = 0x30C8E0FF;
constexpr uint32_t kCyanBright = 0xB0F4FFFF;
constexpr uint32_t kRed = 0xD03030FF;
constexpr uint32_t kRedDim = 0x501818FF;

enum class Part { Base, Idle, Activate, Active, Intro, Loop, Water, Prompt, Heal, Respawn, Head, HeadReady, HeadIdle };

bool ParsePart(const std::string& kind, Part* part) {
    static const struct {
        const char* name;
        Part part;
    } kParts[] = {{"uplink:base", Part::Base},       {"uplink:idle", Part::Idle},
                  {"uplink:activate", Part::Activate}, {"uplink:active", Part::Active},
                  {"uplink:intro", Part::Intro},     {"uplink:loop", Part::Loop},
                  {"uplink:water", Part::Water},     {"uplink:prompt", Part::Prompt},
                  {"uplink:heal", Part::Heal},       {"uplink:respawn", Part::Respawn},
                  {"uplink:head", Part::Head},       {"uplink:headready", Part::HeadReady},
                  {"uplink:headidle", Part::HeadIdle}};
    for (const auto& p : kParts)
        if (kind == p.name) {
            *part = p.part;
            return true;
        }
    return false;
}

// The column's pictures share a 32 x 48 box with the foot at (16, 47); the
// column's top is row 7 (40 above the foot), the base's top row 38.
constexpr int32_t kFootX = 16, kFootY = 47;
constexpr int32_t kTop = kFootY + uplink::kNeck, kBaseTop = 38;

// The column: steel with side fins and a light strip down its middle, dark
// red while asleep, filling with cyan from the bottom while it wakes
// (`lit` of 256), cyan with a bright band running up while awake.
Picture Column(Part part, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const int32_t left = kFootX - 7, w = 14, bottom = kBaseTop + 1;
    p.Fill(left - 2, 18, 2, 13, kOutline);
    p.Fill(left + w, 18, 2, 13, kOutline);
    p.Fill(left - 1, 19, 1, 11, kSteelDark);
    p.Fill(left + w, 19, 1, 11, kSteelDark);
    p.Fill(left, kTop, w, bottom - kTop + 1, kOutline);
    p.Fill(left + 1, kTop + 1, w - 2, bottom - kTop - 1, kSteel);
    p.Fill(left + 1, kTop + 1, 1, bottom - kTop - 1, kSteelLight);
    p.Fill(left + w - 2, kTop + 1, 1, bottom - kTop - 1, kSteelDark);
    const int32_t stripTop = kTop + 4, stripBottom = bottom - 5, sx = kFootX - 2;
    p.Fill(sx - 1, stripTop - 1, 6, stripBottom - stripTop + 3, kOutline);
    for (int32_t y = stripTop; y <= stripBottom; ++y) {
        uint32_t c = kRedDim;
        if (part == Part::Activate) {
            const int32_t lit = (frame + 1) * (stripBottom - stripTop + 1) / std::max(1, frames);
            if (y > stripBottom - lit) c = kCyan;
        } else if (part == Part::Active) {
            const int32_t band = stripBottom - ((frame % 4) * (stripBottom - stripTop + 1)) / 4;
            c = std::abs(y - band) <= 1 ? kCyanBright : kCyan;
        }
        p.Fill(sx, y, 4, 1, c);
    }
    if (part == Part::Idle) p.Fill(sx + 1, stripTop + 1, 2, 2, frame % 2 == 0 ? kRed : kRedDim);
    return p;
}

// The base: a plinth with a seam that glows brighter and dimmer by frame.
Picture Base(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    p.Fill(4, kBaseTop, width - 8, height - kBaseTop, kOutline);
    p.Fill(5, kBaseTop + 1, width - 10, height - kBaseTop - 2, 0x2A323EFF);
    p.Fill(5, kBaseTop + 1, width - 10, 1, kSteelLight);
    static const int64_t kGlow[4] = {120, 190, 256, 190};
    p.Fill(6, kBaseTop + 5, width - 12, 1, Art_Mix(0x0E3040FF, kCyan, kGlow[((frame % 4) + 4) % 4]));
    return p;
}

// The beam behind the column: rising from the base while it wakes (intro),
// then steady with a pulsing glow (loop).
Picture Beam(Part part, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    int32_t top = 0;
    uint32_t alpha = 0x50;
    if (part == Part::Intro) top = kFootY - (frame + 1) * kFootY / std::max(1, frames);
    else alpha = 0x40 + uint32_t((frame % 4 + 4) % 4) * 0x0C;
    for (int32_t y = top; y <= kFootY; ++y) {
        p.Fill(kFootX - 4, y, 8, 1, 0x40D0F000 | alpha);
        p.Fill(kFootX - 1, y, 2, 1, 0xB0F4FF00 | std::min<uint32_t>(0xFF, alpha * 2));
    }
    return p;
}

// Bubbles rising round the column under water.
Picture Water(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    static const int32_t kColumns[3] = {5, 15, 25};
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t y = height - 3 - ((frame * 3 + k * 5) % std::max(1, height - 3));
        const int32_t x = kColumns[k] * width / 32;
        p.Set(x, y - 1, 0xC0F0FFC0);
        p.Set(x - 1, y, 0xC0F0FFC0);
        p.Set(x + 1, y, 0xC0F0FFC0);
        p.Set(x, y + 1, 0xC0F0FFC0);
    }
    return p;
}

// The use prompt: an up arrow in the picture's top half (hold up to use).
Picture Prompt(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const uint32_t body = frame == 0 ? 0x80A0B0FF : 0xE8FFFFFF;
    const int32_t cx = width / 2;
    for (int32_t r = 0; r < 4; ++r) p.Fill(cx - 1 - r, r, 2 + 2 * r, 1, body);
    p.Fill(cx - 1, 4, 2, 4, body);
    return p;
}

// The heal sign: a green cross round the centre, pulsing, with a spark rising.
Picture Heal(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t cx = width / 2, cy = height / 2;
    static const uint32_t kAlpha[5] = {0x90, 0xB0, 0xFF, 0xB0, 0x90};
    const uint32_t green = 0x40F070 << 8 | kAlpha[((frame % 5) + 5) % 5];
    p.Fill(cx - 3, cy - 1, 7, 3, 0x104020FF);
    p.Fill(cx - 1, cy - 3, 3, 7, 0x104020FF);
    p.Fill(cx - 2, cy, 5, 1, green);
    p.Fill(cx, cy - 2, 1, 5, green);
    p.Set(cx + 3, cy - 3 - frame % 5, 0xC0FFD0FF);
    return p;
}

// The respawn ring at the foot: dots round an ellipse, turning by frame.
Picture Respawn(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    constexpr int32_t kDots = 16;
    for (int32_t i = 0; i < kDots; ++i) {
        const double a = 6.283185307179586 * (i + (frame % 4) * 0.25) / kDots;
        const int32_t x = kFootX + int32_t(std::lround(13.0 * std::cos(a)));
        const int32_t y = kFootY - 2 + int32_t(std::lround(2.0 * std::sin(a)));
        p.Set(x, y, i % 4 == 0 ? kCyanBright : 0x30C8E0C0);
    }
    return p;
}

// The head: a dome on the column's top with a visor, cyan with a light
// sweeping across (awake), gold blinking (a level-up is ready) or dim red
// (asleep). Its picture is drawn 56 above the foot; its painted rows are 8-15.
Picture Head(Part part, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t cx = width / 2, top = 56 + uplink::kHeadTop, bottom = 56 + uplink::kNeck - 1;
    p.Fill(cx - 3, top, 6, 1, kOutline);
    p.Fill(cx - 5, top + 1, 10, bottom - top, kOutline);
    p.Fill(cx - 2, top + 1, 4, 1, kSteelLight);
    p.Fill(cx - 4, top + 2, 8, bottom - top - 2, kSteel);
    const int32_t visor = top + 3;
    uint32_t glass = kRedDim, light = kRedDim;
    if (part == Part::Head) glass = 0x1E7890FF, light = kCyanBright;
    if (part == Part::HeadReady) glass = frame % 2 == 0 ? 0xF0C040FF : 0xA07018FF, light = 0xFFF4B0FF;
    p.Fill(cx - 4, visor, 8, 2, glass);
    if (part == Part::Head) p.Fill(cx - 4 + (frame % 4) * 2, visor, 2, 2, light);
    if (part == Part::HeadReady && frame % 2 == 0) p.Fill(cx - 1, visor, 2, 2, light);
    p.Fill(cx - 2, bottom, 4, 1, kSteelDark);
    return p;
}

}  // namespace

bool Art_IsUplinkKind(const std::string& kind) {
    Part part;
    return ParsePart(kind, &part);
}

bool Art_UplinkFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out) {
    Part part;
    if (!ParsePart(kind, &part)) return false;
    switch (part) {
    case Part::Base: *out = Base(width, height, frame); break;
    case Part::Idle:
    case Part::Activate:
    case Part::Active: *out = Column(part, width, height, frame, frames); break;
    case Part::Intro:
    case Part::Loop: *out = Beam(part, width, height, frame, frames); break;
    case Part::Water: *out = Water(width, height, frame); break;
    case Part::Prompt: *out = Prompt(width, height, frame); break;
    case Part::Heal: *out = Heal(width, height, frame); break;
    case Part::Respawn: *out = Respawn(width, height, frame); break;
    case Part::Head:
    case Part::HeadReady:
    case Part::HeadIdle: *out = Head(part, width, height, frame); break;
    }
    return true;
}

}  // namespace content
