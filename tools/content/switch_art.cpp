// Switches, pads and the laser wall.
#include "tools/content/switch_art.h"

#include <algorithm>

namespace content {
namespace {

// Turns a kind name into a picture of one animation frame. ParseSwitch maps the name to a Kind,
// and Switch paints that Kind with rectangles and single pixels on a new Picture. Both public
// functions go through ParseSwitch, so the test for a kind and the drawing of it accept the same
// names. Nothing is kept between calls: a frame depends only on the name, the size, the frame and
// the frame count.
constexpr uint32_t kPlate = 0x6A7280FF, kPlateLight = 0x98A0AEFF, kPlateDark = 0x3A404CFF;

// Each value has one name in ParseSwitch's table and a case in Switch; a new kind needs both.
enum class Kind {
    Wall, Button, Puzzle, Light, Hatch, Catapult, Teleport, Laser, LaserWarm, LaserDying, LaserOff, LaserPanel,
    Mine, MineFrozen, Display, DisplayRed
};

bool ParseSwitch(const std::string& kind, Kind* out) {
    static const std::pair<const char*, Kind> kKinds[] = {
        {"switch:wall", Kind::Wall},      {"switch:button", Kind::Button}, {"switch:puzzle", Kind::Puzzle},
        {"pad:catapult", Kind::Catapult}, {"pad:teleport", Kind::Teleport}, {"laserwall", Kind::Laser},
        {"laserwall:warm", Kind::LaserWarm}, {"laserwall:dying", Kind::LaserDying}, {"laserwall:off", Kind::LaserOff},
        {"laserwall:panel", Kind::LaserPanel}, {"switch:light", Kind::Light}, {"hatch", Kind::Hatch},
        {"mine:active", Kind::Mine}, {"mine:frozen", Kind::MineFrozen}, {"display:normal", Kind::Display},
        {"display:red", Kind::DisplayRed}};
    // The whole name must match, so "laserwall" does not also catch "laserwall:warm". On no match
    // *out is left as it was.
    for (const auto& [name, value] : kKinds)
        if (kind == name) {
            *out = value;
            return true;
        }
    return false;
}

// A steel plate with a bevel.
void Plate(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h) {
    p->Fill(x, y, w, h, kPlate);
    p->Fill(x, y, w, 1, kPlateLight);
    p->Fill(x, y + h - 1, w, 1, kPlateDark);
    // Drawn last, so the dark right edge also takes the top right corner pixel from the light row.
    p->Fill(x + w - 1, y, 1, h, kPlateDark);
}

Picture Switch(Kind kind, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    // last is at least 1 because the cases below divide by it. A sprite of one frame gets last 1
    // and f 0, its resting look; frames out of range hold the nearest end.
    const int32_t last = std::max(1, frames - 1), f = std::clamp(frame, 0, last);
    switch (kind) {
    case Kind::Wall: {
        Plate(&p, 2, 1, w - 4, h - 2);
        // Integer steps from 0 to 3: with 4 frames the depths are 0, 1, 2, 3, with 2 frames just 0
        // and 3.
        const int32_t depth = 3 * f / last;  // how far the button is in
        p.Fill(5, 5, w - 10, h - 10, kPlateDark);
        p.Fill(5 + depth / 2, 5 + depth / 2, w - 10 - depth, h - 10 - depth, 0xC84030FF);
        p.Fill(w / 2 - 2, 2, 4, 2, f == last ? kSwitchLampOn : kSwitchLampOff);
        break;
    }
    case Kind::Button: {
        const int32_t sink = 3 * f / last;
        Plate(&p, 1, h - 4, w - 2, 4);
        // The cap loses at its top what it sinks, so its foot stays on the plate at row h - 4. At
        // sink 3 one row is left, h - 5, and the highlight below covers it.
        p.Fill(4, h - 8 + sink, w - 8, 4 - std::min(sink, 3), 0xD8A030FF);
        p.Fill(4, h - 8 + sink, w - 8, 1, 0xF8D070FF);
        break;
    }
    case Kind::Puzzle: {
        // f stops at the last frame, so the locked look at 3 can be reached only in a sprite of at
        // least 4 frames.
        Plate(&p, 0, h - 5, w, 5);
        // Frame 3 is the plate locked while the puzzle waits: its lamp red.
        const uint32_t glow = f == 0 ? 0x707888FF : f == 1 ? 0x50B8F0FF : f == 2 ? kSwitchLampOn : kSwitchLampOff;
        p.Fill(4, h - 4, w - 8, 2, glow);
        p.Set(w / 2 - 1, h - 5, glow);
        p.Set(w / 2, h - 5, glow);
        break;
    }
    case Kind::Light: {
        const uint32_t lamp = f == 0 ? kSwitchLampOff : kSwitchLampOn;
        p.Fill(1, 1, w - 2, h - 2, kPlateDark);
        // The unlit lamp is its own colour darkened, with one pixel at full colour as a glint.
        p.Fill(2, 2, w - 4, h - 4, f == 0 ? Art_Mix(lamp, 0x000000FF, 120) : lamp);
        p.Set(2, 2, f == 0 ? lamp : 0xE0FFE0FF);
        break;
    }
    case Kind::Hatch: {
        // The frame in the floor, and its lid lifting from flat to upright.
        Plate(&p, 0, h - 4, w, 4);
        p.Fill(2, h - 4, w - 4, 2, 0x202430FF);
        // The lid's column grows upwards from row h - 5. With h 16 the last frame has lift 11, so
        // the column is 12 high and ends exactly at row 0.
        const int32_t lift = (h - 5) * f / last;
        p.Fill(1, h - 5 - lift, 3, lift + 1, kPlateLight);
        p.Fill(4, h - 5, w - 5, 1, f == 0 ? kPlate : 0x202430FF);
        if (f == 0) p.Fill(2, h - 5, w - 4, 1, kPlate);
        break;
    }
    case Kind::Mine:
    case Kind::MineFrozen: {
        const bool frozen = kind == Kind::MineFrozen;
        const double cx = w / 2.0, cy = h / 2.0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // d is the squared distance from the middle to the pixel's centre, so 16 and 9
                // below stand for radii 4 and 3: the disc and the start of its darker rim.
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = dx * dx + dy * dy;
                if (d <= 16.0) p.Set(x, y, frozen ? 0x9CD0F0FF : d > 9.0 ? kPlateDark : kPlate);
            }
        // The offsets -6 and 5 are a mirrored pair, as the middle lies between two pixels: with w
        // 16 they give columns 2 and 13, both with centres 5.5 from the middle.
        for (const auto& [dx, dy] : {std::pair{0, -6}, std::pair{0, 5}, std::pair{-6, 0}, std::pair{5, 0}})
            p.Fill(int32_t(cx) + dx, int32_t(cy) + dy, 1, 1, frozen ? 0xC8F0FFFF : kPlateLight);
        p.Fill(int32_t(cx) - 1, int32_t(cy) - 1, 2, 2, frozen ? 0xE8F8FFFF : 0xFF3020FF);
        break;
    }
    case Kind::Display:
    case Kind::DisplayRed: {
        // The bezel, the dark screen with its scan lines and a brighter line
        // that moves down frame by frame, and a lamp at each corner.
        const uint32_t tint = kind == Kind::Display ? 0x40C8D0FF : 0xE04030FF;
        Plate(&p, 0, 0, w, h);
        const int32_t top = 6, bottom = h - 6;
        for (int32_t y = top; y < bottom; ++y)
            p.Fill(4, y, w - 8, 1, Art_Mix(tint, 0x000000FF, y % 2 == 0 ? 225 : 210));
        // Dividing by last + 1 rather than last keeps the line above bottom and the step even when
        // the animation loops: with h 44 and 4 frames it is at rows 6, 14, 22 and 30.
        p.Fill(4, top + (bottom - top) * f / (last + 1), w - 8, 1, Art_Mix(tint, 0x000000FF, 170));
        // The lamps are placed from the middle, not from the edges, so the picture must be at
        // least 84 wide to hold them whole.
        for (const int32_t lx : {w / 2 - 40, w / 2 + 40})
            for (const int32_t ly : {0, h - 8}) {
                p.Fill(lx - 2, ly + 1, 4, 3, tint);
                p.Set(lx - 1, ly + 1, 0xFFFFFFFF);
            }
        break;
    }
    case Kind::Catapult: {
        Plate(&p, 0, h - 4, w, 4);
        for (int32_t coil = 0; coil < 3; ++coil) p.Fill(3, h - 6 - coil * 2, w - 6, 1, kPlateLight);
        p.Fill(1, h - 12, w - 2, 2, 0x50B8F0FF);
        // Three arrows up, lit one after another.
        for (int32_t a = 0; a < 3; ++a) {
            // The lit arrow runs 0, 1, 2 and starts again, so a frame count that is a multiple of
            // 3 loops without a jump.
            const uint32_t c = a == f % 3 ? 0xF8F070FF : 0x6A7060FF;
            const int32_t x = 3 + a * 4;
            p.Set(x + 1, 0, c);
            p.Fill(x, 1, 3, 1, c);
            p.Fill(x + 1, 2, 1, 2, c);
        }
        break;
    }
    case Kind::Teleport: {
        for (int32_t y = 0; y < h - 4; ++y) {
            // Each frame moves the bands up 2 rows of their 10-row period, so 5 frames make a
            // seamless loop.
            const bool band = (y + f * 2) % 10 < 3;
            p.Fill(3, y, w - 6, 1, band ? 0xC8F8FFB0 : 0x60C8F050);
        }
        Plate(&p, 0, h - 4, w, 4);
        p.Fill(3, h - 4, w - 6, 1, 0x80E8FFFF);
        break;
    }
    case Kind::Laser:
    case Kind::LaserWarm:
    case Kind::LaserDying: {
        // The beam's strength: whole when on, growing while it warms up,
        // fading while it dies.
        const int32_t strength =
            kind == Kind::Laser ? 3 : kind == Kind::LaserWarm ? 1 + 2 * f / last : 3 - 3 * f / last;
        // The layers go from widest to narrowest so that the bright core ends on top. Warming over
        // 3 frames gives strengths 1, 2, 3; dying over 4 gives 3, 2, 1, 0, and at 0 nothing is
        // drawn.
        for (int32_t y = 0; y < h; ++y) {
            if (strength >= 3) p.Fill(w / 2 - 3, y, 6, 1, 0xFF302060);
            if (strength >= 2) p.Fill(w / 2 - 2, y, 4, 1, 0xFF5040C0);
            if (strength >= 1) p.Fill(w / 2 - 1, y, 2, 1, 0xFFE0D0FF);
        }
        break;
    }
    case Kind::LaserOff:
        // The marks repeat every 4 rows, so stacked tiles keep an even spacing when h is a
        // multiple of 4.
        for (int32_t y = 0; y < h; y += 4) p.Fill(w / 2 - 1, y, 2, 2, 0x80303080);
        break;
    case Kind::LaserPanel:
        Plate(&p, 1, 1, w - 2, h - 2);
        p.Fill(w / 2 - 3, h / 2 - 3, 6, 6, kPlateDark);
        p.Fill(w / 2 - 2, h / 2 - 2, 4, 4, 0xFF3020FF);
        p.Set(w / 2 - 1, h / 2 - 1, 0xFFC0B0FF);
        break;
    }
    return p;
}

}  // namespace

bool Art_IsSwitchKind(const std::string& kind) {
    Kind k;
    return ParseSwitch(kind, &k);
}

bool Art_SwitchFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out) {
    Kind k;
    // k has no value until ParseSwitch succeeds, so this test has to come before the drawing.
    if (!ParseSwitch(kind, &k)) return false;
    *out = Switch(k, width, height, frame, frames);
    return true;
}

}  // namespace content
