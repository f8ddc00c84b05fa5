// Rendering letters with FreeType.
#include "tools/content/glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace content {

// Turns single characters of a font file into white pictures with their placement metrics; the
// FreeType library and face opened at construction serve each later Glyph call, and a null face
// marks a failed opening.
struct CGlyphRenderer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face goes first, since closing the library also frees its faces.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

CGlyphRenderer::CGlyphRenderer(const std::string& fontFile) : m_impl(new Impl) {
    if (FT_Init_FreeType(&m_impl->library) != 0) {
        m_impl->library = nullptr;
        return;
    }
    if (FT_New_Face(m_impl->library, fontFile.c_str(), 0, &m_impl->face) != 0) m_impl->face = nullptr;
}

CGlyphRenderer::~CGlyphRenderer() = default;

bool CGlyphRenderer::Ok() const { return m_impl->face != nullptr; }

Picture CGlyphRenderer::Glyph(uint32_t codepoint, int32_t pixelSize, Metrics* metrics) {
    *metrics = Metrics{};
    if (!Ok()) return Picture();
    FT_Face face = m_impl->face;
    // Width 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return Picture();
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Picture p(int32_t(bitmap.width), int32_t(bitmap.rows));
    for (uint32_t y = 0; y < bitmap.rows; ++y) {
        // Rows are pitch bytes apart, one bit a pixel, highest bit first: x = 10 tests 0x20 in
        // byte 1.
        const uint8_t* row = bitmap.buffer + int64_t(y) * bitmap.pitch;
        for (uint32_t x = 0; x < bitmap.width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8))) p.Set(int32_t(x), int32_t(y), 0xFFFFFFFF);
    }
    metrics->width = p.width;
    metrics->height = p.height;
    // FreeType counts in 64ths of a pixel: 640 becomes 10.
    metrics->advance = int32_t(face->glyph->advance.x >> 6);
    metrics->left = face->glyph->bitmap_left;
    // Rows from the ascender line down to the bitmap's top: ascender 12 and bitmap_top 9 give 3;
    // negative when the glyph reaches higher.
    metrics->top = int32_t(face->size->metrics.ascender >> 6) - face->glyph->bitmap_top;
    return p;
}

}  // namespace content
