// Drawing the interface placeholders. Integer arithmetic only, so a picture's
// bytes never depend on the compiler's floating point.
#include "tools/content/interface_art.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tools/content/boss_art.h"
#include "tools/content/button_art.h"
#include "tools/content/chest_art.h"
#include "tools/content/clone_art.h"
#include "tools/content/clone_machine_art.h"
#include "tools/content/coin_art.h"
#include "tools/content/crate_art.h"
#include "tools/content/critter_art.h"
#include "tools/content/device_art.h"
#include "tools/content/door_art.h"
#include "tools/content/drone_art.h"
#include "tools/content/editor_art.h"
#include "tools/content/enemy_art.h"
#include "tools/content/furniture_art.h"
#include "tools/content/fx_art.h"
#include "tools/content/hacking_art.h"
#include "tools/content/hazard_art.h"
#include "tools/content/inventory_art.h"
#include "tools/content/label_art.h"
#include "tools/content/ladder_art.h"
#include "tools/content/lever_art.h"
#include "tools/content/light_art.h"
#include "tools/content/map_art.h"
#include "tools/content/marker_art.h"
#include "tools/content/npc_art.h"
#include "tools/content/pickup_art.h"
#include "tools/content/pictogram_art.h"
#include "tools/content/portrait_art.h"
#include "tools/content/scenery_art.h"
#include "tools/content/shield_art.h"
#include "tools/content/shot_art.h"
#include "tools/content/slot_machine_art.h"
#include "tools/content/stage_fx_art.h"
#include "tools/content/stand_art.h"
#include "tools/content/station_art.h"
#include "tools/content/switch_art.h"
#include "tools/content/terrain_art.h"
#include "tools/content/tooltip_art.h"
#include "tools/content/tribble_art.h"
#include "tools/content/uplink_art.h"

namespace content {
namespace {

// Colours here are packed 0xRRGGBBAA, the order HueColour builds, so the last byte is the alpha:
// 0xC0 is 192 of 255.
constexpr uint32_t kDark = 0x101820C0;           // translucent insides
constexpr uint32_t kPipLit = 0xF0E060FF;         // a shot in the magazine
constexpr uint32_t kPipEmpty = 0x505860FF;       // a spent shot
constexpr uint32_t kCover = 0x000000A0;          // the cooldown cover
constexpr uint32_t kCardUsed = 0x182840E8;       // the inside of a card that holds a game
constexpr uint32_t kCursor = 0x60D0F0FF;         // the card under the cursor
constexpr uint32_t kArmed = 0xF0A040FF;          // a card pressed once
constexpr uint32_t kWarning = 0xF06060FF;        // a card about to load or to be deleted
// This is an alpha alone: Art_Scanlines writes it as the whole colour, which leaves red, green and
// blue at zero and gives translucent black.
constexpr uint32_t kScanline = 0x30;             // alpha of a scanline
constexpr int32_t kVignette = 8;                 // width of the darker screen edge
// Must equal the number of shapes InShape tells apart. DrawIcon takes the frame modulo this value,
// and InShape's default branch is shape 6, so a larger count would show that cross more than once.
constexpr int32_t kIconShapes = 7;

// Accepts plain decimal digits only, so a sign, a space or a second colon fails the parse. `out`
// is written only on success.
bool ParseCount(const std::string& text, int32_t low, int32_t high, int32_t* out) {
    // Four digits at most keep the value at 9999 or less, so the multiplication below cannot
    // overflow.
    if (text.empty() || text.size() > 4) return false;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

// "slots:N:P": the cell count and pitch.
bool ParseSlots(const std::string& kind, int32_t* count, int32_t* pitch) {
    // "slots:8:20" gives count 8 and pitch 20. The count is parsed first, so it may already be
    // written when the pitch turns out bad; callers must use neither unless the result is true.
    const std::string prefix = "slots:";
    if (kind.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t colon = kind.find(':', prefix.size());
    if (colon == std::string::npos) return false;
    return ParseCount(kind.substr(prefix.size(), colon - prefix.size()), 1, 64, count) &&
           ParseCount(kind.substr(colon + 1), 1, 2048, pitch);
}

// "pictogram:NAME": the pictogram's name.
bool ParsePictogram(const std::string& kind, std::string* name) {
    // The name is checked here as well as the prefix, so an unknown pictogram is not claimed and
    // the caller goes on to its next test.
    const std::string prefix = "pictogram:";
    if (kind.compare(0, prefix.size(), prefix) != 0 || !Art_IsPictogram(kind.substr(prefix.size()))) return false;
    *name = kind.substr(prefix.size());
    return true;
}

// "parts:L...": the letters, each o or f.
bool ParseParts(const std::string& kind, std::string* letters) {
    const std::string prefix = "parts:";
    if (kind.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string rest = kind.substr(prefix.size());
    // The letter r is accepted too and selects the rim-only part in Art_BarPart. Refusing an empty
    // list matters: Art_InterfaceFrame clamps the frame to letters.size() - 1, which would wrap
    // round for an empty string. With "parts:of", frame 5 therefore draws the f part.
    if (rest.empty() || rest.find_first_not_of("ofr") != std::string::npos) return false;
    *letters = rest;
    return true;
}

// Paints the pixels a mask holds in `colour` and those beside it in `rim`.
void PaintMask(Picture* p, const std::vector<bool>& mask, uint32_t colour, uint32_t rim) {
    // The mask is row by row at the picture's own width. Positions outside count as not set, so
    // the neighbour tests below can look past the edges, and a shape that touches an edge simply
    // has no rim on that side.
    const auto at = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < p->width && y < p->height && mask[size_t(y) * size_t(p->width) + size_t(x)];
    };
    // Only the four direct neighbours make a rim, not the diagonal ones. Pixels that are neither
    // shape nor rim are left as they were, so a mask can be painted over an existing background.
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            if (at(x, y)) p->Set(x, y, colour);
            else if (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)) p->Set(x, y, rim);
        }
}

// Whether a point lies in shape `shape`; u and v are twice the offset from
// the centre, r twice the radius.
bool InShape(int32_t shape, int32_t u, int32_t v, int32_t r) {
    // Doubled offsets keep pixel centres whole for even and odd sizes alike. In a 16 x 16 box u
    // runs over -15, -13 ... 15 and r is 14: next to the middle row, column 1 (u = -13, v = 1)
    // gives 170 <= 196 and is inside, while column 0 gives 226 and stays free for the rim.
    const int32_t au = std::abs(u), av = std::abs(v);
    const int32_t d2 = u * u + v * v;
    switch (shape) {
        case 0: return d2 <= r * r;                                         // disc
        case 1: return au + av <= r;                                        // diamond
        case 2: return v >= -r && v <= r && 2 * au <= v + r;                // triangle, point up
        case 3: return au * 5 <= r * 4 && av * 5 <= r * 4;                  // square
        case 4: return (au * 20 <= r * 7 && av <= r) || (av * 20 <= r * 7 && au <= r);  // plus
        case 5: return d2 <= r * r && d2 * 10 >= r * r * 3;                 // ring
        default: return au <= r && av <= r && (std::abs(u - v) * 10 <= r * 5 || std::abs(u + v) * 10 <= r * 5);  // cross
    }
}

// A colour of 70 % saturation and 95 % value at a hue in degrees.
uint32_t HueColour(int32_t hue) {
    // Integer form of the usual six-sector hue wheel; `hue` must be 0 to 359. Here low is 72. Hue
    // 90 lies halfway through sector 1: f = 30, fall = 242 - 170 * 30 / 60 = 157, so red is 157,
    // green 242 and blue 72.
    const int32_t top = 242, low = top * 30 / 100;
    const int32_t f = hue % 60;
    const int32_t rise = low + (top - low) * f / 60, fall = top - (top - low) * f / 60;
    int32_t r = top, g = low, b = low;
    switch (hue / 60) {
        case 0: r = top, g = rise, b = low; break;
        case 1: r = fall, g = top, b = low; break;
        case 2: r = low, g = top, b = rise; break;
        case 3: r = low, g = fall, b = top; break;
        case 4: r = rise, g = low, b = top; break;
        default: r = top, g = low, b = fall; break;
    }
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | 0xFF;
}

// An icon's shape painted into the box (x, y, w, h) of a picture.
void DrawIcon(Picture* p, const std::string& name, int32_t frame, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The remainder is taken twice because % keeps the sign of a negative frame: -1 becomes -1 + 7
    // = 6 and not an invalid shape.
    const int32_t shape = ((frame % kIconShapes) + kIconShapes) % kIconShapes;
    // Shapes repeat after seven frames but hues do not: frames 0 and 7 are both discs, yet 7 * 137
    // % 360 puts them 239 degrees apart as long as the unsigned sum does not wrap. The cast keeps
    // the arithmetic unsigned, so the hue stays within HueColour's range.
    const int32_t hue = int32_t((Art_Hash(name) + uint32_t(std::max(0, frame)) * 137u) % 360u);
    // Taking 2 off the doubled radius leaves one pixel round the shape, which PaintMask needs for
    // the rim.
    const int32_t r = std::max(1, std::min(w, h) - 2);
    std::vector<bool> mask(size_t(p->width) * size_t(p->height), false);
    // The box is clipped to the picture before the mask is written, since the vector is indexed
    // without a check. The offsets are still measured from the unclipped box, so a box hanging
    // over an edge shows a cut shape and not a squeezed one.
    for (int32_t j = std::max(0, y); j < std::min(p->height, y + h); ++j)
        for (int32_t i = std::max(0, x); i < std::min(p->width, x + w); ++i)
            mask[size_t(j) * size_t(p->width) + size_t(i)] =
                InShape(shape, 2 * (i - x) + 1 - w, 2 * (j - y) + 1 - h, r);
    PaintMask(p, mask, HueColour(hue), kArtRim);
}

// Roman numerals of 1 to 399.
std::string RomanOf(int32_t n) {
    // The steps must stay in falling order with the subtractive pairs among them, because the loop
    // takes the largest step that fits. 49 takes XL, leaving 9, then IX: "XLIX". Zero or less
    // gives an empty string, and from 400 on C would repeat four times.
    static const struct {
        int32_t value;
        const char* text;
    } kSteps[] = {{100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    std::string out;
    for (const auto& step : kSteps)
        while (n >= step.value) {
            out += step.text;
            n -= step.value;
        }
    return out;
}

// A 3x5 letter (one row a byte, bit 2 leftmost) and its width.
const uint8_t* RomanGlyph(char c, int32_t* width) {
    static const uint8_t kI[5] = {4, 4, 4, 4, 4}, kV[5] = {5, 5, 5, 5, 2}, kX[5] = {5, 5, 2, 5, 5},
                         kL[5] = {4, 4, 4, 4, 7}, kC[5] = {7, 4, 4, 4, 7};
    *width = c == 'I' ? 1 : 3;
    switch (c) {
        case 'V': return kV;
        case 'X': return kX;
        case 'L': return kL;
        case 'C': return kC;
        default: return kI;
    }
}

// Twice the offset of a pixel's centre from the picture's centre, and the
// ring it lies on: true between 55 % and 100 % of the radius.
bool OnRing(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* u, int32_t* v) {
    *u = 2 * x + 1 - width;
    *v = 2 * y + 1 - height;
    // Comparing squares avoids a square root: 30 % of the squared radius is about 55 % of the
    // radius. At 40 x 40 r is 38, so doubled distances from about 20.8 to 38 pass. r is at least
    // 1, so the exact centre never counts as on the ring.
    const int32_t r = std::max(1, std::min(width, height) - 2);
    const int32_t d2 = *u * *u + *v * *v;
    return d2 <= r * r && d2 * 100 >= r * r * 30;
}

// How far clockwise from the top a direction lies, as a fraction num / den of
// the full turn (a pseudo-angle: monotonic in the true angle, exact at each
// eighth of the turn).
void TurnOf(int32_t u, int32_t v, int32_t* num, int32_t* den) {
    // Within a quadrant the share of |u| + |v| stands in for the angle. For u = 3, v = -1 the sum
    // is 4 and the result 3/16, where the true angle is about 0.199 of a turn. Straight right, u =
    // 5, v = 0, gives 5/20, exactly a quarter.
    const int32_t s = std::abs(u) + std::abs(v);
    // The centre has no direction; a denominator of 1 keeps callers that divide by it from
    // dividing by zero.
    if (s == 0) {
        *num = 0;
        *den = 1;
        return;
    }
    // Quadrants clockwise from the top, screen y pointing down.
    int32_t quadrant = 0, along = 0;
    // Each axis belongs to the quadrant that begins on it, so `along` is always less than s. Hence
    // num stays below den, which Art_Dial needs to light the whole ring and Art_Spinner needs to
    // get a quarter from 0 to 3.
    if (u >= 0 && v < 0) quadrant = 0, along = u;
    else if (u > 0 && v >= 0) quadrant = 1, along = v;
    else if (u <= 0 && v > 0) quadrant = 2, along = -u;
    else quadrant = 3, along = -v;
    *num = quadrant * s + along;
    *den = 4 * s;
}

// The width in pixels of n in Roman numerals at scale 1.
int32_t RomanWidth(int32_t n) {
    // Starts at -1 because each letter adds a gap of one pixel and the last gap does not count.
    // VIII is -1 + 4 + 2 + 2 + 2 = 9 pixels.
    int32_t textWidth = -1;
    for (char c : RomanOf(n)) {
        int32_t w = 0;
        RomanGlyph(c, &w);
        textWidth += w + 1;
    }
    return textWidth;
}

// n in white Roman numerals, their top left at (x, y).
void PaintRoman(Picture* p, int32_t n, int32_t x, int32_t y, int32_t scale) {
    for (char c : RomanOf(n)) {
        int32_t w = 0;
        const uint8_t* glyph = RomanGlyph(c, &w);
        // Bit 2 is the leftmost column, so 4 >> col walks the row from left to right. Each set bit
        // becomes a square of `scale` pixels.
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t col = 0; col < w; ++col)
                if (glyph[row] & (4 >> col)) p->Fill(x + col * scale, y + row * scale, scale, scale, 0xFFFFFFFF);
        // The gap scales with the letters, which keeps the painted width equal to RomanWidth(n) *
        // scale, the value Art_Roman centres with.
        x += (w + 1) * scale;
    }
}

}  // namespace

void Art_Rim(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    p->Fill(x, y, w, 1, colour);
    p->Fill(x, y + h - 1, w, 1, colour);
    p->Fill(x, y, 1, h, colour);
    p->Fill(x + w - 1, y, 1, h, colour);
}

void Art_Rims(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, uint32_t colour) {
    // Each further rim moves in by one pixel and so loses two in width and height: a 10 x 10 box
    // of thickness 2 gets a 10 x 10 and an 8 x 8 rim. The thickness therefore grows inwards and
    // the outer size stays.
    for (int32_t i = 0; i < thickness; ++i) Art_Rim(p, x + i, y + i, w - 2 * i, h - 2 * i, colour);
}

void Art_Box(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t inside, uint32_t rim) {
    // The inside covers the full box, so the rim has to be drawn after it or it would be painted
    // over.
    p->Fill(x, y, w, h, inside);
    Art_Rim(p, x, y, w, h, rim);
}

void Art_ButtonBox(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, bool lit) {
    Art_Box(p, x, y, w, h, lit ? kArtButtonLit : kArtButtonDark, lit ? kArtLight : kArtButtonRim);
}

int32_t Art_Breath(int32_t frame) {
    // Up and back down, so a loop of four frames never jumps by more than one step, even from
    // frame 3 to frame 0. Negative frames wrap too.
    static const int32_t kBreath[4] = {0, 1, 2, 1};
    return kBreath[((frame % 4) + 4) % 4];
}

void Art_PaintCorners(Picture* p, int32_t inset, int32_t arm, uint32_t colour, uint32_t rim) {
    const int32_t x0 = inset, y0 = inset, x1 = p->width - 1 - inset, y1 = p->height - 1 - inset;
    for (int32_t y : {y0, y1})
        for (int32_t x : {x0, x1}) {
            // dx and dy point from the corner towards the middle, so one piece of code draws all
            // four brackets.
            const int32_t dx = x == x0 ? 1 : -1, dy = y == y0 ? 1 : -1;
            // The rim lies one pixel further in than the arms and crosses them at its ends, so it
            // must come first and let the arms cover those pixels. A rim of 0 means none.
            if (rim != 0)
                for (int32_t i = 0; i < arm; ++i) {
                    p->Set(x + dx * i, y + dy, rim);
                    p->Set(x + dx, y + dy * i, rim);
                }
            for (int32_t i = 0; i < arm; ++i) {
                p->Set(x + dx * i, y, colour);
                p->Set(x, y + dy * i, colour);
            }
        }
}

void Art_Disc(Picture* p, uint32_t body, uint32_t rim, int32_t rimHalves) {
    const int32_t d = std::min(p->width, p->height);
    // Distances are doubled, so rimHalves counts half pixels and should not exceed d, as the
    // difference is squared. In a 16 x 16 picture with rimHalves 4 the limits are 256 and 144:
    // beside the middle row u = 11 gives 122, body, while 13 and 15 give 170 and 226, a rim two
    // pixels wide.
    const int32_t outer = d * d, inner = (d - rimHalves) * (d - rimHalves);
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            const int32_t dx = 2 * x + 1 - p->width, dy = 2 * y + 1 - p->height;
            const int32_t r = dx * dx + dy * dy;
            if (r <= outer) p->Set(x, y, r > inner ? rim : body);
        }
}

// Has to agree with Art_InterfaceFrame: the plain names and parsers here match the branches there,
// so a new kind must be added in both places.
bool Art_IsInterfaceKind(const std::string& kind) {
    static const char* const kPlain[] = {"scanlines", "bar",   "pips",  "icons", "items",   "outline",
                                         "border",    "roman", "arrow", "dial",  "spinner", "dpad",
                                         "button",    "card",  "statlabels", "boardtabs", "portrait"};
    for (const char* plain : kPlain)
        if (kind == plain) return true;
    // Scratch values for the parsers; only their true or false matters here.
    int32_t count = 0, pitch = 0;
    std::string letters;
    return ParseSlots(kind, &count, &pitch) || ParseParts(kind, &letters) || ParsePictogram(kind, &letters) ||
           Art_ParseSign(kind, &letters) ||
           Art_IsInventoryKind(kind) || Art_IsButtonKind(kind) ||
           Art_IsTooltipKind(kind) || Art_IsMapKind(kind) || Art_IsMarkerKind(kind) || Art_IsLightKind(kind) ||
           Art_IsFxKind(kind) || Art_IsCritterKind(kind) || Art_IsHackingKind(kind) ||
           Art_IsSlotMachineKind(kind) || Art_IsUplinkKind(kind) || Art_IsChestKind(kind) ||
           Art_IsStandKind(kind) || Art_IsLadderKind(kind) || Art_IsTerrainKind(kind) ||
           Art_IsDoorKind(kind) || Art_IsTribbleKind(kind) || Art_IsLeverKind(kind) ||
           Art_IsCloneKind(kind) || Art_IsDroneKind(kind) || Art_IsEnemyKind(kind) ||
           Art_IsCloneMachineKind(kind) || Art_IsSwitchKind(kind) || Art_IsCrateKind(kind) ||
           Art_IsCoinKind(kind) || Art_IsNpcKind(kind) || Art_IsHazardKind(kind) || Art_IsShieldKind(kind) ||
           Art_IsShotKind(kind) || Art_IsStageFxKind(kind) || Art_IsFurnitureKind(kind) ||
           Art_IsBossKind(kind) || Art_IsDeviceKind(kind) || Art_IsPickupKind(kind) ||
           Art_IsStationKind(kind) || Art_IsSceneryKind(kind) || Art_IsEditorKind(kind);
}

// Tries exact names first, then the parsed forms, then each family's own drawing function.
// Branches that assign `*out` fall through to the final return, whereas a family function that
// returns true has filled `out` itself. Whatever nobody claimed goes to Art_InventoryFrame, whose
// answer becomes the result.
bool Art_InterfaceFrame(const std::string& kind, const std::string& name, int32_t width, int32_t height,
                        int32_t frame, int32_t frames, Picture* out) {
    int32_t count = 0, pitch = 0;
    // Shared by three parsers: it holds part letters, a pictogram's name or a sign's text,
    // depending on which of them accepted the kind.
    std::string letters;
    if (kind == "scanlines") *out = Art_Scanlines(width, height);
    else if (kind == "bar") *out = Art_Bar(name, width, height, frame, frames);
    else if (kind == "pips") *out = Art_Pips(width, height, frame, frames);
    else if (kind == "icons") *out = Art_Icon(name, width, height, frame);
    else if (kind == "items") *out = Art_ItemIcon(name, width, height, frame, frames);
    else if (kind == "outline") *out = Art_Outline(width, height);
    else if (kind == "border") *out = Art_Border(width, height, frame);
    else if (kind == "roman") *out = Art_Roman(width, height, frame);
    else if (kind == "arrow") *out = Art_Arrow(width, height);
    else if (kind == "dial") *out = Art_Dial(width, height, frame, frames);
    else if (kind == "spinner") *out = Art_Spinner(width, height, frame);
    else if (kind == "dpad") *out = Art_Dpad(width, height, frame);
    else if (kind == "button") *out = Art_Button(width, height, frame);
    else if (kind == "card") *out = Art_Card(width, height, frame);
    else if (kind == "statlabels") *out = Art_StatLabels(width, height, frame);
    else if (kind == "boardtabs") *out = Art_BoardTabs(width, height, frame);
    else if (kind == "portrait") *out = Art_Portrait(name, width, height, frame);
    else if (ParseSlots(kind, &count, &pitch)) *out = Art_Slots(width, height, count, pitch);
    else if (ParseParts(kind, &letters))
        *out = Art_BarPart(name, width, height, letters[std::min(size_t(std::max(0, frame)), letters.size() - 1)]);
    else if (ParsePictogram(kind, &letters)) *out = Art_PictogramFrame(letters, width, height, frame);
    else if (Art_ParseSign(kind, &letters)) *out = Art_Sign(letters, width, height, frame);
    else if (Art_ButtonFrame(kind, width, height, frame, out)) return true;
    else if (Art_TooltipFrame(kind, width, height, frame, out)) return true;
    else if (Art_MapFrame(kind, name, width, height, frame, out)) return true;
    else if (Art_MarkerFrame(kind, width, height, frame, out)) return true;
    else if (Art_LightFrame(kind, width, height, out)) return true;
    else if (Art_FxFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_CritterFrame(kind, width, height, frame, out)) return true;
    else if (Art_HackingFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_SlotMachineFrame(kind, width, height, frame, out)) return true;
    else if (Art_UplinkFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_ChestFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_StandFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_LadderFrame(kind, width, height, out)) return true;
    else if (Art_TerrainFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_DoorFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_TribbleFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_LeverFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_CloneFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_DroneFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_EnemyFrame(kind, width, height, frame, out)) return true;
    else if (Art_CloneMachineFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_SwitchFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_CrateFrame(kind, width, height, frame, out)) return true;
    else if (Art_CoinFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_NpcFrame(kind, width, height, frame, out)) return true;
    else if (Art_HazardFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_ShieldFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_ShotFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_StageFxFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_FurnitureFrame(kind, width, height, frame, out)) return true;
    else if (Art_BossFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_DeviceFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_PickupFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_StationFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_SceneryFrame(kind, width, height, frame, frames, out)) return true;
    else if (Art_EditorFrame(kind, width, height, frame, out)) return true;
    else return Art_InventoryFrame(kind, width, height, frame, frames, out);
    return true;
}

Picture Art_Scanlines(int32_t width, int32_t height) {
    Picture p(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
            // Odd rows are darkened by 48, and the outer eight pixels add 80 at the very edge down
            // to 10 at the eighth. The top left corner gets 80 and the pixel below it 128, the
            // largest sum, so the cap at 255 only matters if the constants grow.
            uint32_t alpha = (y % 2 == 1) ? kScanline : 0;
            if (edge < kVignette) alpha += uint32_t(kVignette - edge) * 10;
            if (alpha > 0) p.Set(x, y, std::min<uint32_t>(alpha, 0xFF));
        }
    return p;
}

Picture Art_Bar(const std::string& name, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    Art_Box(&p, 0, 0, width, height, kDark, kArtLight);
    const int32_t inside = std::max(0, width - 2);
    // Frame 0 is empty and the last frame full. With 100 pixels inside and 11 frames, frame 3
    // fills 100 * 3 / 10 = 30. Division rounds down, so a bar with room inside looks full only at
    // the last frame. A single frame is drawn full, which also avoids dividing by zero.
    const int32_t filled = frames <= 1 ? inside : inside * std::clamp(frame, 0, frames - 1) / (frames - 1);
    p.Fill(1, 1, filled, height - 2, Art_ColourOf(name));
    return p;
}

Picture Art_Pips(int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    p.Fill(0, 0, width, height, kDark);
    // There is one frame for each number of shots left, including none, so the magazine holds one
    // less than the frame count.
    const int32_t shots = frames - 1;
    if (shots <= 0) return p;
    const int32_t across = std::max(1, width - 1);
    // A pip needs at least two pixels, one lit and one gap, which limits the columns; the rest go
    // into more rows. At 41 x 12 with 31 frames, 30 shots make 20 columns, 2 rows, pitch 2 and a
    // row height of (12 - 2 - 1) / 2 = 4.
    const int32_t columns = std::max(1, std::min(shots, across / 2));
    const int32_t rows = (shots + columns - 1) / columns;
    const int32_t pitch = std::max(2, across / columns);
    const int32_t rowHeight = std::max(1, (height - 2 - (rows - 1)) / rows);
    for (int32_t i = 0; i < shots; ++i) {
        const int32_t x = 1 + (i % columns) * pitch, y = 1 + (i / columns) * (rowHeight + 1);
        // The pip is one pixel narrower than the pitch to leave the gap. Pips light in reading
        // order, so frame n shows the first n lit.
        p.Fill(x, y, pitch - 1, rowHeight, i < frame ? kPipLit : kPipEmpty);
    }
    return p;
}

Picture Art_Slots(int32_t width, int32_t height, int32_t count, int32_t pitch) {
    Picture p(width, height);
    for (int32_t i = 0; i < count; ++i) {
        p.Fill(i * pitch, 0, height, height, kDark);
        // The rim is cut to the picture's width so that a last cell running over the right edge
        // still closes: at width 66, height 20 and pitch 24, cell 2 starts at 48 and gets a rim 18
        // wide.
        Art_Rim(&p, i * pitch, 0, std::min(height, width - i * pitch), height, kArtLight);
    }
    return p;
}

Picture Art_Icon(const std::string& name, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    DrawIcon(&p, name, frame, 0, 0, width, height);
    return p;
}

Picture Art_ItemIcon(const std::string& name, int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    if (frame == 0) {
        Art_Box(&p, 0, 0, width, height, kDark, kArtLight);
    } else if (frames > 2 && frame == frames - 1) {
        p.Fill(0, 0, width, height, kCover);
    } else {
        // One pixel in from each side, so the icon stays within the rim that frame 0 draws. The
        // frame is passed on unshifted, so the first icon, frame 1, is shape 1.
        DrawIcon(&p, name, frame, 1, 1, width - 2, height - 2);
    }
    return p;
}

Picture Art_Outline(int32_t width, int32_t height) {
    Picture p(width, height);
    Art_Rim(&p, 0, 0, width, height, kArtLight);
    return p;
}

Picture Art_Border(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    p.Fill(0, 0, width, height, kDark);
    // Frames 0 to 3 are the corners clockwise from the top left, with two lines each; 4 to 7 are
    // the left, top, right and bottom sides. Other frames show the dark filling alone.
    const bool top = frame == 0 || frame == 1 || frame == 5, bottom = frame == 2 || frame == 3 || frame == 7;
    const bool left = frame == 0 || frame == 3 || frame == 4, right = frame == 1 || frame == 2 || frame == 6;
    if (top) p.Fill(0, 0, width, 1, kArtLight);
    if (bottom) p.Fill(0, height - 1, width, 1, kArtLight);
    if (left) p.Fill(0, 0, 1, height, kArtLight);
    if (right) p.Fill(width - 1, 0, 1, height, kArtLight);
    return p;
}

Picture Art_BarPart(const std::string& name, int32_t width, int32_t height, char part) {
    Picture p(width, height);
    if (part == 'f') {
        p.Fill(0, 0, width, height, Art_ColourOf(name));
    } else if (part == 'r') {
        Art_Rim(&p, 0, 0, width, height, kArtLight);
    } else {
        Art_Box(&p, 0, 0, width, height, kDark, kArtLight);
    }
    return p;
}

Picture Art_Roman(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    p.Fill(0, 0, width, height, 0x00000060);
    // Frame 0 and numbers RomanOf cannot write properly keep just the dark backing.
    if (frame < 1 || frame > 399) return p;
    const int32_t textWidth = RomanWidth(frame);
    // Double size needs a pixel of margin on every side: VIII, 9 wide, is doubled from 20 x 12
    // upwards.
    const int32_t scale = (textWidth * 2 + 2 <= width && 12 <= height) ? 2 : 1;
    PaintRoman(&p, frame, (width - textWidth * scale) / 2, (height - 5 * scale) / 2, scale);
    return p;
}

Picture Art_Arrow(int32_t width, int32_t height) {
    Picture p(width, height);
    std::vector<bool> mask(size_t(width) * size_t(height), false);
    const int32_t head = std::min(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t off = std::abs(2 * y + 1 - height);
            // `off` is a doubled distance, so its limit gives a shaft of two rows at an even
            // height above 4, three at an odd one, and a single row at height 3.
            const bool shaft = x < width - head && off <= 1 + (height > 4 ? 1 : 0);
            const bool tip = x >= width - head && off <= 2 * (width - 1 - x) + 1;
            mask[size_t(y) * size_t(width) + size_t(x)] = shaft || tip;
        }
    // The rim needs room: keep the outermost pixels for it.
    for (int32_t x = 0; x < width; ++x) mask[size_t(x)] = mask[size_t(height - 1) * size_t(width) + size_t(x)] = false;
    PaintMask(&p, mask, 0xF0F0F0FF, kArtRim);
    return p;
}

Picture Art_Dial(int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const int32_t steps = std::max(1, frames - 1);
    // The fraction is compared by cross-multiplying, so nothing is rounded. At lit = 0 no pixel
    // passes; at lit = steps every ring pixel does. With 5 frames, frame 1 lights the top right
    // quarter.
    const int32_t lit = std::clamp(frame, 0, steps);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int32_t u = 0, v = 0, num = 0, den = 1;
            if (!OnRing(x, y, width, height, &u, &v)) continue;
            TurnOf(u, v, &num, &den);
            // Lit when num / den < lit / steps.
            p.Set(x, y, num * steps < lit * den ? kPipLit : kDark);
        }
    return p;
}

Picture Art_Spinner(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t quarter = ((frame % 4) + 4) % 4;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int32_t u = 0, v = 0, num = 0, den = 1;
            if (!OnRing(x, y, width, height, &u, &v)) continue;
            TurnOf(u, v, &num, &den);
            // den is four times the sum TurnOf divides by, so num * 4 / den is the quadrant
            // itself. The lit quarter moves clockwise by one each frame.
            p.Set(x, y, num * 4 / den == quarter ? kArtLight : kDark);
        }
    return p;
}

Picture Art_Dpad(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 1) {
        p.Fill(2, 0, width - 4, 3, kArtLight);
        return p;
    }
    // Frame 1 was handled above; frames other than 0, 3 and 4 leave the picture as constructed.
    // Frames 0 and 4 draw the same boxes, and frame 3 changes only the rim colour.
    if (frame != 0 && frame != 3 && frame != 4) return p;
    const int32_t cx = width / 2, cy = height / 2, cell = 12, pitch = 15;
    // Left, up, right, down, with no box in the middle. The boxes reach from 21 pixels before the
    // centre to 20 after it, so the whole cross needs 42 x 42 pixels.
    const int32_t offsets[4][2] = {{-pitch, 0}, {0, -pitch}, {pitch, 0}, {0, pitch}};
    for (const auto& o : offsets) {
        const int32_t x = cx + o[0] - cell / 2, y = cy + o[1] - cell / 2;
        Art_Box(&p, x, y, cell, cell, kDark, frame == 3 ? 0xF08080FF : kArtLight);
    }
    return p;
}

Picture Art_Button(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    Art_ButtonBox(&p, 0, 0, width, height, frame == 1);
    return p;
}

// Frames 0 to 2 paint a whole card; the later ones paint just their own mark and leave the other
// pixels untouched.
Picture Art_Card(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const auto rims = [&](int32_t inset, int32_t thickness, uint32_t colour) {
        Art_Rims(&p, inset, inset, width - 2 * inset, height - 2 * inset, thickness, colour);
    };
    switch (frame) {
        case 0:
            Art_ButtonBox(&p, 0, 0, width, height, false);
            break;
        case 1:
        case 2:
            Art_Box(&p, 0, 0, width, height, kCardUsed, kArtLight);
            break;
        case 3: rims(0, 2, kArtLight); break;
        // Starts at inset 2, just inside the two-pixel rim of frame 3, so the marks of frames 4 to
        // 6 do not overlap it.
        case 4: rims(2, 1, kCursor); break;
        case 5: rims(2, 2, kArmed); break;
        case 6: rims(2, 2, kWarning); break;
        case 7:
            Art_Box(&p, width - 12, height - 12, 8, 8, kArtBadge, kArtRim);
            break;
        case 8:
        case 9:
        case 14:
        case 15:
            // Frames 8 and 14 have one pip, 9 and 15 two. They are placed from the right, 8 pixels
            // apart and 6 wide, which leaves a gap of two.
            for (int32_t pip = 0; pip < (frame == 8 || frame == 14 ? 1 : 2); ++pip) {
                Art_Box(&p, width - 10 - 8 * pip, 4, 6, 6, kArtLight, kArtRim);
            }
            break;
        case 10:
        case 11:
        case 12:
        case 13: PaintRoman(&p, frame - 9, 5, 5, 2); break;
        default: break;
    }
    return p;
}

}  // namespace content
