// Office desks, computers, wall screens and cryo tanks.
#include "tools/content/furniture_art.h"

#include <algorithm>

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
    else if (kind.rfind("cryo:", 0) == 0 && kind.size() == 11 && Art_ParseColour(kind.substr(5), &colour))
        *out = Cryo(colour, width, height, frame, false);
    else return false;
    return true;
}

}  // namespace content
