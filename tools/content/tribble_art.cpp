// The tribble: a ball of fur that breathes, hops and flies, and burns as it drops.
#include "tools/content/tribble_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr uint32_t kFur = 0xB07838FF, kFurLight = 0xE0B070FF, kFurDark = 0x6A4420FF;
constexpr uint32_t kEye = 0xFFFFFFFF, kPupil = 0x101010FF, kWing = 0xD8E8F8FF;

enum class Pose { Stand, Move, Drop, Fly };

bool ParsePose(const std::string& kind, Pose* pose) {
    if (kind == "tribble:stand") *pose = Pose::Stand;
    else if (kind == "tribble:move") *pose = Pose::Move;
    else if (kind == "tribble:drop") *pose = Pose::Drop;
    else if (kind == "tribble:fly") *pose = Pose::Fly;
    else return false;
    return true;
}

// The body: an ellipse of fur round (cx, cy) with a ragged rim, lit from the
// top left, and the eyes on its right half.
void Body(Picture* p, double cx, double cy, double rx, double ry) {
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double r = dx * dx + dy * dy;
            // Tufts: every other pixel of the rim reaches a little further.
            const double reach = (x + y) % 2 == 0 ? 1.12 : 1.0;
            if (r > reach) continue;
            uint32_t c = kFur;
            if (r > 0.7) c = kFurDark;
            if (dx + dy < -0.6 && r < 0.8) c = kFurLight;
            p->Set(x, y, c);
        }
    const int32_t eyeY = int32_t(std::lround(cy - ry * 0.25));
    for (const double ex : {cx + rx * 0.1, cx + rx * 0.55}) {
        const int32_t x = int32_t(std::lround(ex));
        p->Set(x - 1, eyeY, kEye);
        p->Set(x, eyeY, kPupil);
        p->Set(x - 1, eyeY - 1, kEye);
        p->Set(x, eyeY - 1, kEye);
    }
}

Picture Tribble(Pose pose, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const double cx = width / 2.0, rx = width * 0.36, ry = height * 0.32;
    const double floor = height;  // the fur rests on the bottom row
    const int32_t f = std::max(0, frame);
    switch (pose) {
    case Pose::Stand: {
        const double breath = f % 4 == 1 || f % 4 == 2 ? 0.5 : 0.0;
        Body(&p, cx, floor - ry - breath, rx + breath * 0.5, ry + breath);
        break;
    }
    case Pose::Move: {
        // The first half of the cycle a hop, the second half at rest.
        const int32_t half = std::max(1, frames / 2);
        const double t = f < half ? double(f) / half : 0.0;
        const double lift = std::sin(t * M_PI) * height * 0.22;
        const double squash = t > 0 ? 0.0 : (f - half) % 4 == 0 ? 0.6 : 0.0;
        Body(&p, cx, floor - ry - lift + squash, rx + squash, ry - squash + (t > 0.3 && t < 0.7 ? 0.6 : 0.0));
        break;
    }
    case Pose::Drop: {
        // Falling through the air it burns: a ball of flame with its tail up.
        const double cy = height * 0.6;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const double tail = dy < 0 ? dx * dx + dy * dy * 0.25 : dx * dx + dy * dy;
                const double flicker = ((x * 7 + y * 3 + f * 5) % 4) * 0.06;
                if (tail > 1.0 + flicker) continue;
                p.Set(x, y, tail < 0.25 ? 0xFFF4C0FF : tail < 0.6 ? 0xFFB030FF : 0xE04818C0);
            }
        break;
    }
    case Pose::Fly: {
        const bool up = f % 2 == 0;
        const double cy = height / 2.0 + (up ? -0.5 : 0.5);
        for (int32_t i = 0; i < 3; ++i) {
            const int32_t wy = int32_t(cy) - (up ? 3 + i / 2 : 1 - i / 2);
            p.Set(int32_t(cx - rx) - 1 - i, wy, kWing);
            p.Set(int32_t(cx + rx) + i, wy, kWing);
        }
        Body(&p, cx, cy, rx, ry);
        break;
    }
    }
    return p;
}

}  // namespace

bool Art_IsTribbleKind(const std::string& kind) {
    Pose pose;
    return ParsePose(kind, &pose);
}

bool Art_TribbleFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out) {
    Pose pose;
    if (!ParsePose(kind, &pose)) return false;
    *out = Tribble(pose, width, height, frame, frames);
    return true;
}

}  // namespace content
