// The pixel font's bitmaps and their drawing into glyph cells.
#include "tools/content/pixel_font.h"

#include <algorithm>
#include <array>

namespace content {

namespace {

// One character's bitmap. PixelFont_Cell reads kPixelFontColumns characters from every row without
// looking for the string's end, so each row must be given and be at least that long.
struct GlyphBitmap {
    uint32_t codepoint;
    std::array<const char*, kPixelFontRows> rows;  // "X" lit, "." clear
};

// Capitals fill all six rows; the umlauts' dots take the top row over a
// shorter letter. Every letter and digit differs from every other in at
// least three pixels.
constexpr GlyphBitmap kGlyphs[] = {
    {'A', {".XX.", "X..X", "XXXX", "X..X", "X..X", "X..X"}},
    {'B', {"XXX.", "X..X", "XXX.", "X..X", "X..X", "XXX."}},
    {'C', {".XXX", "X...", "X...", "X...", "X...", ".XXX"}},
    {'D', {"XX..", "X.X.", "X..X", "X..X", "X.X.", "XX.."}},
    {'E', {"XXXX", "X...", "XXX.", "X...", "X...", "XXXX"}},
    {'F', {"XXXX", "X...", "XXX.", "X...", "X...", "X..."}},
    {'G', {".XXX", "X...", "X...", "X.XX", "X..X", ".XXX"}},
    {'H', {"X..X", "X..X", "X..X", "XXXX", "X..X", "X..X"}},
    {'I', {"XXX.", ".X..", ".X..", ".X..", ".X..", "XXX."}},
    {'J', {"..XX", "...X", "...X", "...X", "X..X", ".XX."}},
    {'K', {"X..X", "X.X.", "XX..", "X.X.", "X..X", "X..X"}},
    {'L', {"X...", "X...", "X...", "X...", "X...", "XXXX"}},
    {'M', {"X..X", "XXXX", "XXXX", "X..X", "X..X", "X..X"}},
    {'N', {"X..X", "XX.X", "XX.X", "X.XX", "X.XX", "X..X"}},
    {'O', {".XX.", "X..X", "X..X", "X..X", "X..X", ".XX."}},
    {'P', {"XXX.", "X..X", "X..X", "XXX.", "X...", "X..."}},
    {'Q', {".XX.", "X..X", "X..X", "X..X", "X.X.", ".X.X"}},
    {'R', {"XXX.", "X..X", "XXX.", "X.X.", "X..X", "X..X"}},
    {'S', {".XXX", "X...", ".XX.", "...X", "...X", "XXX."}},
    {'T', {"XXXX", ".X..", ".X..", ".X..", ".X..", ".X.."}},
    {'U', {"X..X", "X..X", "X..X", "X..X", "X..X", ".XX."}},
    {'V', {"X..X", "X..X", "X..X", "X..X", ".XX.", ".XX."}},
    {'W', {"X..X", "X..X", "X..X", "XXXX", "XXXX", ".XX."}},
    {'X', {"X..X", "X..X", ".XX.", ".XX.", "X..X", "X..X"}},
    {'Y', {"X..X", "X..X", ".XX.", ".X..", ".X..", ".X.."}},
    {'Z', {"XXXX", "...X", "..X.", ".X..", "X...", "XXXX"}},
    {'0', {".XX.", "X.XX", "X.XX", "XX.X", "XX.X", ".XX."}},
    {'1', {".X..", "XX..", ".X..", ".X..", ".X..", "XXX."}},
    {'2', {".XX.", "X..X", "...X", "..X.", ".X..", "XXXX"}},
    {'3', {"XXX.", "...X", ".XX.", "...X", "...X", "XXX."}},
    {'4', {"X..X", "X..X", "XXXX", "...X", "...X", "...X"}},
    {'5', {"XXXX", "X...", "XXX.", "...X", "X..X", ".XX."}},
    {'6', {".XX.", "X...", "X...", "XXX.", "X..X", ".XX."}},
    {'7', {"XXXX", "...X", "..X.", ".X..", ".X..", ".X.."}},
    {'8', {".XX.", "X..X", ".XX.", "X..X", "X..X", ".XX."}},
    {'9', {".XX.", "X..X", "X..X", ".XXX", "...X", ".XX."}},
    {'-', {"....", "....", "XXXX", "....", "....", "...."}},
    {'.', {"....", "....", "....", "....", "....", ".X.."}},
    {':', {"....", ".X..", "....", "....", ".X..", "...."}},
    {'!', {".X..", ".X..", ".X..", ".X..", "....", ".X.."}},
    {'?', {".XX.", "X..X", "..X.", ".X..", "....", ".X.."}},
    {'%', {"X..X", "...X", "..X.", ".X..", "X...", "X..X"}},
    {'+', {"....", ".X..", "XXX.", ".X..", "....", "...."}},
    {'/', {"...X", "...X", "..X.", ".X..", "X...", "X..."}},
    {'\\', {"X...", "X...", ".X..", "..X.", "...X", "...X"}},
    {'_', {"....", "....", "....", "....", "....", "XXXX"}},
    {'(', {"..X.", ".X..", ".X..", ".X..", ".X..", "..X."}},
    {')', {".X..", "..X.", "..X.", "..X.", "..X.", ".X.."}},
    {'<', {"....", "..X.", ".X..", "X...", ".X..", "..X."}},
    {0x2191, {".X..", "XXX.", ".X..", ".X..", ".X..", "...."}},  // up arrow
    {'>', {"....", ".X..", "..X.", "...X", "..X.", ".X.."}},
    {0x2193, {"....", ".X..", ".X..", ".X..", "XXX.", ".X.."}},  // down arrow
    {'\'', {".X..", ".X..", "....", "....", "....", "...."}},
    {',', {"....", "....", "....", ".X..", ".X..", "X..."}},
    {0xC4, {"X..X", ".XX.", "X..X", "XXXX", "X..X", "X..X"}},  // A umlaut
    {0xD6, {"X..X", ".XX.", "X..X", "X..X", "X..X", ".XX."}},  // O umlaut
    {0xDC, {"X..X", "....", "X..X", "X..X", "X..X", ".XX."}},  // U umlaut
    {'*', {"....", "X.X.", ".X..", "X.X.", "....", "...."}},
    {'=', {"....", "XXX.", "....", "XXX.", "....", "...."}},
};

// A linear search in which the first entry wins if a code point is listed twice. Lower-case
// letters have no entries and nothing maps them to capitals, so 'a' yields null.
const GlyphBitmap* Find(uint32_t codepoint) {
    for (const GlyphBitmap& g : kGlyphs)
        if (g.codepoint == codepoint) return &g;
    return nullptr;
}

}  // namespace

// Reports table entries only: it is false for the blank and the tab, although PixelFont_Cell
// handles both, and for characters that would be drawn as the question mark.
bool PixelFont_Has(uint32_t codepoint) { return Find(codepoint) != nullptr; }

Picture PixelFont_Cell(uint32_t codepoint, int32_t width, int32_t height) {
    // A negative size becomes an empty picture; the drawing below then paints nothing, because
    // Fill clips to the cell.
    Picture cell(std::max(0, width), std::max(0, height));
    // Has to return before the lookup: neither character is in the table, so both would come out
    // as question marks.
    if (codepoint == ' ' || codepoint == '\t') return cell;
    const GlyphBitmap* glyph = Find(codepoint);
    // The table must keep its '?' entry, because the result of this second lookup is used without
    // a null check.
    if (!glyph) glyph = Find('?');
    // One column is taken off the width first so that neighbouring glyphs never touch. A 9 x 12
    // cell gives min(8 / 4, 12 / 6) = 2, while an 8 x 12 cell gives min(7 / 4, 2) = 1. The lower
    // bound of 1 keeps a glyph visible in a cell too small for it.
    const int32_t scale = std::max(1, std::min((width - 1) / kPixelFontColumns, height / kPixelFontRows));
    // An odd spare column goes to the right: a cell 11 wide at scale 2 has 3 columns over, 1
    // before the glyph and 2 after. In a cell narrower than the glyph the offset stays 0, so the
    // glyph is cut at the right only.
    const int32_t left = std::max(0, (width - kPixelFontColumns * scale) / 2);
    // The same rule downwards: a cell that is too low loses the glyph's bottom rows, never its
    // top.
    const int32_t top = std::max(0, (height - kPixelFontRows * scale) / 2);
    // Each lit mark becomes a square of scale x scale pixels; the others are left clear.
    for (int32_t row = 0; row < kPixelFontRows; ++row)
        for (int32_t column = 0; column < kPixelFontColumns; ++column)
            if (glyph->rows[size_t(row)][column] == 'X')
                cell.Fill(left + column * scale, top + row * scale, scale, scale, 0xFFFFFFFF);
    return cell;
}

}  // namespace content
