// Enemy robots: walkers, crawlers, flies, explorer saucers, and their wrecks.
#include "tools/content/enemy_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Turns an enemy kind string into a shape and a body colour and paints one frame of that robot.
// Each request is parsed afresh, then a single switch fills a new picture from rectangles, shaded
// ellipses and an eye. Later calls paint over earlier ones, so the order within a case is the
// layering. Many coordinates are fixed for a 16 x 16 picture while others follow the width and
// height, so another size can pull parts apart.
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF, kJoint = 0x303440FF;

enum class Shape {
    Walker, WalkerFire, Crawler, Fly, Explorer, ExplorerFire, Wreck, Down, TurretClosed, TurretHalf, TurretOpen,
    TurretWreck, Blaster, BlasterFire, Wheeler, Spawner, Head, BlasterHelm, Burner, BurnerFire, Plate
};

// Needs both a known shape name and a colour that parses. The colour may already be written when
// the name turns out unknown, so callers use the results only on true.
bool ParseEnemy(const std::string& kind, Shape* shape, uint32_t* colour) {
    static const std::pair<const char*, Shape> kShapes[] = {
        {"walker", Shape::Walker},     {"walkerfire", Shape::WalkerFire},     {"crawler", Shape::Crawler},
        {"fly", Shape::Fly},           {"explorer", Shape::Explorer},         {"explorerfire", Shape::ExplorerFire},
        {"wreck", Shape::Wreck},       {"down", Shape::Down},                 {"turretclosed", Shape::TurretClosed},
        {"turrethalf", Shape::TurretHalf}, {"turretopen", Shape::TurretOpen}, {"turretwreck", Shape::TurretWreck},
        {"blaster", Shape::Blaster},   {"blasterfire", Shape::BlasterFire},   {"wheeler", Shape::Wheeler},
        {"spawner", Shape::Spawner},   {"head", Shape::Head},                 {"blasterhelm", Shape::BlasterHelm},
        {"burner", Shape::Burner},     {"burnerfire", Shape::BurnerFire},     {"plate", Shape::Plate}};
    std::string name;
    if (!Art_ParseNamedKind(kind, "enemy:", &name, colour)) return false;
    // A new Shape needs a row in this table and a case in Enemy; without the row its kind is
    // refused.
    for (const auto& [text, value] : kShapes)
        if (name == text) {
            *shape = value;
            return true;
        }
    return false;
}

void Ellipse(Picture* p, double cx, double cy, double rx, double ry, uint32_t body, uint32_t light, uint32_t dark) {
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // d is 0 at the centre and 1 on the outline. The lower shadow is tested before the
            // upper-left highlight and wins where both hold; rx and ry must not be zero.
            const double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            p->Set(x, y, d > 0.65 && dy > 0 ? dark : dx + dy < -0.7 ? light : body);
        }
}

void Eye(Picture* p, int32_t x, int32_t y) {
    p->Fill(x, y, 2, 2, kEnemyEye);
    p->Set(x, y, 0xFFA090FF);
}

Picture Enemy(Shape shape, uint32_t colour, int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    const uint32_t light = Art_Mix(colour, kWhite, 70), dark = Art_Mix(colour, kBlack, 90);
    switch (shape) {
    case Shape::Walker:
    case Shape::WalkerFire: {
        // Legs, then the body box with its eye, then the gun arm.
        p.Fill(4, 11, 2, 4, kJoint);
        p.Fill(10, 11, 2, 4, kJoint);
        p.Fill(3, h - 1, 4, 1, dark);
        p.Fill(9, h - 1, 4, 1, dark);
        p.Fill(3, 2, 10, 9, colour);
        p.Fill(3, 2, 10, 1, light);
        p.Fill(3, 10, 10, 1, dark);
        Eye(&p, 10, 4);
        // The body ends at column 12, so the barrel shows one column at rest and two when firing;
        // the flash then takes column 15 on a 16-wide picture.
        p.Fill(12, 7, shape == Shape::WalkerFire ? 3 : 2, 2, kJoint);
        if (shape == Shape::WalkerFire) {
            p.Fill(w - 1, 6, 1, 4, kEnemyFlash);
            p.Set(w - 2, 7, kEnemyFlash);
        }
        break;
    }
    case Shape::Crawler:
        for (int32_t leg = 0; leg < 3; ++leg) {
            // One hip pixel and two splayed feet per pass make six legs in three passes. The body
            // painted next ends on row h - 2, leaving the feet in sight.
            p.Set(3 + leg * 4, h - 2, kJoint);
            p.Set(2 + leg * 4, h - 1, kJoint);
            p.Set(5 + leg * 4, h - 1, kJoint);
        }
        Ellipse(&p, w / 2.0, h - 5.0, w * 0.44, 4.0, colour, light, dark);
        Eye(&p, w - 5, h - 7);
        break;
    case Shape::Fly: {
        // Negative frames count as 0; the wings sit two rows higher on even frames.
        const bool up = std::max(0, frame) % 2 == 0;
        const uint32_t wing = 0xD0E8FFA0;
        p.Fill(2, up ? 2 : 4, 5, 2, wing);
        p.Fill(9, up ? 2 : 4, 5, 2, wing);
        Ellipse(&p, w / 2.0, h / 2.0 + 1, 4.5, 4.5, colour, light, dark);
        Eye(&p, 10, 8);
        p.Fill(7, h - 3, 2, 2, kJoint);
        break;
    }
    case Shape::Explorer:
    case Shape::ExplorerFire:
        // Painted first so that the hull hides the dome's lower part.
        Ellipse(&p, w / 2.0, 5.5, 3.5, 3.5, 0x90D8F0C0, kWhite, 0x5098B0FF);  // the dome
        Ellipse(&p, w / 2.0, 9.0, w * 0.46, 3.0, colour, light, dark);
        Eye(&p, w - 5, 8);
        p.Fill(6, 12, 4, 1, shape == Shape::ExplorerFire ? kEnemyFlash : 0x802018FF);
        if (shape == Shape::ExplorerFire) p.Fill(7, 13, 2, 2, kEnemyFlash);
        break;
    case Shape::Wreck: {
        static const int32_t kScrap[][4] = {{2, 12, 5, 4}, {6, 10, 4, 6}, {9, 13, 5, 3}, {4, 9, 2, 2}, {11, 11, 2, 2}};
        for (const auto& s : kScrap) p.Fill(s[0], s[1], s[2], s[3], dark);
        p.Fill(6, 10, 4, 1, colour);
        p.Set(11, 11, kEnemyEye);
        p.Fill(7, 5, 2, 3, 0x60606080);  // smoke
        break;
    }
    case Shape::TurretClosed:
    case Shape::TurretHalf:
    case Shape::TurretOpen:
    case Shape::TurretWreck: {
        // Hung from its place: the mount on the top row, the dome under it,
        // and the barrel out of its shutter as far as the state has it.
        p.Fill(2, 0, w - 4, 2, 0x3A404CFF);
        if (shape == Shape::TurretWreck) {
            p.Fill(4, 2, w - 8, 4, dark);
            p.Fill(5, 6, 3, 2, dark);
            p.Set(9, 6, kEnemyEye);
            break;
        }
        // Centred on row 2 with a radius of 7, the dome ends on row 8 and loses most of its upper
        // half to the picture's top edge.
        Ellipse(&p, w / 2.0, 2.0, w * 0.4, 7.0, colour, light, dark);
        const int32_t barrel = shape == Shape::TurretClosed ? 0 : shape == Shape::TurretHalf ? 3 : 6;
        // Open, the barrel takes rows 8-13 and the flash rows 14-15, which just fits 16 rows;
        // closed, its length is 0.
        p.Fill(w / 2 - 1, 8, 2, barrel, kJoint);
        Eye(&p, w / 2 + 2, 4);
        if (shape == Shape::TurretOpen && std::max(0, frame) % 2 == 0) p.Fill(w / 2 - 2, 8 + barrel, 4, 2, kEnemyFlash);
        break;
    }
    case Shape::Blaster:
    case Shape::BlasterFire: {
        // Short thick legs, a broad hull with its head on top, and the
        // cannon on its shoulder, muzzle forward.
        p.Fill(3, h - 4, 3, 3, kJoint);
        p.Fill(9, h - 4, 3, 3, kJoint);
        p.Fill(2, h - 1, 5, 1, dark);
        p.Fill(8, h - 1, 5, 1, dark);
        p.Fill(1, 5, 12, 7, colour);
        p.Fill(1, 5, 12, 1, light);
        p.Fill(1, 11, 12, 1, dark);
        p.Fill(4, 7, 5, 2, dark);  // the vent
        p.Fill(5, 1, 6, 4, Art_Mix(colour, kWhite, 40));
        p.Fill(5, 1, 6, 1, light);
        Eye(&p, 9, 2);
        // Comes after the hull so that the cannon lies over the shoulder; the flash comes last and
        // covers the muzzle.
        p.Fill(9, 5, 6, 2, kJoint);
        p.Set(15, 5, dark);
        if (shape == Shape::BlasterFire) {
            p.Fill(w - 1, 3, 1, 6, kEnemyFlash);
            p.Fill(w - 2, 4, 1, 4, kEnemyFlash);
        }
        break;
    }
    case Shape::Wheeler: {
        // A wheel with an eye in its hub; its four spokes turn a quarter
        // of their spacing from frame to frame.
        const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
        // Each frame adds 22.5 degrees and the spokes stand 90 degrees apart, so frame 4 looks
        // like frame 0. Rows count downwards, which makes the wheel turn clockwise.
        const double turn = std::max(0, frame) * 3.14159265358979 / 8.0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
                if (d > r) continue;
                if (d > r - 2) {
                    p.Set(x, y, dy < 0 ? kJoint : 0x20242CFF);  // the tyre
                } else if (d > r - 3) {
                    p.Set(x, y, dx + dy < 0 ? light : dark);  // the rim
                } else {
                    // Spokes at every quarter turn from the frame's angle.
                    const double a = std::atan2(dy, dx) - turn;
                    // The remainder is the angle to the nearest spoke, from -45 to 45 degrees;
                    // times d it becomes a distance in pixels, so a spoke stays about 1.8 pixels
                    // wide instead of fanning out towards the rim.
                    const double off = std::fabs(std::remainder(a, 3.14159265358979 / 2.0)) * d;
                    p.Set(x, y, off < 0.9 ? colour : Art_Mix(colour, kBlack, 170));
                }
            }
        Ellipse(&p, cx, cy, 2.5, 2.5, colour, light, dark);
        p.Set(int32_t(cx), int32_t(cy) - 1, kEnemyEye);
        p.Set(int32_t(cx) - 1, int32_t(cy) - 1, kEnemyEye);
        break;
    }
    case Shape::Spawner: {
        // A squat pod with a hatch whose core glows brighter and dimmer
        // over the frames.
        const int32_t f = std::max(0, frame) % 8;
        // Gives 0, 1, 2, 3, 4, 3, 2, 1 over eight frames, so the loop closes without a jump.
        const int32_t glow = f < 4 ? f : 8 - f;
        p.Fill(1, 4, w - 2, h - 4, colour);
        p.Fill(1, 4, w - 2, 1, light);
        p.Fill(1, h - 1, w - 2, 1, dark);
        p.Fill(0, h - 3, w, 3, dark);  // the base
        p.Fill(3, 1, w - 6, 3, Art_Mix(colour, kBlack, 40));
        p.Fill(3, 1, w - 6, 1, light);
        p.Fill(4, 6, w - 8, 6, kJoint);
        p.Fill(5, 7, w - 10, 4, Art_Mix(0xA02010FF, kEnemyFlash, 40 + glow * 50));
        p.Fill(6, 8, w - 12, 2, Art_Mix(kEnemyEye, kWhite, glow * 40));
        break;
    }
    case Shape::BlasterHelm:
        // Armour over the blaster's head (its rows 1-4), its eye behind a
        // slit.
        p.Fill(4, 0, 8, 5, dark);
        p.Fill(4, 0, 8, 1, colour);
        // The helm covers columns 4-11, one more than the head on each side, and the slit shares
        // row 2 with the blaster's eye, so moving that head means moving this too.
        p.Fill(8, 2, 4, 1, kEnemyEye);
        break;
    case Shape::Burner:
    case Shape::BurnerFire:
        // A squat round body on a foot with its nozzle forward; firing, the
        // nozzle glows and a flame licks out of it.
        p.Fill(5, h - 2, 6, 2, kJoint);
        Ellipse(&p, w / 2.0 - 1, h / 2.0 + 1, 6.0, 5.5, colour, light, dark);
        Eye(&p, 9, 5);
        p.Fill(11, 8, 4, 3, kJoint);
        if (shape == Shape::BurnerFire) {
            // Covers the nozzle's last column, 14, and adds column 15; the two tips above and
            // below widen the flame at its end.
            p.Fill(14, 8, 2, 3, kEnemyFlash);
            p.Set(15, 7, 0xFF8030FF);
            p.Set(15, 11, 0xFF8030FF);
        }
        break;
    case Shape::Plate:
        // An armour plate: a dark rim, the plate and its four rivets.
        p.Fill(1, 1, w - 2, h - 2, dark);
        p.Fill(2, 2, w - 4, h - 4, colour);
        p.Fill(2, 2, w - 4, 1, light);
        // The rivets lie three pixels in from each edge, so they stay symmetrical at other sizes.
        for (const int32_t x : {3, w - 4})
            for (const int32_t y : {3, h - 4}) p.Set(x, y, light);
        break;
    case Shape::Head:
        // A knocked-off head: a box with its eye dark and an antenna.
        p.Fill(1, 2, w - 2, h - 3, colour);
        p.Fill(1, 2, w - 2, 1, light);
        p.Fill(1, h - 2, w - 2, 1, dark);
        p.Fill(w - 3, 4, 1, 1, 0x501010FF);
        p.Set(w / 2, 0, kJoint);
        p.Set(w / 2, 1, kJoint);
        break;
    case Shape::Down: {
        const int32_t f = std::max(0, frame);
        static const int32_t kSparks[][2] = {{3, 4}, {12, 3}, {8, 1}, {2, 11}, {13, 12}, {7, 14}, {10, 8}, {5, 7}};
        // Half of the eight sparks show at a time: indices 0, 2, 4 and 6 on even frames, the
        // others on odd ones. The 8 must match the table's length.
        for (size_t i = 0; i < 8; ++i)
            if ((i + size_t(f)) % 2 == 0) p.Fill(kSparks[i][0], kSparks[i][1], 2, 1, kEnemyFlash);
        // The burst has its own colours, so the colour in the kind string must parse but does not
        // show.
        Ellipse(&p, w / 2.0, h / 2.0, 3.0, 3.0, 0xFFA040E0, kWhite, 0xE05020E0);
        break;
    }
    }
    return p;
}

}  // namespace

bool Art_IsEnemyKind(const std::string& kind) {
    Shape shape;
    uint32_t colour = 0;
    return ParseEnemy(kind, &shape, &colour);
}

bool Art_EnemyFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    Shape shape;
    uint32_t colour = 0;
    if (!ParseEnemy(kind, &shape, &colour)) return false;
    *out = Enemy(shape, colour, width, height, frame);
    return true;
}

}  // namespace content
