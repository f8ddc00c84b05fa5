// The debug font's drawings and their layout in the 256 x 128 font image.
//
// Each character is drawn on a small grid: seven rows (eight for characters
// that reach below the line), as many columns as it needs. A grid column
// becomes two pixels and a grid row two pixels, except the fourth, which
// becomes one, so a seven-row character is 13 pixels high and an eight-row
// one 15. A glyph's width is its pixels plus one column of spacing. The
// characters lie in seven bands of sixteen codes, packed left to right; a
// few keep fixed places and sizes that other code relies on.
#include "engine/assets/debug_font.h"

#include <cstring>

namespace {

// Both ends count: 136 - 32 + 1 = 105 glyphs, which fill six bands of sixteen and nine places of
// the seventh.
constexpr int32_t kGlyphCount = DEBUG_GLYPH_LAST - DEBUG_GLYPH_FIRST + 1;
// Top pixel row of each band, indexed by (code - 32) / 16. Neighbouring tops are at least 15
// apart, the tallest glyph's height, so bands never overlap: 2 + 15 = 17 just reaches the second
// band.
constexpr uint8_t kBandV[7] = {2, 17, 32, 48, 65, 81, 104};

// A character's drawing: rows separated by blanks, '#' for ink. Width or
// height 0: worked out from the drawing.
struct GlyphArt {
    // Must lie within DEBUG_GLYPH_FIRST to DEBUG_GLYPH_LAST, because Layout uses it unchecked as
    // an array index. The order of the entries in kArt does not matter.
    int32_t code;
    // Exactly one blank must stand between rows: Measure skips a doubled blank, but
    // DebugFont_Paint would move down a row for it.
    const char* rows;
    uint8_t width;
    // Changes only the glyph's reported size, not its ink: 'a' has seven rows, 13 pixels, and its
    // height of 14 adds one clear pixel row below.
    uint8_t height;
};

// clang-format off
const GlyphArt kArt[] = {
    {' ', "", 7, 13},
    {'!', ".#. .#. .#. .#. .#. ... .#.", 0, 0},
    {'"', "#.# #.# ... ... ... ... ...", 0, 0},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#.", 0, 0},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#..", 0, 0},
    {'%', "##..# ##..# ...#. ..#.. .#... #..## #..##", 0, 0},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#", 0, 0},
    {'\'', "# # . . . . .", 0, 0},
    {'(', "..# .#. #.. #.. #.. .#. ..#", 0, 0},
    {')', "#.. .#. ..# ..# ..# .#. #..", 0, 0},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.. .....", 0, 0},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. .....", 0, 0},
    {',', ".. .. .. .. .. .# .# #.", 0, 0},
    {'-', "..... ..... ..... ##### ..... ..... .....", 0, 0},
    {'.', ". . . . . . #", 0, 0},
    {'/', "....# ....# ...#. ..#.. .#... #.... #....", 0, 0},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###.", 0, 0},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.", 0, 0},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####", 0, 0},
    {'3', "####. ....# ....# .###. ....# ....# ####.", 0, 0},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#.", 0, 0},
    {'5', "##### #.... ####. ....# ....# #...# .###.", 0, 0},
    {'6', ".###. #.... #.... ####. #...# #...# .###.", 0, 0},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#...", 0, 0},
    {'8', ".###. #...# #...# .###. #...# #...# .###.", 0, 0},
    {'9', ".###. #...# #...# .#### ....# ....# .###.", 0, 0},
    {':', ". # . . . # .", 0, 0},
    {';', ".. .# .. .. .. .# .# #.", 0, 0},
    {'<', "...# ..#. .#.. #... .#.. ..#. ...#", 0, 0},
    {'=', "..... ..... ##### ..... ##### ..... .....", 0, 0},
    {'>', "#... .#.. ..#. ...# ..#. .#.. #...", 0, 0},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#..", 0, 0},
    {'@', ".####. #....# #.##.# #.#.## #.###. #..... .####.", 0, 0},
    {'A', ".###. #...# #...# ##### #...# #...# #...#", 0, 0},
    {'B', "####. #...# #...# ####. #...# #...# ####.", 0, 0},
    {'C', ".###. #...# #.... #.... #.... #...# .###.", 0, 0},
    {'D', "####. #...# #...# #...# #...# #...# ####.", 0, 0},
    {'E', "##### #.... #.... ####. #.... #.... #####", 0, 0},
    {'F', "##### #.... #.... ####. #.... #.... #....", 0, 0},
    {'G', ".###. #...# #.... #.### #...# #...# .####", 0, 0},
    {'H', "#...# #...# #...# ##### #...# #...# #...#", 0, 0},
    {'I', "### .#. .#. .#. .#. .#. ###", 0, 0},
    {'J', "..### ...#. ...#. ...#. #..#. #..#. .##..", 0, 0},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#", 0, 0},
    {'L', "#.... #.... #.... #.... #.... #.... #####", 0, 0},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#", 0, 0},
    {'N', "#...# ##..# #.#.# #..## #...# #...# #...#", 0, 0},
    {'O', ".###. #...# #...# #...# #...# #...# .###.", 0, 0},
    {'P', "####. #...# #...# ####. #.... #.... #....", 0, 0},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#", 0, 0},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#", 0, 0},
    {'S', ".#### #.... #.... .###. ....# ....# ####.", 0, 0},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..", 0, 0},
    {'U', "#...# #...# #...# #...# #...# #...# .###.", 0, 0},
    {'V', "#...# #...# #...# #...# .#.#. .#.#. ..#..", 0, 0},
    {'W', "#.....# #.....# #..#..# #..#..# #.#.#.# ##...## #.....# .......", 0, 0},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#", 0, 0},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..", 0, 0},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####", 0, 0},
    {'[', "### #.. #.. #.. #.. #.. ###", 0, 0},
    {'\\', "#.... #.... .#... ..#.. ...#. ....# ....#", 0, 0},
    {']', "### ..# ..# ..# ..# ..# ###", 0, 0},
    {'^', "..#.. .#.#. #...# ..... ..... ..... .....", 0, 0},
    {'_', "..... ..... ..... ..... ..... ..... #####", 0, 0},
    {'`', "#. .# .. .. .. .. ..", 0, 0},
    {'a', ".... .... .##. ...# .### #..# .###", 0, 14},
    {'b', "#... #... ###. #..# #..# #..# ###.", 0, 0},
    {'c', ".... .... .### #... #... #... .###", 0, 0},
    {'d', "...# ...# .### #..# #..# #..# .###", 0, 0},
    {'e', ".... .... .##. #..# #### #... .###", 0, 0},
    {'f', ".## #.. ### #.. #.. #.. #..", 0, 0},
    {'g', ".... .... .### #..# #..# .### ...# ###.", 0, 0},
    {'h', "#... #... ###. #..# #..# #..# #..#", 0, 0},
    {'i', "# . # # # # #", 0, 0},
    {'j', "..# ... ..# ..# ..# ..# ..# ##.", 0, 0},
    {'k', "#... #... #..# #.#. ##.. #.#. #..#", 0, 0},
    {'l', "#. #. #. #. #. #. .#", 0, 0},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#", 0, 0},
    {'n', ".... .... ###. #..# #..# #..# #..#", 0, 0},
    {'o', ".... .... .##. #..# #..# #..# .##.", 0, 0},
    {'p', ".... .... ###. #..# #..# #..# ###. #...", 0, 0},
    {'q', ".... .... .### #..# #..# #..# .### ...#", 0, 0},
    {'r', ".... .... #.## ##.. #... #... #...", 0, 0},
    {'s', ".... .... .### #... .##. ...# ###.", 0, 0},
    {'t', ".#. .#. ### .#. .#. .#. ..#", 0, 0},
    {'u', ".... .... #..# #..# #..# #..# .###", 0, 0},
    {'v', ".... .... #..# #..# #..# .##. .##.", 0, 0},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#.", 0, 0},
    {'x', ".... .... #..# #..# .##. #..# #..#", 0, 0},
    {'y', ".... .... #..# #..# #..# .### ...# ###.", 0, 0},
    {'z', ".... .... #### ...# .##. #... ####", 0, 0},
    {'{', "..# .#. .#. #.. .#. .#. ..#", 0, 0},
    {'|', "# # # # # # # #", 4, 0},
    {'}', "#.. .#. .#. ..# .#. .#. #..", 0, 0},
    {'~', "..... ..... .#... #.#.# ...#. ..... .....", 0, 0},
    {127, "#### #..# #..# #..# #..# #..# ####", 0, 0},
    {128, "..... ..#.. .#... ##### .#... ..#.. .....", 0, 0},   // left arrow
    {129, "..... ..#.. ...#. ##### ...#. ..#.. .....", 0, 0},   // right arrow
    {130, "..#.. .###. #.#.# ..#.. ..#.. ..#.. ..#..", 0, 0},   // up arrow
    {131, "..#.. ..#.. ..#.. ..#.. #.#.# .###. ..#..", 0, 0},   // down arrow
    {132, "........ ..#..#.. .#....#. ######## .#....#. ..#..#.. ........", 18, 0},  // both ways
    {133, "..... ....# ...#. #.#.. .#... ..... .....", 0, 0},   // tick
    {134, "..... #...# .#.#. ..#.. .#.#. #...# .....", 0, 0},   // cross
    {135, "... ... ### ### ### ... ...", 0, 0},                  // bullet
    {136, ".##. #..# .##. .... .... .... ....", 0, 0},          // degree
};
// clang-format on

// Characters whose place in the image is fixed (the rest pack after them).
struct FixedPlace {
    // Only the column is fixed; the row still comes from the code's band.
    int32_t code;
    uint8_t u;
};
// Places are not checked for overlap, so each must be at or beyond the point that packing has
// reached. 'A' shows this: '@' has six columns and ends at 13, and 14 leaves one pixel free. The
// blank has no ink, so its cell may run over the image's right edge.
const FixedPlace kFixed[] = {{' ', 255}, {'!', 7}, {'0', 0}, {'@', 0}, {'A', 14},
                             {'W', 81},  {'a', 11}, {'|', 129}, {132, 66}};

// Pixel rows of grid row r (the fourth grid row is one pixel high).
int32_t RowTop(int32_t r) { return r <= 3 ? 2 * r : 2 * r - 1; }
// Must agree with RowTop, so that each row ends where the next begins: the tops are 0, 2, 4, 6, 7,
// 9, 11 and 13, and the eighth row ends at 15.
int32_t RowHeight(int32_t r) { return r == 3 ? 1 : 2; }

// Columns and rows of a drawing.
void Measure(const char* rows, int32_t* columns, int32_t* count) {
    *columns = 0;
    *count = 0;
    // Characters seen since the last blank, which is the width of the current row.
    int32_t run = 0;
    // The loop has no end condition because the terminator must pass through the body once: it
    // closes the last row just as a blank does.
    for (const char* p = rows;; ++p) {
        if (*p == ' ' || *p == '\0') {
            // An empty drawing therefore measures 0 by 0 instead of counting as one row.
            if (run > 0) {
                if (run > *columns) *columns = run;
                ++*count;
            }
            run = 0;
            if (*p == '\0') break;
        } else {
            ++run;
        }
    }
}

// Two parallel arrays indexed by code - 32: where each glyph lies and the drawing it came from.
// The constructor fills both, and nothing changes them afterwards.
struct Layout {
    DebugGlyph glyphs[kGlyphCount] = {};
    const GlyphArt* art[kGlyphCount] = {};
    Layout() {
        // Must run before the packing loop, which takes the sizes from these pointers. A code
        // without an entry keeps null.
        for (const GlyphArt& a : kArt) art[a.code - DEBUG_GLYPH_FIRST] = &a;
        int32_t pen = 0;
        for (int32_t i = 0; i < kGlyphCount; ++i) {
            // Each band starts again at the left edge.
            if (i % 16 == 0) pen = 0;
            const int32_t code = DEBUG_GLYPH_FIRST + i;
            int32_t columns = 0, rows = 0;
            if (art[i] != nullptr) Measure(art[i]->rows, &columns, &rows);
            // Two pixels a column plus one of spacing: '!' has three columns and becomes 7 wide. A
            // width in the table wins, as for code 132, whose eight columns would give 17 but
            // which is set to 18.
            const int32_t width = art[i] != nullptr && art[i]->width != 0 ? art[i]->width : 2 * columns + 1;
            // The table's height wins here too; otherwise an eight-row drawing such as ',' gets 15
            // and the rest get 13.
            const int32_t height = art[i] != nullptr && art[i]->height != 0 ? art[i]->height
                                   : rows > 7                               ? 15
                                                                            : 13;
            // A fixed place replaces the pen, and packing goes on from its right edge: 'V' ends at
            // 77, 'W' is put at 81 with width 15, and 'X' follows at 96.
            int32_t u = pen;
            bool fixed = false;
            for (const FixedPlace& f : kFixed) {
                if (f.code == code) {
                    u = f.u;
                    fixed = true;
                }
            }
            // The fields are single bytes, so a band must not pack beyond column 255 or the
            // position would wrap.
            glyphs[i] = DebugGlyph{static_cast<uint8_t>(u), kBandV[i / 16], static_cast<uint8_t>(width),
                                   static_cast<uint8_t>(height)};
            // The blank's place is outside the packed run.
            if (!(fixed && code == ' ')) pen = u + width;
        }
    }
};

const Layout& TheLayout() {
    // Built at the first call and shared by look-up and painting, so the glyph table and the
    // painted image agree.
    static const Layout layout;
    return layout;
}

}  // namespace

const DebugGlyph* DebugFont_Glyph(int32_t code) {
    // The range test must come first, since the code becomes an array index below.
    if (code < DEBUG_GLYPH_FIRST || code > DEBUG_GLYPH_LAST) return nullptr;
    // Points into the static layout, so it stays good and must not be freed. 'A' (65) is entry 33,
    // in the third band: u 14, v 32, width 11, height 13.
    return &TheLayout().glyphs[code - DEBUG_GLYPH_FIRST];
}

void DebugFont_Paint(uint8_t* rgba) {
    // Only ink is written below, so the whole buffer of 131072 bytes must be cleared first.
    std::memset(rgba, 0, static_cast<size_t>(DEBUG_FONT_WIDTH) * DEBUG_FONT_HEIGHT * 4);
    const Layout& layout = TheLayout();
    for (int32_t i = 0; i < kGlyphCount; ++i) {
        const GlyphArt* art = layout.art[i];
        if (art == nullptr) continue;
        const DebugGlyph& g = layout.glyphs[i];
        // Ink is centred when the glyph is wider than its drawing needs.
        int32_t columns = 0, rows = 0;
        Measure(art->rows, &columns, &rows);
        // With a worked-out width the spare pixel is halved to 0, so the spacing falls on the
        // right. '|' has one column in a width of 4, and (4 - 2) / 2 moves it one pixel right.
        const int32_t left = g.u + (g.width - 2 * columns) / 2;
        int32_t row = 0, column = 0;
        for (const char* p = art->rows; *p != '\0'; ++p) {
            if (*p == ' ') {
                ++row;
                column = 0;
                continue;
            }
            if (*p == '#') {
                // The bar of 'A' is grid row 3, so it fills the single pixel row 32 + 6 = 38, from
                // x = 14 to 23.
                for (int32_t dy = 0; dy < RowHeight(row); ++dy) {
                    for (int32_t dx = 0; dx < 2; ++dx) {
                        const int32_t x = left + 2 * column + dx;
                        const int32_t y = g.v + RowTop(row) + dy;
                        // Clips pixel by pixel, so a drawing placed over an edge cannot write
                        // outside the buffer.
                        if (x < 0 || x >= DEBUG_FONT_WIDTH || y < 0 || y >= DEBUG_FONT_HEIGHT) continue;
                        uint8_t* px = rgba + (static_cast<size_t>(y) * DEBUG_FONT_WIDTH + x) * 4;
                        px[0] = px[1] = px[2] = px[3] = 255;
                    }
                }
            }
            // Reached for '.' as well as '#', so clear cells keep the columns aligned.
            ++column;
        }
    }
}
