// Bursts, puffs, flares, rings and bolts: the effects' pictures.
#include "tools/content/fx_art.h"

#include <algorithm>
#include <cstdlib>

namespace content {
namespace {

enum class Fx { Burst, Puff, Flare, Ring, Bolt, Glint };

bool ParseFx(const std::string& kind, Fx* fx, uint32_t* colour) {
    static const struct {
        const char* prefix;
        Fx fx;
    } kPrefixes[] = {{"burst:", Fx::Burst}, {"puff:", Fx::Puff}, {"flare:", Fx::Flare},
                     {"ring:", Fx::Ring},   {"bolt:", Fx::Bolt}, {"glint:", Fx::Glint}};
    for (const auto& p : kPrefixes) {
        const std::string prefix = p.prefix;
        if (kind.compare(0, prefix.size(), prefix) != 0) continue;
        *fx = p.fx;
        return Art_ParseColouredKind(kind, prefix, colour);
    }
    return false;
}

// Frames counted as at least one, the frame clamped into them.
void Clamp(int32_t* frame, int32_t* frames) {
    *frames = std::max(1, *frames);
    *frame = std::clamp(*frame, 0, *frames - 1);
}

// Paints a soft disc of radius r (in doubled pixels) round (cx2, cy2), also
// doubled: alpha `peak` in the middle falling to nothing at the rim; the
// strongest alpha of overlapping discs wins.
void SoftDisc(Picture* p, int64_t cx2, int64_t cy2, int64_t r, int64_t peak, uint32_t colour) {
    if (r <= 0) return;
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            const int64_t dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
            const int64_t d2 = dx * dx + dy * dy;
            if (d2 >= r * r) continue;
            const int64_t alpha = peak * (r * r - d2) / (r * r);
            if (alpha > p->Alpha(x, y)) p->Set(x, y, Art_WithAlpha(colour, alpha));
        }
}

// Paints a bolt's pixel: the core white and opaque, the glow the colour at
// `alpha`, never over a stronger pixel.
void BoltPixel(Picture* p, int32_t x, int32_t y, bool core, int64_t alpha, uint32_t colour) {
    if (x < 0 || y < 0 || x >= p->width || y >= p->height) return;
    if (alpha <= p->Alpha(x, y)) return;
    p->Set(x, y, core ? Art_WithAlpha(Art_Mix(colour, 0xFFFFFFFF, 224), alpha) : Art_WithAlpha(colour, alpha));
}

// A zigzag of `rows` rows from (x, y), one column left or right or straight
// down a row, turning every few rows as the generator says, kept `margin`
// pixels off the sides.
void BoltPath(Picture* p, uint32_t* seed, int32_t x, int32_t y, int32_t rows, int32_t dir, int64_t alpha,
              uint32_t colour) {
    auto next = [seed] {
        *seed = *seed * 1664525u + 1013904223u;
        return *seed >> 16;
    };
    const int32_t margin = std::min(2, std::max(0, (p->width - 1) / 2));
    int32_t run = 0;
    for (int32_t row = 0; row < rows && y < p->height; ++row, ++y) {
        BoltPixel(p, x - 1, y, false, alpha * 3 / 5, colour);
        BoltPixel(p, x + 1, y, false, alpha * 3 / 5, colour);
        BoltPixel(p, x, y, true, alpha, colour);
        if (run-- <= 0) {
            run = 1 + int32_t(next() % 4);
            const uint32_t turn = next() % 4;
            dir = turn == 0 ? 0 : (turn == 3 ? (dir == 0 ? 1 : dir) : (dir == 0 ? -1 : -dir));
        }
        const int32_t nx = x + dir;
        if (nx < margin || nx > p->width - 1 - margin) {
            dir = -dir;
        } else {
            x = nx;
        }
    }
}

}  // namespace

bool Art_IsFxKind(const std::string& kind) {
    Fx fx;
    uint32_t colour = 0;
    return ParseFx(kind, &fx, &colour);
}

bool Art_FxFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                 Picture* out) {
    Fx fx;
    uint32_t colour = 0;
    if (!ParseFx(kind, &fx, &colour)) return false;
    switch (fx) {
        case Fx::Burst: *out = Art_Burst(width, height, frame, frames, colour); break;
        case Fx::Puff: *out = Art_Puff(width, height, frame, frames, colour); break;
        case Fx::Flare: *out = Art_Flare(width, height, frame, frames, colour); break;
        case Fx::Ring: *out = Art_Ring(width, height, frame, frames, colour); break;
        case Fx::Bolt: *out = Art_Bolt(width, height, frame, frames, colour); break;
        case Fx::Glint: *out = Art_Glint(width, height, frame, frames, colour); break;
    }
    return true;
}

Picture Art_Burst(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour) {
    Clamp(&frame, &frames);
    Picture p(width, height);
    // Doubled units: the whole picture's radius is its smaller side.
    const int64_t full = std::min(width, height), step = frame + 1;
    const int64_t r = full / 3 + (full - full / 3) * step / frames;
    const int64_t peak = 255 - 200 * frame / frames;
    // White towards the middle while young, the colour at the rim.
    const int64_t white = 256 - 256 * step / frames;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int64_t dx = 2 * x + 1 - width, dy = 2 * y + 1 - height;
            const int64_t d2 = dx * dx + dy * dy;
            if (d2 >= r * r) continue;
            const int64_t inner = (r * r - d2) * 256 / (r * r);  // 256 in the middle, 0 at the rim
            const int64_t alpha = peak * (128 + inner / 2) / 256;
            p.Set(x, y, Art_WithAlpha(Art_Mix(colour, 0xFFFFFFFF, white * inner / 256), alpha));
        }
    return p;
}

Picture Art_Puff(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour) {
    Clamp(&frame, &frames);
    Picture p(width, height);
    const int64_t step = frame + 1;
    const int64_t r = std::max<int64_t>(2, std::min(width, height) * (2 + step) / (2 + frames));  // doubled
    // Fading faster than it swells, so that it thins out as it goes.
    const int64_t rest = frames - 1 - frame, span = std::max(1, frames - 1);
    const int64_t peak = 40 + 160 * rest * rest / (span * span);
    const int64_t rise = int64_t(height) * frame / (2 * frames);  // doubled: up to a quarter of the height
    const int64_t base = 2 * int64_t(height) - r - rise;
    const int64_t w2 = 2 * int64_t(width);
    SoftDisc(&p, w2 / 2, base - r / 3, r, peak, colour);
    SoftDisc(&p, w2 / 2 - r * 2 / 3, base, r * 3 / 4, peak, colour);
    SoftDisc(&p, w2 / 2 + r * 2 / 3, base, r * 3 / 4, peak, colour);
    return p;
}

Picture Art_Flare(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour) {
    Clamp(&frame, &frames);
    Picture p(width, height);
    const int64_t left = frames - frame;
    const int64_t length = std::max<int64_t>(1, int64_t(width) * left / frames);
    const int64_t half = std::max<int64_t>(1, int64_t(height) * left / frames);  // doubled
    for (int32_t x = 0; x < length; ++x) {
        // The wedge narrows from its base at the muzzle to a point.
        const int64_t reach = half * (length - x) / length;
        for (int32_t y = 0; y < height; ++y) {
            const int64_t d = std::abs(2 * y + 1 - height);
            if (d > reach) continue;
            const int64_t core = reach > 0 ? 256 * (reach - d) / reach : 0;
            p.Set(x, y, Art_WithAlpha(Art_Mix(colour, 0xFFFFFFFF, core), 140 + 115 * left / frames));
        }
    }
    return p;
}

Picture Art_Ring(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour) {
    Clamp(&frame, &frames);
    Picture p(width, height);
    const int64_t full = std::min(width, height), step = frame + 1;
    const int64_t outer = full * step / frames, inner = std::max<int64_t>(0, outer - 4);  // doubled: 2 pixels
    const int64_t alpha = 255 - 200 * frame / frames;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int64_t dx = 2 * x + 1 - width, dy = 2 * y + 1 - height;
            const int64_t d2 = dx * dx + dy * dy;
            if (d2 < outer * outer && d2 >= inner * inner) p.Set(x, y, Art_WithAlpha(colour, alpha));
        }
    return p;
}

Picture Art_Bolt(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour) {
    Clamp(&frame, &frames);
    Picture p(width, height);
    uint32_t seed = 0x9E3779B9u * uint32_t(frame + 1) + 0x7F4A7C15u;
    BoltPath(&p, &seed, width / 2, 0, height, (frame % 2 == 0) ? 1 : -1, 255, colour);
    // The branch leaves the trunk a third of the way down and goes off to the other side.
    const int32_t from = height / 3;
    int32_t x = width / 2;
    for (int32_t col = 0; col < width; ++col)
        if (p.Alpha(col, from) == 255) x = col;
    BoltPath(&p, &seed, x, from, height / 3, x < width / 2 ? 1 : -1, 150, colour);
    return p;
}

Picture Art_Glint(int32_t width, int32_t height, int32_t frame, int32_t frames, uint32_t colour) {
    Clamp(&frame, &frames);
    Picture p(width, height);
    // The arms' length: up to the middle frame and back down again.
    const int32_t half = std::min(width, height) / 2 - 1, middle = (frames - 1) / 2;
    const int32_t from = std::abs(frame - middle), span = std::max(1, std::max(middle, frames - 1 - middle));
    const int32_t arm = std::max(1, half - (half - 1) * from / span);
    const int32_t cx = width / 2, cy = height / 2;
    for (int32_t i = -arm; i < arm; ++i) {
        const uint32_t c = i >= -2 && i < 2 ? 0xFFFFFFFF : colour;
        p.Set(cx + i, cy - 1, c);
        p.Set(cx + i, cy, c);
        p.Set(cx - 1, cy + i, c);
        p.Set(cx, cy + i, c);
    }
    return p;
}

}  // namespace content
