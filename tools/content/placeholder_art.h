// Placeholder pictures generated at build time: flat shapes coloured from a
// hash of the sprite's name with its index drawn on them, 16-pixel terrain
// blocks and plain black. Every picture is RGBA, rows top to bottom, and the
// same input always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Picture() = default;
    Picture(int32_t w, int32_t h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    void Set(int32_t x, int32_t y, uint32_t rgbaWord);  // 0xRRGGBBAA; outside: ignored
    uint8_t Alpha(int32_t x, int32_t y) const;          // inside the picture
    uint32_t At(int32_t x, int32_t y) const;            // 0xRRGGBBAA, inside the picture
    void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgbaWord);
};

// FNV-1a of a text.
uint32_t Art_Hash(const std::string& text);
// A light, saturated colour (0xRRGGBBFF) from the hash of a name.
uint32_t Art_ColourOf(const std::string& name);
// The blend of a towards b by k / 256 (k clamped to 0..256), channel by
// channel, opaque.
uint32_t Art_Mix(uint32_t a, uint32_t b, int64_t k);
// The colour's red, green and blue with `alpha` (clamped to 0..255).
uint32_t Art_WithAlpha(uint32_t colour, int64_t alpha);
// The painted pixels of `from` copied into `p` with its top left at (x, y);
// what falls outside `p` is left out.
void Art_PaintOver(Picture* p, const Picture& from, int32_t x, int32_t y);
// Every painted pixel of `p` blended towards `colour` by k / 256, its alpha
// kept: a picture iced over or lit up.
void Art_TintPainted(Picture* p, uint32_t colour, int64_t k);
// Frame `frame` of a looping animation of `frames` frames (at least one),
// wrapped into 0 .. frames - 1.
int32_t Art_WrapFrame(int32_t frame, int32_t frames);
// A pulse over a looping animation: 1 at its first frame, 0 half way, back
// towards 1 at its last.
double Art_Pulse(int32_t frame, int32_t frames);

// A flat shape (rectangle with a darker rim) in the colour of the name's hash,
// with `number` drawn in small digits and the frame shown as a bar.
Picture Art_Shape(const std::string& name, int32_t width, int32_t height, int32_t number, int32_t frame,
                  int32_t frames);
// A 16-pixel terrain block (or any size) with a bevel.
Picture Art_Block(const std::string& name, int32_t width, int32_t height);
// Opaque black.
Picture Art_Black(int32_t width, int32_t height);
// Frame `frame` of a digit sheet: the small digit 0-9 in white at the top
// left, frame 11 a minus, every other frame blank.
Picture Art_Digit(int32_t width, int32_t height, int32_t frame);
// The five rows of the 3x5 digit d (0-9), bit 2 the leftmost pixel.
const uint8_t* Art_DigitRows(int32_t d);
// One flat colour (0xRRGGBBAA) over the whole picture.
Picture Art_Flat(int32_t width, int32_t height, uint32_t rgbaWord);
// The colour (0xRRGGBBAA) of six or eight hex digits, RRGGBB opaque; false
// when the text is not that.
bool Art_ParseColour(const std::string& hex, uint32_t* rgbaWord);
// A kind of the form PREFIXRRGGBB (the prefix with its colon): its colour;
// false when the kind is not that.
bool Art_ParseColouredKind(const std::string& kind, const std::string& prefix, uint32_t* rgbaWord);
// A kind of the form PREFIXNAME:RRGGBB: the name (not empty, no colon) and
// its colour; false when the kind is not that.
bool Art_ParseNamedKind(const std::string& kind, const std::string& prefix, std::string* name, uint32_t* rgbaWord);
// The colours of a "flat:RRGGBB[AA],..." kind, in order; false when the kind
// is not flat or a colour is not six or eight hex digits.
bool Art_FlatColours(const std::string& kind, std::vector<uint32_t>* colours);

// The character of each pixel-font glyph frame (73 frames); button icons are
// drawn as their letters, the up and down directions (frames 51 and 53) as
// arrows. Frame 37, the line break, is blank (a space).
uint32_t Art_GlyphCodepoint(int32_t frame);
constexpr int32_t kGlyphFrameCount = 73;

}  // namespace content
