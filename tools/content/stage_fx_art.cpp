// Lock glows, pad prompts, laser trails, item name tags, push hints, cracks,
// planks and ripples.
#include "tools/content/stage_fx_art.h"

#include <algorithm>
#include <cstdio>

#include "tools/content/interface_art.h"
#include "tools/content/terrain_art.h"

namespace content {
namespace {

Picture LockGlow(int32_t w, int32_t h) {
    Picture p(w, h);
    Art_Rims(&p, 0, 0, w, h, 1, 0xFF3020FF);
    Art_Rim(&p, 1, 1, w - 2, h - 2, 0xFF302070);
    p.Fill(w - 4, 2, 2, 2, 0xFFD0C0FF);
    return p;
}

Picture UpArrow(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    static const int32_t kBob[] = {0, 1, 2, 1};
    const int32_t top = 2 + kBob[std::max(0, frame) % 4], cx = w / 2;
    const uint32_t body = 0x80F0FFFF, rim = 0x10404CFF;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t g = pass == 0 ? 1 : 0;
        const uint32_t c = pass == 0 ? rim : body;
        for (int32_t i = 0; i < 5; ++i) p.Fill(cx - 1 - i - g, top + i - g, 2 + 2 * i + 2 * g, 1 + 2 * g, c);
        p.Fill(cx - 1 - g, top + 5 - g, 2 + 2 * g, h / 2 - 2 + 2 * g, c);
    }
    return p;
}

Picture Trail(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
    const int32_t half = std::max(0, (h / 4) * (n - f) / n);
    const int64_t alpha = 255 - 200 * f / n;
    for (int32_t dy = -half; dy <= half; ++dy) {
        const uint32_t c = dy == 0 ? 0xFFE0F0FFu : 0xFF3070FFu;
        p.Fill(0, h / 2 + dy, w, 1, Art_WithAlpha(c, dy == 0 ? alpha : alpha * 2 / 3));
    }
    return p;
}

Picture ItemLabel(int32_t w, int32_t h) {
    Picture p(w, h);
    const int32_t boxTop = 3, boxBottom = std::min(h - 1, 19);
    p.Fill(0, boxTop, w, boxBottom - boxTop, 0x101820C0);
    Art_Rim(&p, 0, boxTop, w, boxBottom - boxTop, 0xC8D8E8FF);
    p.Fill(0, boxBottom, 1, h - boxBottom, 0xC8D8E8FF);  // the leader down to the item
    p.Set(1, h - 1, 0xC8D8E8FF);
    return p;
}

// An up chevron that climbs from the picture's middle to its top over the
// frames and fades as it goes.
Picture Chevron(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1), cx = w / 2;
    const int32_t tip = h / 2 - 2 - (h / 2 - 2) * f / n;
    const int64_t alpha = 255 - 180 * f / n;
    for (int32_t i = 0; i < 5; ++i) {
        p.Fill(cx - 1 - i, tip + i, 2, 2, Art_WithAlpha(colour, alpha));
        p.Fill(cx - 1 + i, tip + i, 2, 2, Art_WithAlpha(colour, alpha));
    }
    return p;
}

// Cracks across a block: a few jagged lines from its edges inwards, a
// different set on each frame.
Picture Cracks(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    uint32_t seed = 0x2545F491u * uint32_t(std::max(0, frame) + 1);
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return int32_t((seed >> 16) % n);
    };
    for (int32_t line = 0; line < 3; ++line) {
        int32_t x = next(2) == 0 ? next(uint32_t(w)) : (next(2) == 0 ? 0 : w - 1);
        int32_t y = x == 0 || x == w - 1 ? next(uint32_t(h)) : (next(2) == 0 ? 0 : h - 1);
        const int32_t dx = x < w / 2 ? 1 : -1, dy = y < h / 2 ? 1 : -1;
        for (int32_t step = 0; step < std::min(w, h) / 2; ++step) {
            p.Set(x, y, 0x14100CE0);
            if (next(3) != 0) x += dx;
            if (next(3) != 0) y += dy;
        }
    }
    return p;
}

// A grating plank across the top rows: a rim, its slots and the rivets at its
// ends.
Picture Plank(int32_t w, int32_t h) {
    Picture p(w, h);
    const int32_t depth = std::min(h, 5);
    p.Fill(0, 0, w, depth, 0x6A7482FF);
    p.Fill(0, 0, w, 1, 0xA8B2C0FF);
    p.Fill(0, depth - 1, w, 1, 0x30363FFF);
    for (int32_t x = 2; x + 1 < w; x += 3) p.Fill(x, 2, 1, depth - 3, 0x30363FFF);
    return p;
}

// Light ripples over a liquid: faint wavy lines a few rows apart.
Picture Ripple(int32_t w, int32_t h) {
    Picture p(w, h);
    static const int32_t kWave[] = {0, 1, 1, 0, -1, -1};
    for (int32_t y0 = 2; y0 < h; y0 += 5)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t y = y0 + kWave[(x + y0) % 6];
            if (y >= 0 && y < h && (x + y0) % 7 != 0) p.Set(x, y, 0xFFFFFF38);
        }
    return p;
}

// A red warning over a wall screen's glass (the display's screen rows and
// columns): the tint with diagonal stripes.
Picture ScreenTint(int32_t w, int32_t h) {
    Picture p(w, h);
    for (int32_t y = 6; y < h - 6; ++y)
        for (int32_t x = 4; x < w - 4; ++x) p.Set(x, y, (x + y) / 6 % 2 == 0 ? 0xE02818C0u : 0x801008A0u);
    return p;
}

// The power-core lamp on a screen's top edge: a dark disc with a red cross
// when cores are missing, a green tick when there are enough.
Picture Status(int32_t w, int32_t h, bool enough) {
    Picture p(w, h);
    const int32_t cx = w / 2, cy = std::min(h / 2, 7);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t dx = 2 * (x - cx) + 1, dy = 2 * (y - cy) + 1;
            if (dx * dx + dy * dy <= 11 * 11) p.Set(x, y, dx * dx + dy * dy > 9 * 9 ? 0x8A92A0FF : 0x14181EFF);
        }
    const uint32_t mark = enough ? 0x60FF80FF : 0xFF4030FF;
    if (enough) {
        // The tick: a short stroke down to its foot, a long one up from it.
        p.Set(cx - 2, cy, mark);
        p.Set(cx - 1, cy + 1, mark);
        for (int32_t i = 0; i <= 3; ++i) p.Set(cx + i, cy - i, mark);
    } else {
        for (int32_t i = -2; i <= 2; ++i) {
            p.Set(cx + i, cy + i, mark);
            p.Set(cx + i, cy - i, mark);
        }
    }
    return p;
}

// A ramp piece: frames 0-3 a whole metal tile of the colour, the last frame
// the bright cap drawn over a piece whose top is free.
Picture Ramp(uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    if (frame >= frames - 1) {
        Picture cap(w, h);
        cap.Fill(0, 0, w, 1, Art_Mix(colour, 0xFFFFFFFF, 140));
        cap.Fill(0, 1, w, 1, Art_Mix(colour, 0xFFFFFFFF, 60));
        return cap;
    }
    Picture tile;
    char hex[7];
    std::snprintf(hex, sizeof hex, "%06X", unsigned(colour >> 8));
    Art_TerrainFrame(std::string("terrain:plate:") + hex, w, h, 0, 1, &tile);
    return tile;
}

// A blueprint: a blue sheet with its drawing in white lines, a light stripe
// crossing it once over the frames.
Picture Blueprint(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t left = 2, top = 3, right = w - 2, bottom = h - 3;
    p.Fill(left, top, right - left, bottom - top, 0x2A5AB0FF);
    Art_Rim(&p, left, top, right - left, bottom - top, 0xC8DCF8FF);
    p.Fill(left + 2, top + 3, right - left - 6, 1, 0xE0ECFFFF);
    p.Fill(left + 2, top + 3, 1, bottom - top - 6, 0xE0ECFFFF);
    p.Fill(left + 4, bottom - 4, right - left - 7, 1, 0xA8C4F0FF);
    const int32_t n = std::max(1, frames), stripe = left + (right - left + 4) * std::clamp(frame, 0, n - 1) / n - 2;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = stripe; x < stripe + 2; ++x)
            if (x >= left && x < right) p.Set(x + (y - top) / 4, y, 0xFFFFFFC0);
    return p;
}

// A puzzle's progress display of `lamps` lamps: frame k up to the lamp count
// lights the first k green (the right order so far), each later frame lights
// one other lamp alone, red (a sequence started wrong); frame 0 none.
Picture PuzzleDisplay(int32_t lamps, int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    p.Fill(0, 1, w, h - 2, 0x30343EFF);
    Art_Rim(&p, 0, 1, w, h - 2, 0x8A94A6FF);
    const int32_t f = std::max(0, frame), pitch = (w - 4) / lamps;
    for (int32_t i = 0; i < lamps; ++i) {
        uint32_t c = 0x14181EFF;
        if (f >= 1 && f <= lamps && i < f) c = 0x60FF80FF;
        if (f > lamps && i == f - lamps) c = 0xFF4030FF;
        p.Fill(2 + i * pitch + 1, h / 2 - 2, pitch - 2, 4, c);
    }
    return p;
}

// A hint's pointer: an arrow at the picture's left end pointing left, away
// from the origin at its right end, so that turned by its target's direction
// less 180 degrees it points out from the player towards the target; it
// reaches out and back over frames 0-3.
Picture LeftPointer(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    static const int32_t kReach[] = {0, 1, 2, 1};
    const int32_t tip = 2 - kReach[std::max(0, frame) % 4], cy = h / 2;
    for (int32_t i = 0; i < 5; ++i) p.Fill(tip + i, cy - i, 1, 2 * i + 1, i == 0 ? 0xE0FFFFFF : 0x60E0F0FF);
    p.Fill(tip + 5, cy - 1, 4, 2, 0x60E0F0FF);
    return p;
}

// The same pointing right, away from an origin at its left end: drawn turned
// by a target's direction it points at the target.
Picture RightPointer(int32_t w, int32_t h, int32_t frame) {
    const Picture left = LeftPointer(w, h, frame);
    Picture p(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (left.Alpha(x, y) != 0) p.Set(w - 1 - x, y, left.At(x, y));
    return p;
}

// A stone of the light riddle: frame 0 dark, frame 1 its rune lit; frames 2
// and 3 the riddle's plate with its pattern of lights, four by four in hard
// mode and two by two in normal mode.
Picture Riddle(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t f = std::clamp(frame, 0, 3);
    p.Fill(0, 0, w, h, 0x4A4650FF);
    p.Fill(0, 0, w, 1, 0x7A7682FF);
    p.Fill(0, h - 1, w, 1, 0x2A2830FF);
    if (f < 2) {
        const uint32_t rune = f == 1 ? 0x80F0FFFF : 0x2A2830FF;
        p.Fill(w / 2 - 1, 3, 2, h - 6, rune);
        p.Fill(4, h / 2 - 1, w - 8, 2, rune);
        if (f == 1) Art_Rim(&p, 1, 1, w - 2, h - 2, 0x80F0FF80);
        return p;
    }
    const int32_t cells = f == 2 ? 4 : 2, pitch = (w - 4) / cells;
    for (int32_t j = 0; j < cells; ++j)
        for (int32_t i = 0; i < cells; ++i)
            p.Fill(2 + i * pitch + 1, 2 + j * pitch + 1, pitch - 2, pitch - 2,
                   (i + j) % 2 == 0 ? 0x80F0FFFFu : 0x2A2830FFu);
    return p;
}

}  // namespace

bool Art_IsStageFxKind(const std::string& kind) {
    Picture probe;
    return Art_StageFxFrame(kind, 16, 16, 0, 1, &probe);
}

bool Art_StageFxFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out) {
    uint32_t colour = 0;
    if (kind == "lockglow") *out = LockGlow(width, height);
    else if (kind == "uparrow") *out = UpArrow(width, height, frame);
    else if (kind == "trail") *out = Trail(width, height, frame, frames);
    else if (kind == "itemlabel") *out = ItemLabel(width, height);
    else if (kind == "cracks") *out = Cracks(width, height, frame);
    else if (kind == "plank") *out = Plank(width, height);
    else if (kind == "ripple") *out = Ripple(width, height);
    else if (kind == "screentint") *out = ScreenTint(width, height);
    else if (kind == "pointer:left") *out = LeftPointer(width, height, frame);
    else if (kind == "pointer:right") *out = RightPointer(width, height, frame);
    else if (kind == "riddle") *out = Riddle(width, height, frame);
    else if (kind == "blueprint") *out = Blueprint(width, height, frame, frames);
    else if (kind == "puzzledisplay:3") *out = PuzzleDisplay(3, width, height, frame);
    else if (kind == "puzzledisplay:4") *out = PuzzleDisplay(4, width, height, frame);
    else if (kind == "status:short") *out = Status(width, height, false);
    else if (kind == "status:enough") *out = Status(width, height, true);
    else if (kind == "status:flag") *out = Status(width, height, frame > 0);
    else if (Art_ParseColouredKind(kind, "chevron:", &colour))
        *out = Chevron(colour, width, height, frame, frames);
    else if (Art_ParseColouredKind(kind, "ramp:", &colour))
        *out = Ramp(colour, width, height, frame, frames);
    else return false;
    return true;
}

}  // namespace content
