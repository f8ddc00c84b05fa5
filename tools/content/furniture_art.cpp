// Office desks, computers, wall screens, cryo tanks, guardian consoles and
// planet portals.
#include "tools/content/furniture_art.h"

#include <algorithm>
#include <cmath>

#include "tools/content/interface_art.h"

namespace content {
namespace {

constexpr uint32_t kCase = 0x5A6272FF, kCaseLight = 0x8A94A6FF, kCaseDark = 0x30343EFF;
constexpr uint32_t kScreen = 0x0E2A30FF, kText = 0x60E0C0FF, kWood = 0x6A5038FF, kWoodDark = 0x46341EFF;

// A screen in the box, its lines of text offset by the frame.
void Screen(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame) {
    p->Fill(x, y, w, h, kScreen);
    Art_Rim(p, x, y, w, h, kCaseDark);
    for (int32_t row = 0; row + 2 < h - 1; row += 2) {
        const int32_t line = (row / 2 + frame) % 4;
        const int32_t len = std::max(1, (w - 3) * (line == 3 ? 1 : 4 - line) / 4);
        p->Fill(x + 1 + 1, y + 1 + row + 1, len, 1, kText);
    }
}

Picture Desk(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t top = h - 10;  // the desk's top
    p.Fill(0, top, w, 2, kWood);
    p.Fill(0, top, w, 1, Art_Mix(kWood, 0xFFFFFFFF, 60));
    p.Fill(1, top + 2, 2, h - top - 2, kWoodDark);
    p.Fill(w - 3, top + 2, 2, h - top - 2, kWoodDark);
    p.Fill(w / 2 - 1, top - 2, 2, 2, kCaseDark);  // the monitor's foot
    Screen(&p, 1, top - 12, w - 2, 10, std::max(0, frame));
    return p;
}

Picture Computer(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t f = std::max(0, frame);
    p.Fill(1, 2, w - 2, h - 2, kCase);
    p.Fill(1, 2, w - 2, 1, kCaseLight);
    p.Fill(1, h - 1, w - 2, 1, kCaseDark);
    Screen(&p, 2, 4, w - 4, h / 2 - 2, f);
    for (int32_t i = 0; i < 3; ++i)
        p.Set(3 + 2 * i, h - 4, (i + f) % 3 == 0 ? 0x60FF80FF : 0x205030FF);
    p.Fill(w - 6, h - 4, 3, 1, kCaseDark);
    return p;
}

Picture WallScreen(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t f = std::max(0, frame);
    p.Fill(0, 1, w, h - 2, kCaseDark);
    p.Fill(1, 2, w - 2, h - 4, kScreen);
    // A chart: a column a frame further along, its height from the column.
    for (int32_t x = 2; x < w - 2; ++x) {
        const int32_t v = ((x + f) * 7) % 5;
        p.Fill(x, h - 4 - v, 1, 1, kText);
    }
    return p;
}

Picture Cryo(uint32_t liquid, int32_t w, int32_t h, int32_t frame, bool broken) {
    Picture p(w, h);
    const int32_t base = h - 4;
    p.Fill(0, base, w, 4, kCase);
    p.Fill(0, base, w, 1, kCaseLight);
    p.Fill(1, 0, w - 2, 3, kCase);  // the cap
    p.Fill(1, 0, w - 2, 1, kCaseLight);
    if (broken) {
        p.Fill(2, 3, w - 4, base - 3, 0x10141A80);
        static const int32_t kShards[][3] = {{1, 6, 3}, {1, 14, 2}, {12, 9, 3}, {13, 18, 2}};
        for (const auto& s : kShards)
            for (int32_t i = 0; i < s[2]; ++i) p.Set(std::min(w - 2, s[0] + i / 2), s[1] + i, 0xC8E8F0C0);
        p.Fill(2, base - 2, w - 4, 2, 0x8AA0A8FF);  // glass on the floor
        return p;
    }
    p.Fill(1, 3, w - 2, base - 3, Art_WithAlpha(liquid, 170));
    p.Fill(1, 3, 1, base - 3, 0xE0F8FFA0);  // the glass's shine
    p.Fill(w - 2, 3, 1, base - 3, Art_WithAlpha(Art_Mix(liquid, 0x000000FF, 100), 200));
    // Bubbles rise a row a frame and come round again.
    const int32_t span = std::max(1, base - 4);
    for (int32_t b = 0; b < 3; ++b) {
        const int32_t y = base - 1 - (b * span / 3 + std::max(0, frame) * 3) % span;
        p.Set(3 + b * (w - 6) / 2, y, 0xF0FFFFE0);
    }
    return p;
}

// The guardian console: a column on a base with a wide screen on top. Locked,
// the screen shows the guardian's red mark, pulsing; used, a green tick; the
// ready overlay lights a rim round the screen, brighter on alternate frames.
Picture Console(int32_t w, int32_t h, int32_t frame, int32_t state) {
    Picture p(w, h);
    const int32_t f = std::max(0, frame), sx = 3, sy = 4, sw = w - 6, sh = 16;
    if (state == 2) {
        const uint32_t glow = f % 2 == 0 ? 0xFFE070FF : 0xFFB040C0;
        Art_Rims(&p, sx - 2, sy - 2, sw + 4, sh + 4, 1, glow);
        return p;
    }
    p.Fill(2, h - 5, w - 4, 5, kCaseDark);  // the base
    p.Fill(2, h - 5, w - 4, 1, kCase);
    p.Fill(w / 2 - 5, sy + sh, 10, h - 5 - sy - sh, kCase);  // the column
    p.Fill(w / 2 - 5, sy + sh, 2, h - 5 - sy - sh, kCaseLight);
    p.Fill(sx - 1, sy - 1, sw + 2, sh + 2, kCaseDark);
    const uint32_t screen = state == 0 ? Art_Mix(0x400810FF, 0xA01020FF, 40 + 40 * (f % 4 < 2 ? f % 2 : 1 - f % 2))
                                       : 0x083018FF;
    p.Fill(sx, sy, sw, sh, screen);
    const int32_t cx = w / 2, cy = sy + sh / 2;
    if (state == 0) {
        // The guardian's mark: a horned head.
        const uint32_t mark = f % 2 == 0 ? 0xFF4040FF : 0xD02828FF;
        p.Fill(cx - 4, cy - 3, 8, 6, mark);
        p.Fill(cx - 6, cy - 6, 2, 4, mark);
        p.Fill(cx + 4, cy - 6, 2, 4, mark);
        p.Fill(cx - 3, cy - 1, 2, 2, screen);
        p.Fill(cx + 1, cy - 1, 2, 2, screen);
        p.Fill(cx - 2, cy + 2, 4, 1, screen);
    } else {
        for (int32_t i = 0; i < 4; ++i) p.Fill(cx - 5 + i, cy + i - 1, 2, 2, 0x60FF90FF);
        for (int32_t i = 0; i < 7; ++i) p.Fill(cx - 1 + i, cy + 2 - i, 2, 2, 0x60FF90FF);
    }
    return p;
}

// The planet portal: frames 1-7 the glimpse of their planet inside the gate,
// frame 0 (and 8) the open gate's ring with its swirl, frame 9 the ring barred
// shut.
Picture Portal(int32_t w, int32_t h, int32_t frame) {
    static const uint32_t kPlanets[] = {0x5AA0F0FF, 0x60C060FF, 0xF0A040FF, 0xA060E0FF,
                                        0xE05040FF, 0x50D0D0FF, 0xE0D090FF};
    Picture p(w, h);
    const double cx = w / 2.0, cy = h - w / 2.0 - 2.0, outer = w / 2.0 - 2.0, inner = outer - 5.0;
    const int32_t f = std::clamp(frame, 0, 9);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (f >= 1 && f <= 7) {
                if (d >= inner) continue;
                const uint32_t planet = kPlanets[f - 1];
                const bool band = int32_t(std::floor((dy + inner) / 4.0)) % 3 == 0;
                p.Set(x, y, Art_WithAlpha(band ? Art_Mix(planet, 0xFFFFFFFF, 70) : planet, d > inner - 3 ? 150 : 220));
                continue;
            }
            if (d <= outer && d >= inner) {
                p.Set(x, y, d > outer - 1.5 ? kCaseLight : dy < 0 ? kCase : kCaseDark);
            } else if (d < inner && f != 9) {
                const double a = std::atan2(dy, dx) + d / 5.0;
                if (int32_t(std::floor(a * 3.0 / 3.14159265358979 + 6.0)) % 2 == 0) p.Set(x, y, 0xC0F0FF40);
            }
        }
    if (f >= 1 && f <= 7) return p;
    p.Fill(int32_t(cx) - 14, h - 3, 28, 3, kCaseDark);  // the base
    p.Fill(int32_t(cx) - 14, h - 3, 28, 1, kCase);
    if (f == 9) {
        p.Fill(int32_t(cx - inner), int32_t(cy) - 2, int32_t(2 * inner), 4, 0xC02828FF);
        p.Fill(int32_t(cx) - 3, int32_t(cy) - 4, 6, 8, 0x6A1010FF);
        p.Fill(int32_t(cx) - 1, int32_t(cy) - 1, 2, 2, 0xFFD060FF);
    }
    return p;
}

// A heal station: a pedestal with a green cross over it that glows up and
// down over the frames.
Picture HealStation(int32_t w, int32_t h, int32_t frame, bool experience) {
    Picture p(w, h);
    const int32_t f = std::max(0, frame) % 4, glow = f < 3 ? f : 1;
    p.Fill(w / 2 - 8, h - 6, 16, 6, kCase);
    p.Fill(w / 2 - 8, h - 6, 16, 1, kCaseLight);
    p.Fill(w / 2 - 10, h - 2, 20, 2, kCaseDark);
    const int32_t cx = w / 2, cy = h - 16;
    if (experience) {
        // A gold chevron pointing up: experience instead of health.
        const uint32_t gold = Art_Mix(0xC09020FF, 0xFFF0A0FF, 60 * glow);
        for (int32_t i = 0; i < 6; ++i) {
            p.Fill(cx - 1 - i, cy - 5 + i, 3, 3, gold);
            p.Fill(cx - 2 + i, cy - 5 + i, 3, 3, gold);
        }
        p.Fill(cx - 1, cy - 6, 2, 1, 0xFFF8D0FF);
        return p;
    }
    const uint32_t cross = Art_Mix(0x30C050FF, 0xC0FFD0FF, 60 * glow);
    p.Fill(cx - 2, cy - 6, 4, 12, cross);
    p.Fill(cx - 6, cy - 2, 12, 4, cross);
    p.Fill(cx - 2, cy - 6, 4, 1, 0xE0FFE8FF);
    return p;
}

// A jetpack dock: a frame on a base holding the pack, its charge lights
// filling from the bottom frame by frame.
Picture JetpackDock(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const int32_t f = std::max(0, frame) % 4;
    p.Fill(1, h - 3, w - 2, 3, kCaseDark);
    p.Fill(1, 4, 2, h - 7, kCase);
    p.Fill(w - 3, 4, 2, h - 7, kCase);
    p.Fill(1, 2, w - 2, 2, kCaseLight);
    p.Fill(5, 9, w - 10, 12, 0xB07838FF);  // the pack
    p.Fill(5, 9, w - 10, 1, 0xE0A868FF);
    p.Fill(6, 21, 2, 3, kCaseDark);
    p.Fill(w - 8, 21, 2, 3, kCaseDark);
    for (int32_t i = 0; i < 4; ++i) p.Fill(w - 3, h - 6 - 4 * i, 2, 2, i <= f ? 0x60F0FFFF : 0x203840FF);
    return p;
}

// The virtual-world gate: a doorway whose field shows a grid with a bright
// line sweeping down it over the frames.
Picture VrGate(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t f = std::max(0, frame), n = std::max(1, frames);
    p.Fill(2, 0, w - 4, h, kCase);
    p.Fill(2, 0, w - 4, 2, kCaseLight);
    p.Fill(0, h - 3, w, 3, kCaseDark);
    const int32_t left = 6, top = 5, right = w - 6, bottom = h - 3;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) {
            const bool grid = (x - left) % 6 == 0 || (y - top) % 6 == 0;
            p.Set(x, y, grid ? 0xE060F0FF : 0x301038E0);
        }
    const int32_t sweep = top + (bottom - top) * (f % n) / n;
    p.Fill(left, sweep, right - left, 1, 0xFFD0FFFF);
    return p;
}

// The stamping hammer hanging from its housing on the top rows: over its
// frames it slams down (frames 0-5), stays down while it stamps (5-15) and
// rises back slowly (15 to the last), its head on a rod below the housing.
Picture Hammer(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t n = std::max(16, frames), f = std::clamp(frame, 0, n - 1);
    const int32_t housing = 10, head = 10, travel = h - housing - head;
    int32_t reach = 0;
    if (f < 5) reach = travel * f / 5;
    else if (f < 15) reach = travel;
    else reach = travel * (n - 1 - f) / (n - 16);
    p.Fill(2, 0, w - 4, housing, kCase);
    p.Fill(2, 0, w - 4, 1, kCaseLight);
    p.Fill(2, housing - 1, w - 4, 1, kCaseDark);
    for (int32_t x = 5; x < w - 5; x += 6) p.Fill(x, 3, 3, 3, 0xD8B030FF);  // warning marks
    p.Fill(w / 2 - 3, housing, 6, reach, 0x8A94A6FF);  // the rod
    p.Fill(w / 2 - 3, housing, 1, reach, 0xC0C8D4FF);
    const int32_t top = housing + reach;
    p.Fill(1, top, w - 2, head, 0x4A505CFF);
    p.Fill(1, top, w - 2, 1, 0x8A92A0FF);
    p.Fill(1, top + head - 2, w - 2, 2, 0x2A2E36FF);
    return p;
}

// A planet's harvester: a wide base with a tower and its drill, the lamps up
// the tower lit one more a frame until the last frame shows it running, its
// drill glowing. Destroyed, it is a broken tower on a dark base.
Picture Harvester(int32_t w, int32_t h, int32_t frame, int32_t frames, bool destroyed) {
    Picture p(w, h);
    const int32_t cx = w / 2, baseTop = h - 12;
    p.Fill(2, baseTop, w - 4, 12, destroyed ? kCaseDark : kCase);
    p.Fill(2, baseTop, w - 4, 1, destroyed ? kCase : kCaseLight);
    p.Fill(6, h - 4, w - 12, 4, kCaseDark);
    if (destroyed) {
        p.Fill(cx - 8, baseTop - 18, 16, 18, 0x3A3E48FF);
        for (int32_t i = 0; i < 6; ++i) p.Fill(cx - 8 + i * 3, baseTop - 22 + (i % 2) * 3, 3, 4, 0x3A3E48FF);
        p.Fill(cx - 3, baseTop - 10, 4, 3, 0x1A1C22FF);
        return p;
    }
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
    p.Fill(cx - 8, 8, 16, baseTop - 8, kCase);  // the tower
    p.Fill(cx - 8, 8, 2, baseTop - 8, kCaseLight);
    p.Fill(cx - 12, 4, 24, 5, kCaseDark);
    const int32_t lamps = 6;
    for (int32_t i = 0; i < lamps; ++i) {
        const bool lit = i < (lamps * (f + 1)) / n;
        p.Fill(cx - 2, baseTop - 6 - i * 7, 4, 3, lit ? 0x60FF90FF : 0x204028FF);
    }
    const uint32_t drill = f == n - 1 ? 0xFFD060FF : 0x6A5A40FF;
    for (int32_t i = 0; i < 6; ++i) p.Fill(cx - 6 + i, h - 4 + i / 3, 12 - 2 * i, 1, drill);
    return p;
}

// A fountain: a basin on the bottom rows with a spout in its middle. Running,
// its water rises and falls back over the frames; starting, the jet grows
// frame by frame; spent or off, the basin is dry.
Picture Fountain(int32_t w, int32_t h, int32_t frame, int32_t frames, int32_t state) {
    Picture p(w, h);
    const int32_t cx = w / 2, rim = h - 10;
    p.Fill(2, rim, w - 4, 10, 0x7A7A86FF);
    p.Fill(2, rim, w - 4, 2, 0xA8A8B4FF);
    p.Fill(cx - 2, rim - 12, 4, 12, 0x6A6A76FF);  // the spout
    p.Fill(cx - 4, rim - 14, 8, 2, 0x8A8A96FF);
    if (state == 0 || state == 3) {
        p.Fill(4, rim + 2, w - 8, 2, state == 3 ? 0x3A4A50FF : 0x4A4A54FF);
        return p;
    }
    p.Fill(4, rim + 2, w - 8, 3, 0x3A88D0E0);  // the water in the basin
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
    const int32_t jet = state == 2 ? (rim - 14) * (f + 1) / n : rim - 14 - (f % 2) * 2;
    for (int32_t y = rim - 14 - jet; y < rim - 14; ++y) p.Fill(cx - 1, y, 2, 1, 0x80C8F0D0);
    if (state == 1) {
        // The spray falling back either side.
        for (int32_t i = 0; i < 6; ++i) {
            const int32_t y = rim - 14 - jet + 2 + i * 3 + (f % 2);
            p.Set(cx - 3 - i, y, 0xA0D8F8C0);
            p.Set(cx + 2 + i, y, 0xA0D8F8C0);
        }
    }
    return p;
}

// A boulder: a rock ball whose cracks turn with it a step a frame; breaking,
// its pieces fly apart and fade over the frames.
Picture Boulder(int32_t w, int32_t h, int32_t frame, int32_t frames, bool breaking) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h - w / 2.0, r = w / 2.0 - 1.0;
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
    if (breaking) {
        for (int32_t i = 0; i < 8; ++i) {
            const double a = 6.28318530717959 * i / 8.0, d = r * 0.3 + r * 0.9 * f / n;
            const int32_t x = int32_t(cx + std::cos(a) * d), y = int32_t(cy + std::sin(a) * d * 0.7);
            p.Fill(x - 2, y - 2, 4, 4, Art_WithAlpha(0x7A6A58FF, 255 - 180 * f / n));
        }
        return p;
    }
    const double turn = 6.28318530717959 * f / n;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            const double a = std::atan2(dy, dx) - turn;
            const bool crack = std::fabs(std::remainder(a, 2.0943951023932)) * d < 0.8 && d > r * 0.3;
            p.Set(x, y, crack ? 0x3A3028FF : d > r - 1.5 ? 0x4A3E32FF : dx + dy < -r * 0.5 ? 0x9A8A76FF : 0x7A6A58FF);
        }
    return p;
}

}  // namespace

bool Art_IsFurnitureKind(const std::string& kind) {
    Picture probe;
    return Art_FurnitureFrame(kind, 16, 32, 0, &probe);
}

bool Art_FurnitureFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    uint32_t colour = 0;
    if (kind == "office:desk") *out = Desk(width, height, frame);
    else if (kind == "office:computer") *out = Computer(width, height, frame);
    else if (kind == "office:screen") *out = WallScreen(width, height, frame);
    else if (kind == "cryo:broken") *out = Cryo(0, width, height, frame, true);
    else if (kind == "console:locked") *out = Console(width, height, frame, 0);
    else if (kind == "console:used") *out = Console(width, height, frame, 1);
    else if (kind == "console:ready") *out = Console(width, height, frame, 2);
    else if (kind == "portal") *out = Portal(width, height, frame);
    else if (kind == "healstation") *out = HealStation(width, height, frame, false);
    else if (kind == "healstation:exp") *out = HealStation(width, height, frame, true);
    else if (kind == "jetpackdock") *out = JetpackDock(width, height, frame);
    else if (kind == "vrgate") *out = VrGate(width, height, frame, 4);
    else if (kind == "hammer") *out = Hammer(width, height, frame, 36);
    else if (kind == "harvester") *out = Harvester(width, height, frame, 8, false);
    else if (kind == "harvester:destroyed") *out = Harvester(width, height, frame, 1, true);
    else if (kind == "fountain:off") *out = Fountain(width, height, frame, 4, 0);
    else if (kind == "fountain:running") *out = Fountain(width, height, frame, 4, 1);
    else if (kind == "fountain:starting") *out = Fountain(width, height, frame, 6, 2);
    else if (kind == "fountain:spent") *out = Fountain(width, height, frame, 4, 3);
    else if (kind == "boulder") *out = Boulder(width, height, frame, 8, false);
    else if (kind == "boulder:breaking") *out = Boulder(width, height, frame, 6, true);
    else if (Art_ParseColouredKind(kind, "cryo:", &colour))
        *out = Cryo(colour, width, height, frame, false);
    else return false;
    return true;
}

}  // namespace content
