// Drawing the placeholder pictures.
#include "tools/content/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {

// 3x5 digits, one row a byte (bit 2 leftmost).
const uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Halves each colour channel, rounding down, and makes the result opaque whatever alpha came in:
// 0x804020C0 becomes 0x402010FF.
uint32_t Darker(uint32_t c) {
    const uint32_t r = (c >> 24) & 0xFF, g = (c >> 16) & 0xFF, b = (c >> 8) & 0xFF;
    return ((r / 2) << 24) | ((g / 2) << 16) | ((b / 2) << 8) | 0xFF;
}

// Draws the decimal digits centred. Each digit takes 3 columns and a blank one, and the last blank
// is not counted, so "12" is 7 wide. At scale 2 that is 14 x 10 pixels, which needs a picture of
// at least 16 x 12 to keep a pixel free on every side.
void DrawNumber(Picture* p, int32_t number, uint32_t colour) {
    const std::string text = std::to_string(number);
    const int32_t textWidth = int32_t(text.size()) * 4 - 1;
    // Scale 2 where it fits, else 1; clipped where even that does not.
    const int32_t scale = (textWidth * 2 + 2 <= p->width && 12 <= p->height) ? 2 : 1;
    int32_t x = (p->width - textWidth * scale) / 2;
    const int32_t y = (p->height - 5 * scale) / 2;
    for (char c : text) {
        const uint8_t* glyph = kDigits[c - '0'];
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t col = 0; col < 3; ++col)
                if (glyph[row] & (4 >> col)) p->Fill(x + col * scale, y + row * scale, scale, scale, colour);
        x += 4 * scale;
    }
}

}  // namespace

// Does not check the position: x and y must lie inside the picture, unlike for Set, which accepts
// any.
uint8_t Picture::Alpha(int32_t x, int32_t y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }

// Builds the 0xRRGGBBAA word that Set takes apart, so the two must keep the same byte order. The
// casts come before the shifts because a byte would otherwise be shifted as a signed int.
uint32_t Picture::At(int32_t x, int32_t y) const {
    const uint8_t* c = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
}

// A copy with holes, not a blend: clear pixels of `from` are skipped, while a half-transparent one
// replaces the pixel below together with its alpha. Parts that fall outside `p` are dropped.
void Art_PaintOver(Picture* p, const Picture& from, int32_t x, int32_t y) {
    for (int32_t j = 0; j < from.height; ++j)
        for (int32_t i = 0; i < from.width; ++i)
            if (from.Alpha(i, j) != 0) p->Set(x + i, y + j, from.At(i, j));
}

// Ignores positions outside the picture. The painters rely on this to draw shapes that run over an
// edge without checks of their own.
void Picture::Set(int32_t x, int32_t y, uint32_t c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = uint8_t(c >> 24);
    p[1] = uint8_t(c >> 16);
    p[2] = uint8_t(c >> 8);
    p[3] = uint8_t(c);
}

// Clips the rectangle before looping, so a zero or negative width or height paints nothing.
// Art_Shape and Art_Block need that when they inset a very small picture.
void Picture::Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c) {
    for (int32_t j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int32_t i = std::max(0, x); i < std::min(width, x + w); ++i) Set(i, j, c);
}

// The 32-bit FNV-1a hash, relying on unsigned wrap-around. The cast to uint8_t gives bytes above
// 127 the same result whether char is signed or not.
uint32_t Art_Hash(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

uint32_t Art_ColourOf(const std::string& name) {
    const uint32_t h = Art_Hash(name);
    // Seven bits a channel on top of 64 keep every channel within 64 to 191, so the black number
    // and the halved edge colour remain visible against it. Different names can still share a
    // colour.
    const uint32_t r = 64 + (h & 0x7F), g = 64 + ((h >> 8) & 0x7F), b = 64 + ((h >> 16) & 0x7F);
    return (r << 24) | (g << 16) | (b << 8) | 0xFF;
}

// Art_Mix returns an opaque colour, so each pixel's own alpha is put back afterwards; without
// that, soft edges would turn solid.
void Art_TintPainted(Picture* p, uint32_t colour, int64_t k) {
    for (int32_t y = 0; y < p->height; ++y)
        for (int32_t x = 0; x < p->width; ++x) {
            const uint8_t alpha = p->Alpha(x, y);
            if (alpha != 0) p->Set(x, y, Art_WithAlpha(Art_Mix(p->At(x, y), colour, k), alpha));
        }
}

int32_t Art_WrapFrame(int32_t frame, int32_t frames) {
    const int32_t n = std::max(1, frames);
    // In C++ the remainder of a negative number is negative, hence the second step: frame -1 of 4
    // gives -1, then 3.
    return ((frame % n) + n) % n;
}

// A cosine that starts at its peak and closes without a jump: four frames give 1, 0.5, 0 and 0.5.
// A single frame gives 1.
double Art_Pulse(int32_t frame, int32_t frames) {
    return 0.5 + 0.5 * std::cos(2 * std::numbers::pi * Art_WrapFrame(frame, frames) / std::max(1, frames));
}

// Replaces the alpha rather than scaling it, and clamps, so callers may pass a computed value that
// runs out of range.
uint32_t Art_WithAlpha(uint32_t colour, int64_t alpha) {
    return (colour & 0xFFFFFF00u) | uint32_t(std::clamp<int64_t>(alpha, 0, 255));
}

// `k` is the share of `b` in 256ths: 0 gives `a`, 256 gives `b`. A channel going from 64 to 255 at
// 128 becomes 64 + 191 * 128 / 256 = 159. The arithmetic is signed because `b` may be the darker
// one. Both alphas are ignored and the result is opaque.
uint32_t Art_Mix(uint32_t a, uint32_t b, int64_t k) {
    k = std::clamp<int64_t>(k, 0, 256);
    uint32_t out = 0xFF;
    for (int shift = 8; shift <= 24; shift += 8) {
        const int64_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= uint32_t(ca + (cb - ca) * k / 256) << shift;
    }
    return out;
}

Picture Art_Shape(const std::string& name, int32_t width, int32_t height, int32_t number, int32_t frame,
                  int32_t frames) {
    Picture p(width, height);
    const uint32_t colour = Art_ColourOf(name);
    p.Fill(0, 0, width, height, Darker(colour));
    // Painting the inner part over the darker fill leaves a one-pixel edge.
    p.Fill(1, 1, width - 2, height - 2, colour);
    DrawNumber(&p, number, 0x000000FF);
    // Frame marker: a bar along the bottom edge, as far along as the frame.
    if (frames > 1) p.Fill(0, height - 1, std::max(1, width * (frame + 1) / frames), 1, 0xFFFFFFFF);
    return p;
}

Picture Art_Block(const std::string& name, int32_t width, int32_t height) {
    Picture p(width, height);
    const uint32_t colour = Art_ColourOf(name);
    p.Fill(0, 0, width, height, Darker(colour));
    // Leaves the dark fill showing only in the right column and bottom row, like a shaded side.
    p.Fill(0, 0, width - 1, height - 1, colour);
    // The OR lifts halved channels of 64 to 95 by 32 and leaves those of 32 to 63 as they are,
    // since they have that bit already: 160 halves to 80 and becomes 112, while 100 halves to 50
    // and stays.
    p.Fill(2, 2, width - 4, height - 4, Darker(colour) | 0x20202000);
    return p;
}

Picture Art_Black(int32_t width, int32_t height) {
    Picture p(width, height);
    p.Fill(0, 0, width, height, 0x000000FF);
    return p;
}

// Returns five row bytes of the static table; `d` is clamped, so 12 gives the rows of 9.
const uint8_t* Art_DigitRows(int32_t d) { return kDigits[std::clamp(d, 0, 9)]; }

Picture Art_Digit(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // Digits are drawn unscaled at the top left. Frame 11 is a dash in the middle row, and any
    // other frame stays clear.
    if (frame >= 0 && frame <= 9) {
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t col = 0; col < 3; ++col)
                if (kDigits[frame][row] & (4 >> col)) p.Set(col, row, 0xFFFFFFFF);
    } else if (frame == 11) {
        p.Fill(0, 2, 3, 1, 0xFFFFFFFF);
    }
    return p;
}

Picture Art_Flat(int32_t width, int32_t height, uint32_t rgbaWord) {
    Picture p(width, height);
    p.Fill(0, 0, width, height, rgbaWord);
    return p;
}

// Accepts exactly six or eight hex digits in either case. Eight fill the 32-bit word with their
// own alpha; six are shifted up and made opaque, so "60C8FF" gives 0x60C8FFFF. The output is
// written only on success.
bool Art_ParseColour(const std::string& hex, uint32_t* rgbaWord) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t value = 0;
    for (char c : hex) {
        const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        value = value * 16 + uint32_t(digit);
    }
    *rgbaWord = hex.size() == 6 ? (value << 8) | 0xFF : value;
    return true;
}

// Allows exactly six digits after the prefix, so a colour with alpha is refused here. The length
// is checked first, which keeps the substr in range.
bool Art_ParseColouredKind(const std::string& kind, const std::string& prefix, uint32_t* rgbaWord) {
    return kind.size() == prefix.size() + 6 && kind.compare(0, prefix.size(), prefix) == 0 &&
           Art_ParseColour(kind.substr(prefix.size()), rgbaWord);
}

bool Art_ParseNamedKind(const std::string& kind, const std::string& prefix, std::string* name, uint32_t* rgbaWord) {
    if (kind.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t colon = kind.find(':', prefix.size());
    // Refuses an empty name, and wants exactly six digits after the first colon that follows the
    // prefix. A name therefore cannot contain a colon itself.
    if (colon == std::string::npos || colon == prefix.size() || kind.size() != colon + 7) return false;
    uint32_t colour = 0;
    if (!Art_ParseColour(kind.substr(colon + 1), &colour)) return false;
    *name = kind.substr(prefix.size(), colon - prefix.size());
    *rgbaWord = colour;
    return true;
}

// Reads a comma-separated list of colours of six or eight digits. An empty item fails, so a bare
// prefix or a trailing comma gives false. After a failure `colours` holds the items read so far;
// with another prefix it is left untouched.
bool Art_FlatColours(const std::string& kind, std::vector<uint32_t>* colours) {
    const std::string prefix = "flat:";
    if (kind.compare(0, prefix.size(), prefix) != 0) return false;
    colours->clear();
    size_t at = prefix.size();
    while (true) {
        // With no further comma, find returns npos and the minimum turns it into the text's end,
        // which marks the last item.
        const size_t end = std::min(kind.find(',', at), kind.size());
        uint32_t colour = 0;
        if (!Art_ParseColour(kind.substr(at, end - at), &colour)) return false;
        colours->push_back(colour);
        if (end == kind.size()) return true;
        at = end + 1;
    }
}

uint32_t Art_GlyphCodepoint(int32_t frame) {
    if (frame == 0) return ' ';
    if (frame >= 1 && frame <= 26) return uint32_t('A' + frame - 1);
    if (frame >= 27 && frame <= 36) return uint32_t('0' + frame - 27);
    // The position in this list is the frame number less 37, so inserting an entry shifts every
    // later glyph. Some letters occur repeatedly, so several frames can yield the same character.
    static const uint32_t kRest[] = {
        ' ', '-', '.', ':', '!', '?', '%', '+', '/', '\\', '_', '(', ')', '<',
        0x2191,  // the up arrow
        '>',
        0x2193,  // the down arrow ("&" in the game's texts)
        'X', 'Y', 'B', 'A', '\'', ',', 'X', 'Y', 'B', 'A', 'X', 'Y', 'B', 'A',
        0xC4, 0xD6, 0xDC, '*', '='};
    // Negative frames also get here, and the lower bound sends them to the question mark along
    // with those past the list.
    const int32_t at = frame - 37;
    if (at >= 0 && at < int32_t(sizeof kRest / sizeof kRest[0])) return kRest[at];
    return '?';
}

}  // namespace content
