// Letters rendered with FreeType from a font file (the DejaVu face): glyphs
// with their metrics for the fonts. Pixels are white, fully opaque or clear.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Renders letters from a font file with FreeType.
class CGlyphRenderer {
public:
    // False from Ok() when the library or the face cannot be opened.
    explicit CGlyphRenderer(const std::string& fontFile);
    ~CGlyphRenderer();
    CGlyphRenderer(const CGlyphRenderer&) = delete;
    CGlyphRenderer& operator=(const CGlyphRenderer&) = delete;
    bool Ok() const;

    struct Metrics {
        int32_t width = 0, height = 0, advance = 0, left = 0, top = 0;
    };
    // The character at `pixelSize`, its bitmap and metrics (advance and
    // offsets in pixels, top counted down from the line's top).
    Picture Glyph(uint32_t codepoint, int32_t pixelSize, Metrics* metrics);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace content
