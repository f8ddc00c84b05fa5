// Paragraph layout of text blocks (sequence text tracks): paragraphs split
// at line breaks, word wrapping in a box, character, line and paragraph
// spacing, vertical alignment in the box and horizontal alignment with
// justification. Uses the font in use (Text_SelectFont). Main thread only.
#pragma once

#include <cstdint>

#include "engine/draw/text_draw.h"

class CFontQX;

// Horizontal alignments (bits 0-7 of the alignment word); bits 8 and up: 1
// middle, 2 bottom, anything else top.
constexpr int32_t PARAGRAPH_LEFT = 0;
constexpr int32_t PARAGRAPH_CENTRE = 1;
constexpr int32_t PARAGRAPH_RIGHT = 2;
constexpr int32_t PARAGRAPH_JUSTIFY = 3;

// Lays `text` out into `list`; `widest` and `height` (may be null) get the
// widest line and the block's height.
void Text_LayoutParagraphs(const char* text, TextLineList* list, int32_t boxWidth, int32_t boxHeight, int32_t alignment,
                           bool wrap, float characterSpacing, float lineSpacing, float paragraphSpacing, float* widest,
                           float* height);
// Draws every non-empty line at (x + its x offset, y + its y offset) with the
// draw colour and alpha.
void Text_DrawItems(float x, float y, const TextLineList& list, float characterSpacing);
// Width of the first n code points with `spacing` after each one that is
// followed by another.
float Font_TextWidthPrefix(CFontQX* font, const uint32_t* text, int32_t n, float spacing);
// One line with letter spacing after every code point and `spaceAdvance`
// more after each space.
void Font_DrawLineSpaced(CFontQX* font, float x, float y, const uint32_t* text, uint32_t colour, float alpha,
                         float letterSpacing, float spaceAdvance);
