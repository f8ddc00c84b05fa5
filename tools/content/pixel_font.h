// The pixel font's glyphs: one hand-drawn 4 x 6 bitmap per character, drawn
// into a glyph sprite's cell at the largest whole scale that fits it.
#pragma once

#include <cstdint>

#include "tools/content/placeholder_art.h"

namespace content {

// Columns and rows of a glyph's bitmap; a cell of (width + 1) x height holds
// one at scale 1 with a blank column after it.
constexpr int32_t kPixelFontColumns = 4, kPixelFontRows = 6;

// The character drawn in white in a width x height cell: its bitmap at the
// largest whole scale that leaves a blank column on the right, centred in the
// cell. A character without a bitmap draws the question mark; the blank and
// the tab draw nothing.
Picture PixelFont_Cell(uint32_t codepoint, int32_t width, int32_t height);

// Whether the font has a bitmap of its own for the character.
bool PixelFont_Has(uint32_t codepoint);

}  // namespace content
