// The engine's built-in debug font: a pixel font of character codes 32 to
// 136 laid out in a 256 x 128 image (built-in image 15) and the glyph table
// that says where each character lies in it.
#pragma once

#include <cstdint>

// One glyph of the debug font: top-left pixel in the 256 x 128 image, width
// (also the advance) and height.
struct DebugGlyph {
    uint8_t u, v, width, height;
};
constexpr int32_t DEBUG_GLYPH_FIRST = 32;
constexpr int32_t DEBUG_GLYPH_LAST = 136;
constexpr int32_t DEBUG_FONT_WIDTH = 256;
constexpr int32_t DEBUG_FONT_HEIGHT = 128;

// The entry of a character code, null outside 32..136.
const DebugGlyph* DebugFont_Glyph(int32_t code);
// Paints the font into a 256 x 128 RGBA image (rows of 1024 bytes): white,
// opaque ink on transparent black.
void DebugFont_Paint(uint8_t* rgba);
