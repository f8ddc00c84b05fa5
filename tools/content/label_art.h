// Short labels in a 3x5 pixel font, for interface pictures that name the
// numbers drawn beside them, and signs that carry one word.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// The width in pixels of `text` (letters A-Z, digits and spaces; anything
// else counts as a space), a pixel between characters.
int32_t Art_LabelWidth(const std::string& text);
// `text` in `colour` with its top left at (x, y).
void Art_PaintLabel(Picture* p, const std::string& text, int32_t x, int32_t y, uint32_t colour);
// The same centred in the box (x, y, w, h).
void Art_PaintLabelCentred(Picture* p, const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                           uint32_t colour);

// The inventory's stat labels, white on clear, for a picture drawn with its
// x origin 20 pixels in: frame 0 the right column in English (level and the
// four stats, ending at x 37), frame 1 the left column in English (health,
// energy, armour, jetpack and oxygen, ending at x 31), frames 2 and 3 the
// same in German. A label's row is that of the number it names: y 5, 13, 21,
// 29, 37 or 45.
Picture Art_StatLabels(int32_t width, int32_t height, int32_t frame);

// The leaderboard's tab strip: its height split into four tabs, one a board
// (normal, complete, hard, harder). Frames 0-3 the strip with that board's
// tab lit; frames 4 and 5 the boards' names in English and German, drawn over
// it.
Picture Art_BoardTabs(int32_t width, int32_t height, int32_t frame);

// Whether `kind` is "sign:WORD" (letters and digits only), and the word.
bool Art_ParseSign(const std::string& kind, std::string* word);
// A sign: the word in white, centred on a dark button, a light in its top
// left corner on the odd frames.
Picture Art_Sign(const std::string& word, int32_t width, int32_t height, int32_t frame);

}  // namespace content
