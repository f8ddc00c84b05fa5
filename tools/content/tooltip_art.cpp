// The item tooltip's box and weapon pictures, and the weapon-class icons.
#include "tools/content/tooltip_art.h"

#include <algorithm>

#include "tools/content/interface_art.h"

namespace content {
namespace {

constexpr uint32_t kInside = 0x101820E0;     // the box's inside, nearly opaque
constexpr uint32_t kRim = 0xFFFFFFFF;        // white: the rarity's tint shows
constexpr uint32_t kSeparator = 0xFFFFFF70;  // the line under the name
constexpr uint32_t kPictureRim = 0xFFFFFFA0;
constexpr uint32_t kPictureInside = 0x00000060;
constexpr uint32_t kMetal = 0xB8C0D0FF;
constexpr uint32_t kEdge = 0x101010FF;
constexpr uint32_t kTierAccent[4] = {0x60C0F0FF, 0xF0A040FF, 0xC060F0FF, 0xF04060FF};

// Rows and columns of the sheet, from its top left: the anchor is 42 pixels
// in and 4 pixels down.
constexpr int32_t kNameLine = 12;                                  // under the name, at the anchor's y + 8
constexpr int32_t kPictureX = 4, kPictureY = 24, kPictureW = 51, kPictureH = 21;  // x - 38 to x + 12, y + 20 to y + 40

// The class of a weapon index: 1 for 0, 4, 5, 9, 10 and 14; 2 for 1, 6 and
// 11; 3 for 2, 7 and 12; 4 for 3, 8 and 13; 0 for any other.
int32_t ClassOf(int32_t index) {
    if (index < 0 || index > 14) return 0;
    const int32_t k = index % 5;
    return k == 4 ? 1 : k + 1;
}

// Dark pixels round every painted pixel of the picture's box (x, y, w, h)
// that touches a clear one.
void OutlineShapes(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h) {
    const Picture before = *p;
    auto painted = [&](int32_t i, int32_t j) {
        if (i < 0 || j < 0 || i >= before.width || j >= before.height) return false;
        return before.rgba[(size_t(j) * size_t(before.width) + size_t(i)) * 4 + 3] == 0xFF;
    };
    for (int32_t j = y; j < y + h; ++j)
        for (int32_t i = x; i < x + w; ++i)
            if (!painted(i, j) && (painted(i - 1, j) || painted(i + 1, j) || painted(i, j - 1) || painted(i, j + 1)))
                p->Set(i, j, kEdge);
}

// A weapon's side view in the picture frame: a body, a barrel forward
// (right), a grip below, and the parts its class adds; later weapons of a
// class are longer and carry another accent colour, and the second weapon of
// a class in a row of five has a sight.
void PaintWeapon(Picture* p, int32_t index) {
    const int32_t cls = ClassOf(index), tier = std::clamp(index / 5, 0, 3);
    const uint32_t accent = kTierAccent[tier];
    const int32_t left = kPictureX + 8, mid = kPictureY + kPictureH / 2 - 4;
    int32_t body = 14 + 2 * tier, barrel = 10, bore = 2, height = 5;
    if (cls == 2) body += 8, barrel += 2;
    if (cls == 3) bore = 4, height = 6;
    if (cls == 4) body += 6, height = 6;
    p->Fill(left, mid, body, height, kMetal);
    p->Fill(left + body, mid + 1, barrel, bore, kMetal);
    p->Fill(left + 2, mid + height, 4, 6, kMetal);                      // grip
    p->Fill(left + 2, mid + 1, body - 4, 1, accent);                    // accent stripe
    if (cls == 2) p->Fill(left - 6, mid + 1, 6, 4, kMetal);              // stock
    if (cls == 2) p->Fill(left + body / 2, mid + height, 3, 5, kMetal);  // magazine
    if (cls == 4) {
        for (int32_t ring = 0; ring < 3; ++ring) p->Fill(left + body - 4 - 4 * ring, mid - 1, 1, height + 2, accent);
        p->Fill(left + body + barrel, mid, 3, 4, accent);               // emitter
    }
    if (cls == 0) p->Fill(left + body + barrel - 2, mid - 2, 2, 2, accent);
    if (index % 5 == 4) p->Fill(left + 4, mid - 2, 6, 2, kMetal);  // the second of its class in a tier: a sight
    OutlineShapes(p, kPictureX + 1, kPictureY + 1, kPictureW - 2, kPictureH - 2);
}

}  // namespace

bool Art_IsTooltipKind(const std::string& kind) { return kind == "tooltip" || kind == "weaponclass"; }

bool Art_TooltipFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    if (kind == "tooltip") *out = Art_Tooltip(width, height, frame);
    else if (kind == "weaponclass") *out = Art_WeaponClass(width, height, frame);
    else return false;
    return true;
}

Picture Art_Tooltip(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 16) {
        p.Fill(1, 1, width - 2, height - 2, kInside);
    } else if (frame == 17) {
        Art_Rim(&p, 0, 0, width, height, kRim);
        p.Fill(3, kNameLine, width - 6, 1, kSeparator);
    } else if (frame == 18) {
        Art_Box(&p, kPictureX, kPictureY, kPictureW, kPictureH, kPictureInside, kPictureRim);
    } else if (frame >= 0 && frame < 16) {
        PaintWeapon(&p, frame);
    }
    return p;
}

Picture Art_WeaponClass(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    constexpr int32_t x0 = 8, cy = 4;  // the icon's 9 x 9 box from (8, 0)
    const uint32_t light = kArtLight;
    switch (frame) {
        case 0: p.Fill(x0 + 3, cy - 1, 3, 3, light); break;  // one shot
        case 1:
            for (int32_t i = 0; i < 3; ++i) p.Fill(x0 + 3 * i, cy - 1, 2, 3, light);  // a burst
            break;
        case 2:
            for (int32_t i = -1; i <= 1; ++i) p.Fill(x0 + 6, cy + 3 * i, 2, 2, light);  // a spread
            p.Fill(x0, cy, 3, 1, light);
            break;
        case 3: p.Fill(x0, cy, 9, 1, light), p.Fill(x0 + 7, cy - 1, 2, 3, light); break;  // a beam
        case 4: {
            // The disc, 11 pixels across from (13, 2).
            for (int32_t j = 0; j < 11; ++j)
                for (int32_t i = 0; i < 11; ++i) {
                    const int32_t dx = 2 * i - 10, dy = 2 * j - 10;
                    const int32_t r = dx * dx + dy * dy;
                    if (r <= 110) p.Set(13 + i, 2 + j, r > 70 ? kArtButtonRim : kArtButtonDark);
                }
            break;
        }
        default: break;
    }
    return p;
}

}  // namespace content
