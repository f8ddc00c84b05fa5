// Characters: robots, suited people, holograms and drones.
#include "tools/content/npc_art.h"

#include <algorithm>

namespace content {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;

enum class Shape { Robot, Person, Holo, Drone, Online, Repair };

// Splits the kind into a shape name and a colour, then looks the name up. On false `shape` is
// unset and `colour` may already hold a value, so callers must use neither.
bool ParseNpc(const std::string& kind, Shape* shape, uint32_t* colour) {
    static const std::pair<const char*, Shape> kShapes[] = {
        {"robot", Shape::Robot}, {"person", Shape::Person}, {"holo", Shape::Holo}, {"drone", Shape::Drone},
        {"online", Shape::Online}, {"repair", Shape::Repair}};
    std::string name;
    if (!Art_ParseNamedKind(kind, "npc:", &name, colour)) return false;
    for (const auto& [text, value] : kShapes)
        if (name == text) {
            *shape = value;
            return true;
        }
    return false;
}

void Disc(Picture* p, double cx, double cy, double r, uint32_t body, uint32_t light) {
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            // Measured from the pixel's middle, hence the 0.5. The light falls from the upper
            // left: with r = 4 a pixel is light when dx + dy is below -2.4.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) p->Set(x, y, dx + dy < -r * 0.6 ? light : body);
        }
}

// A suited figure standing on the bottom row, `bob` rows lower on its breath.
void Person(Picture* p, uint32_t suit, int32_t bob, bool blink) {
    // Rows count up from the bottom, so the feet stay on the ground at any height. Columns are
    // fixed numbers that suit a picture 16 wide.
    const int32_t h = p->height;
    const uint32_t light = Art_Mix(suit, kWhite, 60), dark = Art_Mix(suit, kBlack, 80);
    p->Fill(5, h - 12, 2, 12, dark);  // legs
    p->Fill(9, h - 12, 2, 12, dark);
    p->Fill(4, h - 1, 3, 1, kBlack);
    p->Fill(9, h - 1, 3, 1, kBlack);
    // The top sinks by `bob` while the height shrinks by as much, so the waist stays put over legs
    // that do not move.
    p->Fill(4, h - 22 + bob, 8, 11 - bob, suit);  // torso
    p->Fill(4, h - 22 + bob, 8, 2, light);
    p->Fill(11, h - 20 + bob, 2, 7, dark);  // arm
    Disc(p, 8, h - 26.5 + bob, 4.0, Art_Mix(suit, kWhite, 150), kWhite);  // head
    if (!blink) p->Fill(8, h - 28 + bob, 3, 2, 0x50D8F0FF);
}

Picture Npc(Shape shape, uint32_t colour, int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    if (shape == Shape::Online && frame > 0) {
        // A held key's lamp: one of ten along the top rows, lit.
        const int32_t k = (frame - 1) % 10, x = 1 + (k % 5) * 3, y = k < 5 ? 0 : 3;
        p.Fill(x, y, 2, 2, kWhite);
        return p;
    }
    // Frames past 3 repeat the idle cycle, which a repair's frames 4 to 10 rely on; negative ones
    // count as 0.
    const int32_t f = std::max(0, frame) % 4;
    const int32_t bob = f == 1 || f == 2 ? 1 : 0;
    const bool blink = f == 3;
    const uint32_t light = Art_Mix(colour, kWhite, 70), dark = Art_Mix(colour, kBlack, 90);
    switch (shape) {
    case Shape::Repair:
    case Shape::Robot: {
        p.Fill(4, h - 8, 3, 8, dark);  // legs
        p.Fill(9, h - 8, 3, 8, dark);
        p.Fill(2, h - 20 + bob, 12, 12 - bob, colour);  // body
        p.Fill(2, h - 20 + bob, 12, 1, light);
        p.Fill(13, h - 19 + bob, 1, 10, dark);
        p.Fill(5, h - 16 + bob, 6, 2, dark);  // chest vent
        p.Fill(3, h - 29 + bob, 10, 8, light);  // head with its screen face
        p.Fill(4, h - 28 + bob, 8, 6, 0x182028FF);
        if (!blink) {
            p.Fill(8, h - 26 + bob, 2, 2, 0x60F0A0FF);
            p.Fill(5, h - 26 + bob, 2, 2, 0x60F0A0FF);
        }
        p.Fill(8, h - 32 + bob, 1, 3, dark);  // antenna
        // Held to row 0 so that the light still shows when the picture is lower than 32 rows.
        p.Set(8, std::max(0, h - 32 + bob), 0xFF5040FF);
        break;
    }
    case Shape::Person:
    case Shape::Online:
        Person(&p, colour, bob, blink);
        break;
    case Shape::Holo: {
        // The person serves as a stencil: each pixel it painted is recoloured below, so its
        // shading and visor disappear and the outline remains.
        Person(&p, colour, bob, blink);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                if (p.Alpha(x, y) == 0) continue;
                // Every third row is a scan line, and the lines climb one row a frame: rows 0, 3,
                // 6 in frame 0, then 2, 5, 8.
                const bool line = (y + f) % 3 == 0;
                p.Set(x, y, Art_WithAlpha(line ? kWhite : colour, line ? 0xC0 : 0x80));
            }
        // Drawn after the recolouring, which would otherwise make it see-through too.
        p.Fill(3, h - 1, 10, 1, Art_WithAlpha(colour, 0xFF));  // the projector's edge
        break;
    }
    case Shape::Drone: {
        p.Fill(4, h - 1, 8, 1, 0x00000060);  // its shadow
        const double cy = h - 14.0 + (bob ? 1.0 : 0.0);
        Disc(&p, 8, cy, 5.5, colour, light);
        p.Fill(3, int32_t(cy) + 5, 10, 1, dark);
        p.Fill(9, int32_t(cy) - 2, 3, 3, 0x202838FF);
        if (!blink) p.Fill(10, int32_t(cy) - 1, 1, 1, 0x60E8FFFF);
        // The jet grows a row longer in the frames where the drone hangs lower.
        p.Fill(6, int32_t(cy) + 6, 4, 2 + bob, 0x80D0FF90);
        break;
    }
    }
    // Comes after the figure because the bar covers the top three rows, where a robot 32 high has
    // its antenna. At width 16 the track is 12 wide: frame 5 fills 6 pixels, frame 10 all 12, and
    // later frames stay full.
    if (shape == Shape::Repair) {
        // The repair's progress over the head: a bar that fills by a tenth a frame.
        const int32_t filled = (w - 4) * std::clamp(frame, 0, kRepairSteps) / kRepairSteps;
        p.Fill(1, 0, w - 2, 3, kBlack);
        p.Fill(2, 1, filled, 1, 0x60F090FF);
    }
    return p;
}

}  // namespace

bool Art_IsNpcKind(const std::string& kind) {
    Shape shape;
    uint32_t colour = 0;
    // The same parse as in Art_NpcFrame, so the two cannot disagree on a kind.
    return ParseNpc(kind, &shape, &colour);
}

bool Art_NpcFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    Shape shape;
    uint32_t colour = 0;
    if (!ParseNpc(kind, &shape, &colour)) return false;
    *out = Npc(shape, colour, width, height, frame);
    return true;
}

}  // namespace content
