// Shots (bolts, orbs, pellets, missiles, bombs) and the weapon classes' guns.
#include "tools/content/shot_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Paints projectiles and held guns from a kind's text. A shot kind carries a name and a colour and
// may change with the frame, while a gun kind is a fixed text with a still picture. Art_ShotFrame
// tries the shot parser first, then the gun parser, and passes the result to ShotPicture or
// GunPicture. The round shots are built on Glow and the rest from filled rectangles, measured from
// the picture's size and facing right.
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
constexpr uint32_t kGunMetal = 0x5A6270FF, kGunLight = 0x9AA4B4FF, kGunDark = 0x2E323CFF;

enum class Shot { Bolt, Orb, Pellet, Missile, Bomb };
enum class Gun { Blaster, Lance, Charger, Shotgun, Melee };

bool ParseShot(const std::string& kind, Shot* shot, uint32_t* colour) {
    static const std::pair<const char*, Shot> kShots[] = {{"bolt", Shot::Bolt},
                                                          {"orb", Shot::Orb},
                                                          {"pellet", Shot::Pellet},
                                                          {"missile", Shot::Missile},
                                                          {"bomb", Shot::Bomb}};
    std::string name;
    // Checks the prefix and the colour before the name is looked up, so an unlisted name still
    // ends in false. The caller may use `shot` and `colour` only after true.
    if (!Art_ParseNamedKind(kind, "shot:", &name, colour)) return false;
    for (const auto& [text, value] : kShots)
        if (name == text) {
            *shot = value;
            return true;
        }
    return false;
}

bool ParseGun(const std::string& kind, Gun* gun) {
    static const std::pair<const char*, Gun> kGuns[] = {{"gun:blaster", Gun::Blaster},
                                                        {"gun:lance", Gun::Lance},
                                                        {"gun:charger", Gun::Charger},
                                                        {"gun:shotgun", Gun::Shotgun},
                                                        {"gun:melee", Gun::Melee}};
    // Compares the whole text, as a gun kind has no colour part.
    for (const auto& [text, value] : kGuns)
        if (kind == text) {
            *gun = value;
            return true;
        }
    return false;
}

// A glow round (cx, cy): white inside `core` of the radius, the colour out to
// the radius, fading at its edge by `alpha`.
void Glow(Picture* p, double cx, double cy, double rx, double ry, double core, uint32_t colour, int64_t alpha) {
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            // The offset is scaled by the two radii, so d is 1 on the ellipse's edge whatever its
            // proportions.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.0) continue;
            const uint32_t c = d < core ? Art_Mix(colour, kWhite, 200) : colour;
            // Opaque up to 0.7 of the radius, then one even `alpha` out to the edge: a two-step
            // falloff, not a gradient.
            p->Set(x, y, Art_WithAlpha(c, d < 0.7 ? 255 : alpha));
        }
}

Picture ShotPicture(Shot shot, uint32_t colour, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    // Keeps the frame from going negative and the count at one or more, as the pellet divides by
    // n.
    const int32_t f = std::max(0, frame), n = std::max(1, frames);
    switch (shot) {
    case Shot::Bolt:
        // Tapered at the tail, round at the nose.
        Glow(&p, w * 0.6, h / 2.0, w * 0.42, h / 2.0, f % 2 == 0 ? 0.55 : 0.4, colour, 150);
        // The glow starts at about 0.18 of the width, so this faint streak reaches from the left
        // edge into it and forms the tail.
        p.Fill(0, h / 2, w / 4, std::max(1, h / 4), Art_WithAlpha(colour, 120));
        break;
    case Shot::Orb:
        // Odd frames shrink both radii by one pixel, which makes the orb pulse.
        Glow(&p, w / 2.0, h / 2.0, w / 2.0 - (f % 2), h / 2.0 - (f % 2), 0.45, colour, 140);
        break;
    case Shot::Pellet: {
        // The pellet shrinks as it ages: with 4 frames its scale is 1, 0.85, 0.7 and 0.55. Holding
        // the frame at n - 1 keeps the scale above 0.4, so the radii handed to Glow do not shrink
        // to zero by age.
        const double left = 1.0 - 0.6 * std::min(f, n - 1) / n;
        // The edge thins out as well, from 255 to 143 on the last of 4 frames; Art_WithAlpha
        // clamps what later frames give.
        Glow(&p, w / 2.0, h / 2.0, w / 2.0 * left, h / 2.0 * left, 0.5, colour, 255 - 150 * f / n);
        break;
    }
    case Shot::Missile: {
        // For a 16 by 8 picture the body covers columns 4 to 11, the nose 12 to 14 and the single
        // tip pixel column 15.
        const int32_t mid = h / 2;
        p.Fill(w / 4, mid - h / 4, w / 2, std::max(2, h / 2), kGunLight);
        p.Fill(w / 4, mid - h / 4, w / 2, 1, kWhite);
        p.Fill(w * 3 / 4, mid - h / 8, w / 8 + 1, std::max(1, h / 4), colour);  // the nose
        p.Set(w * 3 / 4 + w / 8 + 1, mid, colour);
        p.Fill(w / 4, mid - h / 2, 2, h, kGunDark);  // the fins
        // The exhaust's front end stays fixed at the body and only its length changes, so it
        // flickers at the tail: 4 and 3 pixels by turns at a width of 16.
        const int32_t flame = f % 2 == 0 ? w / 4 : w / 5;
        p.Fill(w / 4 - flame, mid - 1, flame, 2, 0xFFA030FF);
        p.Fill(w / 4 - flame / 2, mid, flame / 2, 1, 0xFFF0A0FF);
        break;
    }
    case Shot::Bomb: {
        // A core of 0 leaves out the white centre and an alpha of 255 gives a hard edge, so the
        // same glow makes a solid dark ball.
        Glow(&p, w / 2.0, h / 2.0, w / 2.0, h / 2.0, 0.0, Art_Mix(colour, kBlack, 170), 255);
        p.Set(w / 2 - 2, h / 2 - 2, Art_Mix(colour, kWhite, 60));
        // The light in the shot's colour is on in even frames only, so the bomb blinks.
        if (f % 2 == 0) p.Fill(w / 2, h / 2 - 1, 2, 2, colour);
        break;
    }
    }
    return p;
}

// The gun of a class: the grip under a quarter of the way along the middle
// row, the barrel forward to the right edge.
Picture GunPicture(Gun gun, int32_t w, int32_t h) {
    Picture p(w, h);
    // The grip's column and the middle row are the same for all the classes. Keep them in step
    // when changing one gun, or its grip will sit elsewhere than on the others.
    const int32_t gx = w / 4, mid = h / 2;
    p.Fill(gx - 1, mid, 2, h - mid, kGunDark);  // the grip
    switch (gun) {
    case Gun::Blaster:
        p.Fill(gx - 3, mid - 2, w / 2 + 3, 3, kGunMetal);
        p.Fill(gx - 3, mid - 2, w / 2 + 3, 1, kGunLight);
        // Starts where the body ends: at a width of 24 the body covers columns 3 to 17 and the
        // barrel 18 to 23.
        p.Fill(gx + w / 2, mid - 1, w / 4, 1, kGunDark);
        p.Set(gx + 2, mid - 1, 0x60D0FFFF);
        break;
    case Gun::Lance:
        // The width is what remains from the starting column, so the barrel ends exactly at the
        // right edge at any size. The lighter top row has to follow, as it lies over the metal.
        p.Fill(gx - 4, mid - 1, w - gx + 4, 2, kGunMetal);
        p.Fill(gx - 4, mid - 1, w - gx + 4, 1, kGunLight);
        p.Fill(gx + 1, mid - 3, 4, 2, kGunDark);  // the scope
        p.Set(w - 1, mid - 1, 0xFF60A0FF);
        break;
    case Gun::Charger:
        p.Fill(gx - 3, mid - 3, w / 2 + 2, 4, kGunMetal);
        p.Fill(gx - 3, mid - 3, w / 2 + 2, 1, kGunLight);
        p.Fill(gx + 1, mid - 2, 4, 2, 0x70FF90FF);  // the coil
        // Takes up the columns left after the body: 17 to 23 at a width of 24.
        p.Fill(gx + w / 2 - 1, mid - 2, w - gx - w / 2 + 1, 2, kGunDark);
        break;
    case Gun::Shotgun:
        p.Fill(gx - 4, mid - 1, 4, 2, 0x7A5030FF);  // the stock
        p.Fill(gx, mid - 3, w - gx, 2, kGunMetal);
        p.Fill(gx, mid - 1, w - gx, 1, kGunDark);
        p.Fill(gx, mid - 3, w - gx, 1, kGunLight);
        break;
    case Gun::Melee:
        p.Fill(gx - 2, mid - 2, 1, 4, kGunDark);  // the guard
        // The blade stops one column short of the right edge; the single pixel set last fills that
        // column on the middle row and makes the point.
        p.Fill(gx - 1, mid - 1, w - gx, 2, 0xC8D8E8FF);
        p.Fill(gx - 1, mid - 1, w - gx, 1, kWhite);
        p.Set(w - 1, mid, 0xE8F0F8FF);
        break;
    }
    return p;
}

}  // namespace

bool Art_IsShotKind(const std::string& kind) {
    Shot shot;
    Gun gun;
    uint32_t colour = 0;
    // Parses only and draws nothing; the values found are dropped.
    return ParseShot(kind, &shot, &colour) || ParseGun(kind, &gun);
}

bool Art_ShotFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                   Picture* out) {
    Shot shot;
    Gun gun;
    uint32_t colour = 0;
    // `shot` and `gun` start without a value and are read only in the branch whose parser has set
    // them. `out` is assigned only on a match.
    if (ParseShot(kind, &shot, &colour)) {
        *out = ShotPicture(shot, colour, width, height, frame, frames);
    } else if (ParseGun(kind, &gun)) {
        *out = GunPicture(gun, width, height);
    } else {
        return false;
    }
    return true;
}

}  // namespace content
