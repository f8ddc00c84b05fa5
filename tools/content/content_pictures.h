// The pictures of the generated data file: every placeholder frame of the
// sprites and the glyphs of the fonts, packed onto texture pages, with the
// sprite and font records that use them. Sprite slots without a row share
// one empty 1x1 frame.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tools/content/manifest.h"
#include "tools/content/glyph_renderer.h"
#include "tools/content/placeholder_art.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/sprite_chunk.h"

namespace content {

struct ContentPictures {
    std::vector<datafile::TexturePageEntry> entries;  // page entries, in file order
    std::vector<datafile::TextureEntry> pages;
    // Sprites by index; their frames are still to be set from spriteFrames.
    std::vector<datafile::SpriteRecord> sprites;
    std::vector<std::vector<size_t>> spriteFrames;  // the page entry of each frame
    // Fonts by index (empty slots nullopt); each present font's page entry.
    std::vector<std::optional<datafile::FontEntry>> fonts;
    std::vector<std::optional<size_t>> fontEntries;
};

ContentPictures ContentPictures_Build(const Manifest& manifest, CGlyphRenderer* glyphs);

// Side of a texture page.
constexpr int32_t kPageSize = 2048;

}  // namespace content
