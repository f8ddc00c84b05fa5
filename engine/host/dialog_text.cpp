// Text of the dialog forms: FreeType glyphs of the system's DejaVu Sans
// blended into RGBA pixels (no text when the font cannot be opened).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/host/dialog_form.h"

namespace {

// Measures and paints text for the dialog forms. Both drawing functions share one font face,
// opened on first use from the first of these paths that works, and both step through the text
// with NextCodePoint. CDialogForm breaks its prompt lines by DialogDraw_TextWidth and paints them
// with DialogDraw_Text.
constexpr const char* kFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/TTF/DejaVuSans.ttf"};

struct DialogFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Any failure leaves face null, which is the one thing the drawing functions test.
    DialogFont() {
        if (FT_Init_FreeType(&library) != 0) return;
        for (const char* path : kFontPaths) {
            if (FT_New_Face(library, path, 0, &face) == 0) break;
            face = nullptr;
        }
        if (face != nullptr) FT_Set_Pixel_Sizes(face, 0, 13);
    }
    ~DialogFont() {
        // The face belongs to the library, so it is released first.
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

DialogFont& Font() {
    static DialogFont font;
    return font;
}

// Reads one character and moves *i by at least one byte, which guarantees that the callers' loops
// end. A byte that cannot lead a sequence is returned as its own value, and a sequence cut off by
// the end of the string stops there.
char32_t NextCodePoint(const std::string& s, size_t* i) {
    const unsigned char b = static_cast<unsigned char>(s[(*i)++]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    for (int k = 0; k < extra && *i < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[(*i)++]) & 0x3F);
    return c;
}

}  // namespace

int32_t DialogDraw_Text(std::vector<uint8_t>* rgba, int32_t width, int32_t height, int32_t x, int32_t y,
                        const std::string& text, uint32_t colour, const DialogRect& clip) {
    FT_Face face = Font().face;
    if (face == nullptr) return 0;
    const int32_t baseline = y + 11;
    int32_t pen = x;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, &i);
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        // The face has a single glyph slot that the next load overwrites, so the bitmap is used up
        // before moving on.
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bitmap = g->bitmap;
        for (uint32_t row = 0; row < bitmap.rows; ++row) {
            for (uint32_t col = 0; col < bitmap.width; ++col) {
                const int32_t px = pen + g->bitmap_left + int32_t(col);
                const int32_t py = baseline - g->bitmap_top + int32_t(row);
                // Clipped pixels are skipped one by one while the pen still advances, so the
                // returned width covers hidden text too.
                if (px < 0 || py < 0 || px >= width || py >= height || !clip.Contains(px, py)) continue;
                const uint32_t a = bitmap.buffer[row * static_cast<uint32_t>(bitmap.pitch) + col];
                uint8_t* p = rgba->data() + (size_t(py) * width + px) * 4;
                for (int k = 0; k < 3; ++k) {
                    const uint32_t ink = (colour >> (8 * k)) & 0xFF;
                    // Blends by glyph coverage: ink 32 on white 255 with coverage 128 gives (32 *
                    // 128 + 255 * 127) / 255 = 143. The alpha byte is left as it was.
                    p[k] = static_cast<uint8_t>((ink * a + p[k] * (255 - a)) / 255);
                }
            }
        }
        // FreeType gives advances in 1/64 pixel, so 512 means 8 pixels.
        pen += static_cast<int32_t>(g->advance.x >> 6);
    }
    return pen - x;
}

int32_t DialogDraw_TextWidth(const std::string& text) {
    FT_Face face = Font().face;
    int32_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, &i);
        if (face == nullptr) {
            width += 7;  // no font: a fixed advance, so layout still works
        } else if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) {
            width += static_cast<int32_t>(face->glyph->advance.x >> 6);
        }
    }
    return width;
}
