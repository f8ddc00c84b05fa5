// Terrain blocks: textured faces, rims on the open sides and inner-corner marks.
#include "tools/content/terrain_art.h"

#include <algorithm>

namespace content {
namespace {

// Paints terrain blocks pixel by pixel from a style and a base colour, both read from the kind
// name. Art_TerrainFrame picks one of two layouts by the frame count: a sheet of edge tiles
// followed by corner marks, or a single block with every side open that gets a crack after frame
// 0. Block lays the repeating texture from Face first and the rims over it, and CornerMark takes
// its colours from the same RimsOf, so marks and edges match. All variation comes from Noise, a
// fixed hash, so the same arguments give the same picture each time.
constexpr char kPrefix[] = "terrain:";
// The positions in Face, such as rivets at 3 and 12 or a trace down to row 15, are written for 16
// and must change with it.
constexpr int32_t kTile = 16;  // the texture's period
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;

enum class Style { Plate, Brick, SnowBrick, Soil, Rock, Sand, Snow, Ice, Glass, Circuit, Grid };

struct StyleName {
    const char* name;
    Style style;
};
constexpr StyleName kStyles[] = {
    {"plate", Style::Plate}, {"brick", Style::Brick}, {"snowbrick", Style::SnowBrick}, {"soil", Style::Soil},
    {"rock", Style::Rock},   {"sand", Style::Sand},   {"snow", Style::Snow},           {"ice", Style::Ice},
    {"glass", Style::Glass}, {"circuit", Style::Circuit}, {"grid", Style::Grid},
};

bool ParseTerrain(const std::string& kind, Style* style, uint32_t* colour) {
    std::string name;
    // Splits the kind into style name and colour; the name is then looked up in kStyles, and
    // *style is set only on a match.
    if (!Art_ParseNamedKind(kind, kPrefix, &name, colour)) return false;
    for (const StyleName& s : kStyles)
        if (name == s.name) {
            *style = s.style;
            return true;
        }
    return false;
}

// A small number that depends only on the place in the tile.
uint32_t Noise(int32_t tx, int32_t ty) {
    // Unsigned on purpose: the products wrap round, where signed ones would overflow. The result
    // is 0 to 255, and Noise(0, 0) is 0.
    uint32_t h = uint32_t(tx) * 374761393u + uint32_t(ty) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) & 0xFF;
}

// The face's colour at (x, y): the same at every multiple of the tile.
uint32_t Face(Style style, uint32_t base, int32_t x, int32_t y) {
    const int32_t tx = x % kTile, ty = y % kTile;
    const uint32_t n = Noise(tx, ty);
    const uint32_t light = Art_Mix(base, kWhite, 50), dark = Art_Mix(base, kBlack, 60);
    switch (style) {
    case Style::Plate: {
        // The dark seam is tested before the light edge, so the corners (15, 0) and (0, 15) belong
        // to the seam.
        if (tx == kTile - 1 || ty == kTile - 1) return Art_Mix(base, kBlack, 90);
        if (tx == 0 || ty == 0) return Art_Mix(base, kWhite, 40);
        const bool rivet = (tx == 3 || tx == 12) && (ty == 3 || ty == 12);
        // One pixel right of and below each rivet, which reads as its shadow.
        const bool shade = (tx == 4 || tx == 13) && (ty == 4 || ty == 13);
        if (rivet) return Art_Mix(base, kWhite, 120);
        if (shade) return dark;
        return tx % 3 == 0 ? Art_Mix(base, kWhite, 12) : base;
    }
    case Style::Brick:
    case Style::SnowBrick: {
        // Bricks are 8 by 4 with their mortar, and odd rows shift by half a brick: the upright
        // joints are at columns 7 and 15 in row 0, and at 3 and 11 in row 1.
        const int32_t row = ty / 4, shift = (row % 2) * 4;
        if (ty % 4 == 3 || (tx + shift) % 8 == 7) return Art_Mix(base, kBlack, 100);
        if (ty % 4 == 0 || (tx + shift) % 8 == 0) return Art_Mix(base, kWhite, 30);
        return n % 9 == 0 ? dark : base;
    }
    case Style::Soil:
    case Style::Rock:
        // The order decides when several tests hold: 55 is light though it divides by 5, 85 is
        // dark though it divides by 17, and 34 reaches the darkest shade. Soil and rock share this
        // face and differ in their top rim and tufts.
        if (n % 11 == 0) return light;
        if (n % 5 == 0) return dark;
        return n % 17 == 0 ? Art_Mix(base, kBlack, 110) : base;
    case Style::Sand:
        if ((tx + 2 * ty) % 7 == 0) return Art_Mix(base, kWhite, 40);
        return n % 7 == 0 ? dark : base;
    case Style::Snow:
        if (n % 13 == 0) return kWhite;
        return ty >= kTile / 2 ? Art_Mix(base, 0x8CB4E0FF, 40) : base;
    case Style::Ice:
        if ((tx + ty) % 6 == 0) return Art_Mix(base, kWhite, 110);
        return (tx + ty) % 6 == 1 ? Art_Mix(base, kWhite, 50) : base;
    case Style::Glass:
        // A slanting gleam two pixels wide, more opaque than the pane around it.
        if (tx - ty == 3 || tx - ty == 4) return Art_WithAlpha(Art_Mix(base, kWhite, 150), 0xD0);
        return Art_WithAlpha(base, 0x70);
    case Style::Circuit: {
        const bool trace = (ty == 5 && tx >= 2 && tx <= 9) || (tx == 9 && ty >= 5 && ty <= 12) ||
                           (ty == 12 && tx >= 9 && tx <= 14) || (tx == 4 && ty >= 9 && ty <= 15);
        const bool pad = (tx == 2 && ty == 5) || (tx == 14 && ty == 12) || (tx == 4 && ty == 9);
        // The pads lie on ends of the traces, so they must be tested first or the trace colour
        // would hide them.
        if (pad) return Art_Mix(base, 0x80FFD0FF, 200);
        if (trace) return Art_Mix(base, 0x60E0B0FF, 120);
        return n % 19 == 0 ? light : base;
    }
    case Style::Grid:
        if (tx % 4 == 0 || ty % 4 == 0) return base;
        return Art_WithAlpha(Art_Mix(base, kBlack, 140), 0x60);
    }
    return base;
}

// The rim colours of the open sides.
struct Rims {
    uint32_t top, left, right, bottom;
};
Rims RimsOf(Style style, uint32_t base) {
    // Light falls from the top left: the top rim is the brightest and the bottom one the darkest.
    Rims r{Art_Mix(base, kWhite, 90), Art_Mix(base, kWhite, 40), Art_Mix(base, kBlack, 70), Art_Mix(base, kBlack, 110)};
    // Grass and snow tops are fixed colours that ignore the block's base colour.
    if (style == Style::Soil) r.top = 0x58B040FF;
    if (style == Style::Snow || style == Style::SnowBrick) r.top = 0xF4F8FFFF;
    if (style == Style::Glass) {
        r.left = Art_WithAlpha(r.left, 0xC0);
        r.right = Art_WithAlpha(r.right, 0xC0);
        r.bottom = Art_WithAlpha(r.bottom, 0xC0);
    }
    return r;
}

// The block with neighbours on `sides`: the face, a rim along every open
// side, the corners between two open sides rounded off.
Picture Block(Style style, uint32_t base, int32_t width, int32_t height, uint32_t sides) {
    Picture p(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) p.Set(x, y, Face(style, base, x, y));
    const Rims rims = RimsOf(style, base);
    // A set bit in sides means a neighbour is there, so these flags are true for open sides. With
    // only the left and right bits set, the block gets a top and a bottom rim and keeps all its
    // corners.
    const bool left = !(sides & kTerrainLeft), right = !(sides & kTerrainRight);
    const bool up = !(sides & kTerrainUp), down = !(sides & kTerrainDown);
    if (left) p.Fill(0, 0, kTerrainRim, height, rims.left);
    if (right) p.Fill(width - kTerrainRim, 0, kTerrainRim, height, rims.right);
    if (down) p.Fill(0, height - kTerrainRim, width, kTerrainRim, rims.bottom);
    // The top rim comes last so that it runs the full width over the ends of the side rims. Its
    // tufts are one pixel deep and leave out the side rims' columns.
    if (up) {
        p.Fill(0, 0, width, kTerrainRim, rims.top);
        // Grass and snow hang over the face in tufts.
        if (style == Style::Soil || style == Style::Snow || style == Style::SnowBrick)
            for (int32_t x = kTerrainRim; x < width - kTerrainRim; ++x)
                if (Noise(x % kTile, 0) % 3 == 0) p.Set(x, kTerrainRim, rims.top);
    }
    const uint32_t clear = 0;
    // Must follow the rims, which would paint the corners again. A corner with a neighbour on
    // either side stays filled, so the edge runs on into the next block without a notch.
    if (up && left) p.Set(0, 0, clear);
    if (up && right) p.Set(width - 1, 0, clear);
    if (down && left) p.Set(0, height - 1, clear);
    if (down && right) p.Set(width - 1, height - 1, clear);
    return p;
}

// Mark `mark` (0 top left, 1 bottom left, 2 bottom right, 3 top right): the
// rim's corner where the two neighbours' rims meet round an open diagonal.
Picture CornerMark(Style style, uint32_t base, int32_t width, int32_t height, int32_t mark) {
    Picture p(width, height);
    const Rims rims = RimsOf(style, base);
    const bool top = mark == 0 || mark == 3, leftSide = mark == 0 || mark == 1;
    // Only a square of the rim's size is painted. Mark 2, for example, is neither top nor left, so
    // it lies at (width - kTerrainRim, height - kTerrainRim) in the bottom rim's colour.
    p.Fill(leftSide ? 0 : width - kTerrainRim, top ? 0 : height - kTerrainRim, kTerrainRim, kTerrainRim,
           top ? rims.top : rims.bottom);
    return p;
}

// Scratches over a whole block: a zig-zag crack from a place the frame picks.
void Scratch(Picture* p, uint32_t base, int32_t frame) {
    const uint32_t crack = Art_Mix(base, kBlack, 160);
    const int32_t w = p->width, h = p->height;
    int32_t x = kTerrainRim + int32_t(Noise(frame, 1) % uint32_t(std::max(1, w - 2 * kTerrainRim)));
    for (int32_t y = kTerrainRim; y < h - kTerrainRim; ++y) {
        p->Set(x, y, crack);
        // The column moves by one at most per row, so the crack stays connected, and the clamp
        // keeps it off the rims. As frame and y are added, the next frame makes the same turns one
        // row earlier, from its own starting column.
        const uint32_t turn = Noise(frame + y, 2) % 3;
        x = std::clamp(x + (turn == 0 ? -1 : turn == 1 ? 1 : 0), kTerrainRim, w - 1 - kTerrainRim);
    }
}

}  // namespace

bool Art_IsTerrainKind(const std::string& kind) {
    Style style;
    uint32_t colour = 0;
    return ParseTerrain(kind, &style, &colour);
}

bool Art_TerrainFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out) {
    Style style;
    uint32_t colour = 0;
    if (!ParseTerrain(kind, &style, &colour)) return false;
    // The frame count alone selects the sheet layout, so an animated block must not have exactly
    // this many frames.
    if (frames == kTerrainSheetFrames) {
        const int32_t f = std::clamp(frame, 0, kTerrainSheetFrames - 1);
        *out = f < kTerrainEdgeTiles ? Block(style, colour, width, height, kTerrainEdgeSides[f])
                                     : CornerMark(style, colour, width, height, f - kTerrainEdgeTiles);
        return true;
    }
    *out = Block(style, colour, width, height, 0);
    // Frame 0 is the unbroken block; each later one has a single crack of its own, not added to
    // the earlier ones.
    if (frame > 0) Scratch(out, colour, frame);
    return true;
}

}  // namespace content
