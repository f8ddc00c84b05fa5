// The FreeType font files' shared pieces: the glyph cache record of a
// FreeType font (the library and its settings are in assets_state.h).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/freetype_font.h"

struct GpuTexture;

class GlyphCache {
public:
    CFontQX* font = nullptr;
    FT_Face face = nullptr;
    GlyphCacheSlot* head = nullptr;  // most recently used
    GlyphCacheSlot* tail = nullptr;  // least recently used
    std::vector<std::unique_ptr<GlyphCacheSlot>> slots;
    int32_t textureId = -1;
    GpuTexture* texture = nullptr;
    int32_t slotWidth = -1, slotHeight = -1;
    int32_t textureWidth = 0, textureHeight = 0;
    int32_t borderX = 2, borderY = 2;
    bool sdf = false;
    int32_t spread = 8;

    GlyphCacheSlot* AddGlyph(FontGlyph* glyph, uint64_t frame, bool antiAlias);
    void Rebuild();

private:
    void MoveToHead(GlyphCacheSlot* slot);
    void ReleaseSlot(GlyphCacheSlot* slot);
    void ClearArea(int32_t x, int32_t y, int32_t width, int32_t height);
    void CopyBitmap(const FT_Bitmap& bitmap, int32_t x, int32_t y, int32_t top);
};

// ceil(v / 64) of a 26.6 value, with sign.
inline int32_t FreeType_Ceil(long v) { return static_cast<int32_t>((v + 63) >> 6); }
