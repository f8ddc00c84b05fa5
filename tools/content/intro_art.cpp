// Generated pictures of the intro sequences: stars, a shaded planet, a capsule
// with its flame trail; the story screen's backdrop and star layers; and the
// outro's night sky.
#include "tools/content/intro_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr uint32_t kSpace = 0x060A1CFF;
constexpr int32_t kStarsPerArea = 600;  // one star per this many pixels

uint32_t Rgba(double r, double g, double b) {
    const auto c = [](double v) { return uint32_t(std::clamp(v, 0.0, 255.0)); };
    return c(r) << 24 | c(g) << 16 | c(b) << 8 | 0xFF;
}

// Calls paint(x, y, state) for one star per `area` pixels of the picture,
// placed by a fixed sequence seeded from `seed`; `state` is the sequence's
// last value, for the star's own choices.
template <class Paint>
void PlaceStars(const Picture& p, const char* seed, int32_t area, Paint paint) {
    uint32_t state = Art_Hash(seed);
    const int32_t count = std::max(1, p.width * p.height / area);
    for (int32_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const int32_t x = int32_t((state >> 8) % uint32_t(std::max(1, p.width)));
        state = state * 1664525u + 1013904223u;
        const int32_t y = int32_t((state >> 8) % uint32_t(std::max(1, p.height)));
        paint(x, y, state);
    }
}

// Deep space with stars of three brightnesses.
Picture Stars(int32_t width, int32_t height) {
    Picture p(width, height);
    p.Fill(0, 0, width, height, kSpace);
    PlaceStars(p, "intro stars", kStarsPerArea, [&p](int32_t x, int32_t y, uint32_t state) {
        const uint32_t level = (state >> 4) % 3;
        p.Set(x, y, level == 0 ? 0xFFFFFFFF : level == 1 ? 0xA0B4FFFF : 0x606A90FF);
        if (level == 0) p.Set(x + 1, y, 0x8090C0FF);
    });
    return p;
}

// A disc lit from the upper left: orange, darkening to its night side.
void Planet(Picture* p, double cx, double cy, double radius) {
    const int32_t x0 = int32_t(std::floor(cx - radius)), x1 = int32_t(std::ceil(cx + radius));
    const int32_t y0 = int32_t(std::floor(cy - radius)), y1 = int32_t(std::ceil(cy + radius));
    for (int32_t y = std::max(0, y0); y <= std::min(p->height - 1, y1); ++y)
        for (int32_t x = std::max(0, x0); x <= std::min(p->width - 1, x1); ++x) {
            const double dx = (x - cx) / radius, dy = (y - cy) / radius;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            const double light = std::clamp(0.25 + 0.75 * (-0.6 * dx - 0.6 * dy + 0.5 * std::sqrt(1 - d2)), 0.08, 1.0);
            const double band = 0.85 + 0.15 * std::sin((dy * 9 + dx * 2) * 3.1);
            p->Set(x, y, Rgba(230 * light * band, 120 * light * band, 60 * light));
        }
}

Picture Starfield(int32_t width, int32_t height) {
    Picture p = Stars(width, height);
    Planet(&p, width * 0.68, height * 0.52, std::min(width, height) * 0.3);
    return p;
}

// The planet's surface filling the bottom, a capsule above it and its trail.
Picture Descent(int32_t width, int32_t height) {
    Picture p = Stars(width, height);
    const double radius = width * 1.4;
    Planet(&p, width * 0.5, height * 0.8 + radius, radius);
    const int32_t cx = width / 2, cy = height * 2 / 5;
    const int32_t size = std::max(2, std::min(width, height) / 20);
    for (int32_t t = 1; t <= size * 5; ++t) {  // the trail, fading up and to the left
        const double fade = 1.0 - double(t) / (size * 5 + 1);
        const int32_t w = std::max(1, int32_t(size * fade));
        p.Fill(cx - t, cy - t - w / 2, w, w, Rgba(255 * fade, 150 * fade, 40 * fade));
    }
    p.Fill(cx - size / 2, cy - size / 2, size, size, 0xE8ECF4FF);  // the capsule
    p.Fill(cx - size / 2, cy + size / 2, size, std::max(1, size / 4), 0x8890A0FF);
    return p;
}

// The story screen: frame 0 deep space darkening towards the edges, drawn
// over the rest and faded out; frames 1 and 2 two layers of stars on clear
// ground that scroll at different speeds behind it.
Picture StoryBack(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 0) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const double dx = (2.0 * x + 1 - width) / width, dy = (2.0 * y + 1 - height) / height;
                const double dim = 1.0 - 0.5 * std::min(1.0, (dx * dx + dy * dy) / 2);
                p.Set(x, y, Rgba(6 * dim, 10 * dim, 28 * dim));
            }
        return p;
    }
    const bool near = frame == 1;
    PlaceStars(p, near ? "story stars near" : "story stars far", near ? kStarsPerArea * 2 : kStarsPerArea,
               [&p, near](int32_t x, int32_t y, uint32_t state) {
                   p.Set(x, y, near ? 0xE0E8FFFF : 0x6070A0C0);
                   if (near && (state >> 4) % 4 == 0) p.Set(x + 1, y, 0x8090C0FF);
               });
    return p;
}

// The story's closing pictures, drawn over one another at one place: frame 0
// a screen in its rim; frames 1-3 the choices of the first picture (a sky),
// 4-6 of the second (a planet, a ship, a station standing in it) and 7-9 of
// the third (a light in the top right corner).
Picture StoryPicture(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t in = 2, w = width - 2 * in, h = height - 2 * in;
    if (frame == 0) {
        p.Fill(0, 0, width, height, 0x606878FF);
        p.Fill(1, 1, width - 2, height - 2, 0x080C18FF);
    } else if (frame >= 1 && frame <= 3) {
        static const double kSky[3][3] = {{40, 90, 200}, {40, 160, 90}, {200, 70, 50}};
        const double* c = kSky[frame - 1];
        for (int32_t y = 0; y < h; ++y) {
            const double fade = 0.35 + 0.65 * double(h - y) / h;
            p.Fill(in, in + y, w, 1, Rgba(c[0] * fade, c[1] * fade, c[2] * fade));
        }
    } else if (frame >= 4 && frame <= 6) {
        const int32_t cx = width / 2, base = height - in - 3, size = std::max(3, w / 3);
        if (frame == 4) {
            Planet(&p, cx, base - size, size);
        } else if (frame == 5) {  // a ship: a hull and its fin
            p.Fill(cx - size, base - size / 2, 2 * size, size / 2, 0xD8E0F0FF);
            p.Fill(cx - size / 3, base - size, size / 2, size / 2, 0xB0B8C8FF);
        } else {  // a station: a tower with a light on top
            p.Fill(cx - size / 3, base - 2 * size, 2 * (size / 3) + 1, 2 * size, 0xB0B8C8FF);
            p.Fill(cx - size, base - 2, 2 * size, 2, 0xB0B8C8FF);
            p.Fill(cx - 1, base - 2 * size - 2, 2, 2, 0xF0E060FF);
        }
    } else if (frame >= 7 && frame <= 9) {
        static const uint32_t kLight[3] = {0xF0E060FF, 0x40E0E0FF, 0xF06070FF};
        p.Fill(width - in - 5, in + 2, 3, 3, kLight[frame - 7]);
    }
    return p;
}

// The outro's background, one frame of its loop: a night sky darkening
// upwards with stars that twinkle over the loop, a blue planet on the right,
// and a dark hill along the bottom, below the floating figures.
Picture OutroBack(int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const double w = std::max(1, width), h = std::max(1, height);
    for (int32_t y = 0; y < height; ++y) {
        const double t = y / h;  // 0 at the top, 1 at the bottom
        p.Fill(0, y, width, 1, Rgba(4 + 40 * t * t, 6 + 14 * t * t, 22 + 40 * t));
    }
    const double turn = 6.283185307179586 * frame / std::max(1, frames);
    PlaceStars(p, "outro stars", kStarsPerArea, [&](int32_t x, int32_t y, uint32_t state) {
        if (y >= height * 3 / 5) return;  // the upper three fifths
        const double phase = double((state >> 12) % 1000) / 1000 * 6.283185307179586;
        const double glow = 0.55 + 0.45 * std::sin(turn + phase);
        const double level = (state >> 4) % 3 == 0 ? 255 : 160;
        p.Set(x, y, Rgba(level * glow, level * glow, (level + 40) * glow));
    });
    const double radius = std::min(w, h) * 0.16;
    const double px = w * 0.86, py = h * 0.5;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double dx = (x - px) / radius, dy = (y - py) / radius;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1) continue;
            const double light = std::clamp(0.2 + 0.8 * (-0.7 * dx - 0.3 * dy + 0.4 * std::sqrt(1 - d2)), 0.06, 1.0);
            const double land = std::sin(dx * 7 + std::cos(dy * 5) * 2) > 0.55 ? 1.0 : 0.0;
            p.Set(x, y, Rgba((30 + 50 * land) * light, (80 + 90 * land) * light, (190 - 110 * land) * light));
        }
    // The hill along the bottom: its crest 182 / 216 of the way down, rising
    // by 10 / 216 round 270 / 384 of the way across, below where the figures
    // float.
    for (int32_t x = 0; x < width; ++x) {
        const double u = (x - w * 270 / 384) / (w * 90 / 384);
        const int32_t crest = int32_t(std::lround(h * (182 - 10 * std::exp(-u * u)) / 216));
        p.Fill(x, crest, 1, height - crest, 0x0A0C14FF);
        p.Set(x, crest, 0x1C2236FF);
    }
    return p;
}

}  // namespace

bool Art_IsIntroKind(const std::string& kind) {
    return kind == "starfield" || kind == "descent" || kind == "storyback" || kind == "storypicture" ||
           kind == "outroback";
}

bool Art_IntroFrame(const std::string& kind, int32_t width, int32_t height, Picture* out, int32_t frame,
                    int32_t frames) {
    if (kind == "starfield") *out = Starfield(width, height);
    else if (kind == "descent") *out = Descent(width, height);
    else if (kind == "storyback") *out = StoryBack(width, height, frame);
    else if (kind == "storypicture") *out = StoryPicture(width, height, frame);
    else if (kind == "outroback") *out = OutroBack(width, height, frame, frames);
    else return false;
    return true;
}

}  // namespace content
