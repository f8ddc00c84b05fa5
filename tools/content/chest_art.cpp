// The loot containers' pictures: chests in their states, the locker, its glint and the karma sign.
#include "tools/content/chest_art.h"

#include <algorithm>

namespace content {
namespace {

constexpr uint32_t kOutline = 0x2A1A0CFF;
constexpr uint32_t kInside = 0x1A0E08FF;
constexpr uint32_t kGold = 0xF0C040FF;

enum class Size { Small, Big };
enum class State { Closed, Opening, Open, Empty };

struct Look {
    uint32_t wood, woodDark, band, lock;
};
Look LookOf(Size size) {
    if (size == Size::Big) return {0x7A2A3AFF, 0x561C28FF, kGold, 0xFFF0A0FF};
    return {0x8A5A2CFF, 0x6A4020FF, 0x9098A0FF, kGold};
}

bool ParseChest(const std::string& kind, Size* size, State* state) {
    static const struct {
        const char* name;
        Size size;
        State state;
    } kChests[] = {{"chest:small:closed", Size::Small, State::Closed}, {"chest:small:opening", Size::Small, State::Opening},
                   {"chest:small:open", Size::Small, State::Open},     {"chest:big:closed", Size::Big, State::Closed},
                   {"chest:big:opening", Size::Big, State::Opening},   {"chest:big:open", Size::Big, State::Open},
                   {"chest:big:empty", Size::Big, State::Empty}};
    for (const auto& c : kChests)
        if (kind == c.name) {
            *size = c.size;
            *state = c.state;
            return true;
        }
    return false;
}

// The body: eight rows on the floor with its bands, the lock's plate on top.
void Body(Picture* p, const Look& look) {
    const int32_t w = p->width, h = p->height, top = h - 8;
    p->Fill(1, top, w - 2, 8, kOutline);
    p->Fill(2, top + 1, w - 4, 6, look.wood);
    for (int32_t y = top + 3; y < h - 1; y += 3) p->Fill(2, y, w - 4, 1, look.woodDark);
    p->Fill(3, top, 1, 8, look.band);
    p->Fill(w - 4, top, 1, 8, look.band);
}

// The lid, `lift` rows above its closed place and `rows` high (4 closed,
// thinner as it tips back).
void Lid(Picture* p, const Look& look, int32_t lift, int32_t rows) {
    const int32_t w = p->width, bottom = p->height - 9 - lift, top = bottom - rows + 1;
    p->Fill(2, top - 1, w - 4, 1, kOutline);
    p->Fill(1, top, w - 2, rows, kOutline);
    if (rows > 2) p->Fill(2, top, w - 4, rows - 1, look.wood);
    else p->Fill(2, top, w - 4, 1, look.woodDark);
    p->Fill(3, top, 1, rows, look.band);
    p->Fill(w - 4, top, 1, rows, look.band);
}

Picture Chest(Size size, State state, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const Look look = LookOf(size);
    const int32_t cx = width / 2, bodyTop = height - 8;
    if (state == State::Closed) {
        Lid(&p, look, 0, 4);
        Body(&p, look);
        p.Fill(cx - 1, bodyTop - 1, 2, 3, look.lock);
        return p;
    }
    // Opening: the lid rises and tips back over the frames; open and empty:
    // it stands upright behind the open body.
    int32_t lift = 4, rows = 2;
    if (state == State::Opening) {
        const int32_t step = std::clamp(frame, 0, frames - 1) + 1;
        lift = (4 * step + frames - 1) / std::max(1, frames);
        rows = std::max(2, 4 - lift / 2);
    }
    Lid(&p, look, lift, rows);
    p.Fill(2, height - 9 - lift + 1, width - 4, lift, kInside);
    Body(&p, look);
    p.Fill(2, bodyTop, width - 4, 2, kInside);
    if (state == State::Empty) return p;
    // The treasure's glow, flickering from frame to frame.
    static const uint32_t kGlow[4] = {0xC0, 0xFF, 0xD8, 0xF0};
    const uint32_t glow = (kGold & 0xFFFFFF00u) | kGlow[((frame % 4) + 4) % 4];
    p.Fill(4, bodyTop, width - 8, 1, glow);
    p.Set(cx - 2 + frame % 4, bodyTop - 2 - frame % 2, 0xFFF8D0FF);
    return p;
}

// The locker: a steel cabinet whose door swings open on its left hinge from
// frame 0 (closed) to frame 3 (open, a shelf inside).
Picture Locker(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t left = 2, right = width - 3;
    p.Fill(left, 0, right - left + 1, height, 0x1A2028FF);
    p.Fill(left + 1, 1, right - left - 1, height - 2, 0x141820FF);
    const int32_t full = right - left - 1, open = std::clamp(frame, 0, 3);
    const int32_t door = std::max(2, full - full * open / 3);
    p.Fill(left + 1, 1, door, height - 2, 0x6A7686FF);
    p.Fill(left + 1, 1, 1, height - 2, 0x8A96A6FF);
    if (open < 3) {
        p.Fill(left + door - 2, height / 2 - 2, 1, 3, 0xD0D8E0FF);
        for (int32_t y = 3; y < 7; y += 2) p.Fill(left + 2, y, std::max(1, door - 3), 1, 0x4A5464FF);
    } else {
        p.Fill(left + door + 1, height / 2, right - left - door - 2, 1, 0x4A5464FF);
    }
    return p;
}

// A glint running across the closed locker's door.
Picture Glint(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t c = -8 + 6 * (((frame % 4) + 4) % 4);
    for (int32_t y = 1; y < height - 1; ++y)
        for (int32_t x = 3; x < width - 4; ++x)
            if (x - y == c || x - y == c + 1) p.Set(x, y, 0xFFFFFF60);
    return p;
}

// The karma a chest asks for, over its top: frame 0 bad karma (a red minus),
// frame 1 good karma (a blue plus).
Picture KarmaSign(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t cx = width / 2, cy = 2;
    const bool good = frame % 2 == 1;
    const uint32_t colour = good ? 0x40A0F0FF : 0xE04040FF;
    p.Fill(cx - 3, cy - 2, 6, 5, 0x101018FF);
    p.Fill(cx - 2, cy, 4, 1, colour);
    if (good) p.Fill(cx - 1, cy - 1, 2, 3, colour);
    return p;
}

}  // namespace

bool Art_IsChestKind(const std::string& kind) {
    Size size;
    State state;
    return ParseChest(kind, &size, &state) || kind == "locker" || kind == "lockerglint" || kind == "karmasign";
}

bool Art_ChestFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out) {
    Size size;
    State state;
    if (ParseChest(kind, &size, &state)) *out = Chest(size, state, width, height, frame, std::max(1, frames));
    else if (kind == "locker") *out = Locker(width, height, frame);
    else if (kind == "lockerglint") *out = Glint(width, height, frame);
    else if (kind == "karmasign") *out = KarmaSign(width, height, frame);
    else return false;
    return true;
}

}  // namespace content
