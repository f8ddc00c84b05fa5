// The player's clone: upper body poses, leg poses and cycles, the karma aura,
// the jetpack and its flame, the climbing grip and the helmets.
#include "tools/content/clone_art.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace content {
namespace {

constexpr uint32_t kSuit = 0x3A5A8AFF, kSuitLight = 0x5E80B4FF, kSuitDark = 0x263E62FF;
constexpr uint32_t kHead = 0xD8DCE4FF, kHeadDark = 0x9098A8FF, kVisor = 0x50D8F0FF, kVisorLight = 0xC8F8FFFF;
constexpr uint32_t kGlove = 0x2A3040FF, kBelt = 0x202432FF, kBuckle = 0xC8A040FF;
constexpr uint32_t kBoot = 0x2A3040FF, kBootLight = 0x485068FF;
constexpr uint32_t kPack = 0x707888FF, kPackDark = 0x40444EFF;

std::vector<std::string> Split(const std::string& kind) {
    std::vector<std::string> parts;
    std::stringstream in(kind);
    std::string part;
    while (std::getline(in, part, ':')) parts.push_back(part);
    if (!kind.empty() && kind.back() == ':') parts.push_back("");
    return parts;
}

enum class Top { Side, Move, Up, Down, Back };
bool ParseTop(const std::string& name, Top* top) {
    if (name == "side") *top = Top::Side;
    else if (name == "move") *top = Top::Move;
    else if (name == "up") *top = Top::Up;
    else if (name == "down") *top = Top::Down;
    else if (name == "back") *top = Top::Back;
    else return false;
    return true;
}

enum class Legs { Stand, Run, Back, Jump, Edge, EdgeOther, Climb, Swim, SwimBack };
bool ParseLegs(const std::string& name, Legs* legs) {
    static const std::pair<const char*, Legs> kNames[] = {
        {"stand", Legs::Stand}, {"run", Legs::Run},   {"back", Legs::Back},   {"jump", Legs::Jump},
        {"edge", Legs::Edge},   {"edgeother", Legs::EdgeOther}, {"climb", Legs::Climb}, {"swim", Legs::Swim},
        {"swimback", Legs::SwimBack}};
    for (const auto& [text, value] : kNames)
        if (name == text) {
            *legs = value;
            return true;
        }
    return false;
}

// A line two pixels thick from (x0, y0) to (x1, y1).
void Limb(Picture* p, double x0, double y0, double x1, double y1, uint32_t colour) {
    const double length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int32_t steps = std::max(1, int32_t(std::ceil(length * 2)));
    for (int32_t i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const int32_t x = int32_t(std::floor(x0 + (x1 - x0) * t)), y = int32_t(std::floor(y0 + (y1 - y0) * t));
        p->Fill(x, y, 2, 1, colour);
    }
}

// The upper body: head with its visor, torso, belt and the arm of the pose.
Picture UpperBody(Top pose, int32_t width, int32_t height) {
    Picture p(width, height);
    const int32_t lean = pose == Top::Move ? 1 : 0;
    // Arms behind the torso first (the far one while climbing).
    if (pose == Top::Back) Limb(&p, 5, 10, 3, 5, kSuitDark);
    // Torso, rows 9 to the bottom; the last rows lie over the legs' hips.
    p.Fill(5 + lean, 9, 6, height - 9, kSuit);
    p.Fill(5 + lean, 9, 6, 2, kSuitLight);
    p.Fill(10 + lean, 11, 1, height - 13, kSuitDark);
    p.Fill(5, height - kCloneOverlap, 6 + lean, kCloneOverlap, kBelt);
    p.Set(8 + lean, height - kCloneOverlap, kBuckle);
    // Head: a round helmet, its visor looking the pose's way (none from behind).
    const double cx = 8.0 + lean, cy = 4.5;
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= 16.5) p.Set(x, y, dx - dy > 3.5 ? kHeadDark : kHead);
        }
    if (pose != Top::Back) {
        const int32_t visorRow = pose == Top::Up ? 2 : pose == Top::Down ? 5 : 3;
        p.Fill(8 + lean, visorRow, 3, 2, kVisor);
        p.Set(10 + lean, visorRow, kVisorLight);
    } else {
        p.Fill(6, 3, 4, 1, kHeadDark);
    }
    // The arm of the pose: forward, raised, lowered, or both up a ladder.
    switch (pose) {
    case Top::Side: Limb(&p, 9, 10, 12, 11, kSuitLight); p.Fill(13, 11, 2, 2, kGlove); break;
    case Top::Move: Limb(&p, 10, 10, 12, 12, kSuitLight); p.Fill(13, 12, 2, 2, kGlove); break;
    case Top::Up: Limb(&p, 9, 10, 11, 6, kSuitLight); p.Fill(12, 5, 2, 2, kGlove); break;
    case Top::Down: Limb(&p, 9, 10, 11, 13, kSuitLight); p.Fill(12, 14, 2, 2, kGlove); break;
    case Top::Back:
        Limb(&p, 10, 10, 12, 5, kSuit);
        p.Fill(2, 4, 2, 2, kGlove);
        p.Fill(12, 4, 2, 2, kGlove);
        break;
    }
    return p;
}

// A leg from its hip through its knee to its boot, which points right (or
// straight down from behind).
void Leg(Picture* p, double hx, double kx, double ky, double fx, double fy, uint32_t colour, bool boot) {
    Limb(p, hx, 2, kx, ky, colour);
    Limb(p, kx, ky, fx, fy, colour);
    const int32_t x = int32_t(std::floor(fx)), y = int32_t(std::floor(fy));
    p->Fill(x, y, boot ? 3 : 2, 2, kBoot);
    p->Set(x, y, kBootLight);
}

// The legs of a pose in frame `frame` of `frames`: the far leg darker, drawn first.
Picture LowerBody(Legs pose, int32_t level, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const double floorRow = height - 2;  // a boot's top row when it stands
    const double phase = 2 * M_PI * double(std::max(0, frame)) / std::max(1, frames);
    struct Pose {
        double kx, ky, fx, fy;
    };
    Pose nearLeg{8.5, 9, 8.5, floorRow}, farLeg{6, 9, 5.5, floorRow};
    bool boots = true;
    switch (pose) {
    case Legs::Stand: break;
    case Legs::Run:
    case Legs::Back: {
        const double s = pose == Legs::Run ? 1.0 : -1.0;
        auto stride = [&](double at) {
            // In 64ths, so that the same place in the cycle lands on the same pixels.
            auto steps = [](double v) { return std::round(v * 64.0) / 64.0; };
            const double reach = steps(std::sin(at) * 3.5), lift = steps(std::max(0.0, std::cos(at)) * 3.0);
            return Pose{7.5 + reach * 0.6 + 1.0, 8.5 - lift * 0.5, 7.0 + reach, floorRow - lift};
        };
        nearLeg = stride(s * phase);
        farLeg = stride(s * phase + M_PI);
        break;
    }
    case Legs::Jump:
        nearLeg = {11.5, 6, 10, 10};
        farLeg = {7.5, 8, 4.5, 11};
        break;
    case Legs::Edge:
        nearLeg = {10.5, 8, 11.5, floorRow - 2};
        farLeg = {6, 9, 5, floorRow};
        break;
    case Legs::EdgeOther:
        nearLeg = {9, 9, 9.5, floorRow};
        farLeg = {5, 8, 3, floorRow - 2};
        break;
    case Legs::Climb: {
        const bool even = std::max(0, frame) % 2 == 0;
        nearLeg = {9, even ? 6.0 : 9.0, 9, even ? floorRow - 4 : floorRow};
        farLeg = {6, even ? 9.0 : 6.0, 6, even ? floorRow : floorRow - 4};
        boots = false;
        break;
    }
    case Legs::Swim:
    case Legs::SwimBack: {
        const double kick = std::sin(pose == Legs::Swim ? phase : -phase) * 2.0;
        nearLeg = {9, 8, 8.5 + kick, floorRow - 1};
        farLeg = {6.5, 8, 6 - kick, floorRow - 1};
        break;
    }
    }
    p.Fill(5, 0, 6, 3, kSuit);
    Leg(&p, 6, farLeg.kx, farLeg.ky, farLeg.fx, farLeg.fy, kSuitDark, boots);
    Leg(&p, 8.5, nearLeg.kx, nearLeg.ky, nearLeg.fx, nearLeg.fy, kSuit, boots);
    // Air jumps left show as a glow under the soles.
    if (level > 0) {
        const uint32_t glow = level == 1 ? 0x60E0FFFF : 0xFF60D0FF;
        for (const Pose& leg : {farLeg, nearLeg}) {
            const int32_t x = int32_t(std::floor(leg.fx)), y = int32_t(std::floor(leg.fy)) + 2;
            p.Fill(x, std::min(y, height - 1), boots ? 3 : 2, 1, glow);
        }
    }
    return p;
}

// The aura behind a top pose: one pixel round its outline, or nothing.
Picture Halo(Top pose, const std::string& karma, int32_t width, int32_t height) {
    Picture p(width, height);
    if (karma == "none") return p;
    const Picture body = UpperBody(pose, width, height);
    const uint32_t colour = karma == "good" ? 0x90E8FFC0 : 0xFF4030C0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            if (body.Alpha(x, y) != 0) continue;
            bool touches = false;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int32_t nx = x + dx, ny = y + dy;
                touches |= nx >= 0 && ny >= 0 && nx < width && ny < height && body.Alpha(nx, ny) != 0;
            }
            if (touches) p.Set(x, y, colour);
        }
    return p;
}

// The helmet over the head: a shell with a rim, open over the visor.
Picture Helmet(uint32_t colour, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const uint32_t light = Art_Mix(colour, 0xFFFFFFFF, 70), dark = Art_Mix(colour, 0x000000FF, 80);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double dx = x + 0.5 - 8.0, dy = y + 0.5 - 4.5;
            if (dx * dx + dy * dy > 17.0) continue;
            const bool visor = frame != 2 && x >= 8 && y >= 2 && y <= 6;
            if (!visor) p.Set(x, y, y == 0 || dx + dy < -3.0 ? light : y >= 5 ? dark : colour);
        }
    return p;
}

// The scanner held at its grip, which is the sprite's middle: a body pointing
// right with a lens whose light pulses from frame to frame.
Picture Scanner(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t cx = width / 2, cy = height / 2;
    p.Fill(cx - 1, cy - 2, 7, 3, 0x8890A0FF);
    p.Fill(cx - 1, cy - 2, 7, 1, 0xC8D0DCFF);
    p.Fill(cx - 1, cy, 7, 1, 0x505866FF);
    p.Fill(cx - 1, cy + 1, 2, 3, 0x404654FF);
    const bool bright = std::max(0, frame) % 4 < 2;
    p.Fill(cx + 6, cy - 2, 1, 3, bright ? 0x80FFE0FF : 0x40B0A0FF);
    return p;
}

// The whole clone standing in `pose` over its legs (a 16 x 32 picture, its
// feet on the bottom row), every pixel of it in `colour`.
Picture Silhouette(Top top, Legs legs, uint32_t colour, int32_t width, int32_t height) {
    Picture p(width, height);
    const Picture upper = UpperBody(top, 16, 16), lower = LowerBody(legs, 0, 16, 16, 0, 1);
    const int32_t left = (width - 16) / 2, feet = height - 16, shoulders = feet - 16 + kCloneOverlap;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            if (lower.Alpha(x, y) > 0) p.Set(left + x, feet + y, colour);
            if (upper.Alpha(x, y) > 0) p.Set(left + x, shoulders + y, colour);
        }
    return p;
}

// The whole clone standing over its legs in its own colours (16 wide, 32
// high, its feet on the bottom row).
Picture Figure() {
    Picture p(16, 32);
    Art_PaintOver(&p, LowerBody(Legs::Stand, 0, 16, 16, 0, 1), 0, 16);
    Art_PaintOver(&p, UpperBody(Top::Side, 16, 16), 0, kCloneOverlap);
    return p;
}

// The clone falling forward over the frames, from standing to lying on its
// front (a single frame lies), turned about its middle and let down onto the
// picture's bottom row, centred on the middle column.
Picture Fall(int32_t width, int32_t height, int32_t frame, int32_t frames) {
    const Picture figure = Figure();
    const int32_t last = std::max(1, frames - 1);
    const double angle = frames <= 1 ? 1.5707963267949 : 1.5707963267949 * std::clamp(frame, 0, last) / last;
    const double c = std::cos(angle), s = std::sin(angle);
    Picture turned(width, height + 32);
    const double cx = width / 2.0, cy = (height + 32) / 2.0;
    int32_t lowest = -1;
    for (int32_t y = 0; y < turned.height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // The figure's pixel under this one: turned back by the angle.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const int32_t fx = int32_t(std::floor(dx * c + dy * s + 8.0));
            const int32_t fy = int32_t(std::floor(-dx * s + dy * c + 16.0));
            if (fx < 0 || fy < 0 || fx >= 16 || fy >= 32 || figure.Alpha(fx, fy) == 0) continue;
            turned.Set(x, y, figure.At(fx, fy));
            lowest = std::max(lowest, y);
        }
    Picture p(width, height);
    Art_PaintOver(&p, turned, 0, lowest < 0 ? 0 : height - 1 - lowest);
    return p;
}

// The spawn: a column of light the width of the picture that narrows frame
// by frame onto the clone's silhouette, which the last frame shows alone.
Picture Spawn(uint32_t colour, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p = Silhouette(Top::Side, Legs::Stand, colour, width, height);
    const int32_t last = std::max(1, frames - 1), f = std::clamp(frame, 0, last);
    const int32_t beam = width * (last - f) / last;
    const uint32_t light = Art_WithAlpha(Art_Mix(colour, 0xFFFFFFFF, 128), 96 + 120 * (last - f) / last);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = (width - beam) / 2; x < (width + beam) / 2; ++x)
            if (p.Alpha(x, y) == 0) p.Set(x, y, light);
    return p;
}

}  // namespace

bool Art_IsCloneKind(const std::string& kind) {
    Picture probe;
    return Art_CloneFrame(kind, 16, 16, 0, 1, &probe);
}

bool Art_CloneFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out) {
    const std::vector<std::string> parts = Split(kind);
    if (parts.size() < 2 || parts[0] != "clone") return false;
    const std::string& what = parts[1];
    Top top;
    Legs legs;
    uint32_t colour = 0;
    if (what == "top" && parts.size() == 3 && ParseTop(parts[2], &top)) {
        *out = UpperBody(top, width, height);
    } else if (what == "legs" && parts.size() == 4 && ParseLegs(parts[2], &legs) && parts[3].size() == 1 &&
               parts[3][0] >= '0' && parts[3][0] <= '2') {
        *out = LowerBody(legs, parts[3][0] - '0', width, height, frame, frames);
    } else if (what == "halo" && parts.size() == 4 && ParseTop(parts[2], &top) &&
               (parts[3] == "none" || parts[3] == "good" || parts[3] == "bad")) {
        *out = Halo(top, parts[3], width, height);
    } else if (what == "helmet" && parts.size() == 3 && parts[2].size() == 6 && Art_ParseColour(parts[2], &colour)) {
        *out = Helmet(colour, width, height, std::clamp(frame, 0, 2));
    } else if (what == "silhouette" && parts.size() == 3 && parts[2].size() == 6 &&
               Art_ParseColour(parts[2], &colour)) {
        *out = Silhouette(Top::Side, Legs::Jump, Art_WithAlpha(colour, 200), width, height);
    } else if (what == "fall" && parts.size() == 2) {
        *out = Fall(width, height, frame, frames);
    } else if (what == "spawn" && parts.size() == 3 && parts[2].size() == 6 && Art_ParseColour(parts[2], &colour)) {
        *out = Spawn(colour, width, height, frame, frames);
    } else if (parts.size() == 2 && what == "scanner") {
        *out = Scanner(width, height, frame);
    } else if (parts.size() == 2 && (what == "jetpack" || what == "boost" || what == "grip")) {
        Picture p(width, height);
        if (what == "jetpack") {
            p.Fill(2, 9, 3, 6, kPack);
            p.Fill(2, 9, 1, 6, kPackDark);
            p.Fill(2, 15, 3, 1, kPackDark);
        } else if (what == "boost") {
            const bool tall = std::max(0, frame) % 2 == 0;
            p.Fill(2, tall ? 12 : 13, 3, tall ? 4 : 3, 0xFF9030E0);
            p.Fill(3, 14, 1, 2, 0xFFF0A0FF);
        } else {
            p.Fill(2, 4, 2, 2, kGlove);
            p.Fill(12, 4, 2, 2, kGlove);
        }
        *out = std::move(p);
    } else {
        return false;
    }
    return true;
}

}  // namespace content
