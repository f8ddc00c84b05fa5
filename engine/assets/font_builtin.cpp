// The two default fonts of text drawing, rendered at creation from the
// packaged DejaVu Sans Mono into a texture of monospaced cells.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/assets/font.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/texture.h"

namespace {

constexpr const char* kRegularFace = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
constexpr int kColumns = 16;

// The callers at the end fill this by position, so the order of the fields matters.
struct DefaultFontDesc {
    const char* name;
    float size;
    bool bold;
    int32_t first, last;
    int32_t charset, antiAlias;
    const char* file;
};

// Renders the characters into cells of advance x line height (one clear
// texel around each) and builds the glyph table; without the face file the
// glyphs only advance.
CFontQX* Build(const DefaultFontDesc& desc) {
    // The caller receives this object and owns it.
    auto* font = new CFontQX();
    font->name = desc.name;
    font->size = desc.size;
    font->bold = desc.bold;
    font->first = desc.first;
    font->last = desc.last;
    font->charset = desc.charset;
    font->antiAlias = desc.antiAlias;
    const int32_t count = desc.last - desc.first + 1;

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::error_code ec;
    // Each step runs only if the one before succeeded, and the error_code form keeps a file-system
    // error from throwing. The size is converted from points to pixels at 96 per inch and cut to a
    // whole number: 11 points give 14 pixels.
    const bool haveFace = std::filesystem::is_regular_file(desc.file, ec) && FT_Init_FreeType(&library) == 0 &&
                          FT_New_Face(library, desc.file, 0, &face) == 0 &&
                          FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(desc.size * 96.0f / 72.0f)) == 0;
    // Estimates used without a face: size 11 gives an advance of 7, a line height of 15 and an
    // ascender of 12.
    int32_t advance = static_cast<int32_t>(desc.size * 0.6f) + 1, lineHeight = static_cast<int32_t>(desc.size * 1.3f) + 1;
    int32_t ascender = lineHeight * 4 / 5;
    if (haveFace) {
        // FreeType gives these metrics in 64ths of a pixel; adding 63 before the shift rounds up,
        // so 544 (8.5 pixels) becomes 9.
        advance = static_cast<int32_t>((face->size->metrics.max_advance + 63) >> 6);
        lineHeight = static_cast<int32_t>((face->size->metrics.height + 63) >> 6);
        ascender = static_cast<int32_t>((face->size->metrics.ascender + 63) >> 6);
    }
    const int32_t cellWidth = advance + 2, cellHeight = lineHeight + 2;
    // Rounds up so that a part-filled row has room: 105 characters need 7 rows.
    const int32_t rows = (count + kColumns - 1) / kColumns;
    const int32_t width = cellWidth * kColumns, height = cellHeight * rows;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    // Every texel is white and only alpha varies, so filtering at a glyph's edge blends in no dark
    // colour.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;

    std::vector<FontGlyph> records;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t c = desc.first + i;
        FontGlyph g{};
        g.ch = static_cast<uint16_t>(c);
        g.x = static_cast<int16_t>((i % kColumns) * cellWidth + 1);
        g.y = static_cast<int16_t>((i / kColumns) * cellHeight + 1);
        g.w = static_cast<int16_t>(haveFace ? advance : 0);
        g.h = static_cast<int16_t>(haveFace ? lineHeight : 0);
        g.shift = static_cast<int16_t>(advance);
        // Stored before the character is loaded, so one that fails to render still advances the
        // pen.
        records.push_back(g);
        if (!haveFace || FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) continue;
        // bitmap_top counts upwards from the baseline while y runs down from the cell's top: with
        // an ascender of 12 and a bitmap_top of 9, ink starts at row 3.
        const int32_t left = face->glyph->bitmap_left, top = ascender - face->glyph->bitmap_top;
        for (int32_t r = 0; r < static_cast<int32_t>(bitmap.rows); ++r) {
            const int32_t y = top + r;
            // Ink outside the line height is cut off, as is ink outside the advance below, so no
            // glyph spills into a neighbour's cell.
            if (y < 0 || y >= lineHeight || bitmap.pitch < 0) continue;
            for (int32_t col = 0; col < static_cast<int32_t>(bitmap.width); ++col) {
                const int32_t x = left + col;
                if (x < 0 || x >= advance) continue;
                // The + 3 selects the alpha byte, which takes the glyph's coverage.
                const size_t at = (static_cast<size_t>(g.y + y) * width + (g.x + x)) * 4 + 3;
                pixels[at] = bitmap.buffer[static_cast<size_t>(r) * bitmap.pitch + col];
            }
        }
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);

    font->SetGlyphs(records);
    font->lineHeight = lineHeight;
    font->ascender = ascender;
    font->textureId = GR_Texture_Create(width, height, pixels.data(), pixels.size(), 6);
    // If the texture is not found, the font keeps its glyphs but has no page entry.
    if (const TextureEntry* entry = GR_Texture_Find(font->textureId)) {
        font->ownedTexture = entry->texture;
        auto* page = new TPageEntry();
        page->x = page->y = page->xOffset = page->yOffset = 0;
        // The page covers the whole texture with zero offsets, so glyph positions are also texture
        // positions.
        page->w = page->cropWidth = page->originalWidth = static_cast<int16_t>(width);
        page->h = page->cropHeight = page->originalHeight = static_cast<int16_t>(height);
        page->texture = static_cast<int16_t>(font->textureId);
        TPageEntry_Register(page);
        // The same entry is stored twice: here as the font's own, below as the one in use.
        font->ownedPageEntry = page;
        font->pageEntry = page;
    }
    font->valid = true;
    return font;
}

}  // namespace

// The name is only stored in the record; the glyphs come from the file given last. Codes 32 to 127
// make 96 cells in six rows.
CFontQX* Font_CreateBuiltin() {
    return Build({"Roboto Mono", 11.0f, true, 32, 127, 1, 2, kBoldFace});
}

CFontQX* Font_CreateDebugFont() {
    return Build({"debug", 10.0f, false, 32, 136, 0, 3, kRegularFace});
}
