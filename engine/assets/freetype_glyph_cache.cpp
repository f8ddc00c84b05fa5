// The glyph cache of a FreeType font (equal slots in one texture, reused least
// recently used first) and the switch to signed-distance-field drawing.
#include <algorithm>
#include <cstring>


#include "engine/assets/font.h"
#include "engine/assets/freetype_internal.h"
#include "engine/core/console.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"

namespace {

// Turns one pixel of a rendered row into 0..255 alpha. Packed modes keep the leftmost pixel in the
// highest bits: column 10 of a mono row is byte 1, mask 0x20, and column 5 of a 2-bit row is byte
// 1, shifted right by 4. Modes not listed give 0.
uint8_t PixelAlpha(const FT_Bitmap& bitmap, const uint8_t* row, uint32_t column) {
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            return (row[column >> 3] & (0x80 >> (column & 7))) != 0 ? 255 : 0;
        case FT_PIXEL_MODE_GRAY2: {
            const uint32_t level = (row[column >> 2] >> (6 - 2 * (column & 3))) & 3;
            // Stretches the level to the full range, so 3 becomes 255 and 2 becomes 170.
            return static_cast<uint8_t>(level * 255 / 3);
        }
        case FT_PIXEL_MODE_GRAY4: {
            const uint32_t level = (row[column >> 1] >> (4 - 4 * (column & 1))) & 15;
            return static_cast<uint8_t>(level * 255 / 15);
        }
        case FT_PIXEL_MODE_GRAY:
        case FT_PIXEL_MODE_LCD:
        case FT_PIXEL_MODE_LCD_V:
            return row[column];
        default:
            return 0;
    }
}

// The modes PixelAlpha can read. CopyBitmap leaves the cleared slot untouched for the rest.
bool KnownPixelMode(unsigned char mode) {
    return mode == FT_PIXEL_MODE_MONO || mode == FT_PIXEL_MODE_GRAY2 || mode == FT_PIXEL_MODE_GRAY4 ||
           mode == FT_PIXEL_MODE_GRAY || mode == FT_PIXEL_MODE_LCD || mode == FT_PIXEL_MODE_LCD_V;
}

}  // namespace

// Unlinks the slot from its neighbours, then puts it in front. The tail must be moved back while
// slot->prev still names the old neighbour, so that step comes before prev is reset.
void GlyphCache::MoveToHead(GlyphCacheSlot* slot) {
    if (slot == head) return;
    if (slot->prev != nullptr) slot->prev->next = slot->next;
    if (slot->next != nullptr) slot->next->prev = slot->prev;
    if (tail == slot) tail = slot->prev;
    slot->prev = nullptr;
    slot->next = head;
    if (head != nullptr) head->prev = slot;
    head = slot;
    if (tail == nullptr) tail = slot;
}

// Cuts both links to the glyph held here: the glyph's position goes back to -1 and the font's slot
// entry to null. The slot itself stays in the list, ready for another glyph.
void GlyphCache::ReleaseSlot(GlyphCacheSlot* slot) {
    if (slot->glyph == nullptr) return;
    slot->glyph->x = slot->glyph->y = -1;
    if (slot->glyphIndex >= 0 && static_cast<size_t>(slot->glyphIndex) < font->slots.size()) {
        font->slots[static_cast<size_t>(slot->glyphIndex)] = nullptr;
    }
    slot->glyph = nullptr;
    slot->glyphIndex = -1;
}

// Fills a rectangle, cut to the texture, with white at zero alpha. Keeping the colour white means
// that filtering across a glyph's edge blends alpha only and does not darken the edge.
void GlyphCache::ClearArea(int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    const int32_t right = std::min(x + width, textureWidth), bottom = std::min(y + height, textureHeight);
    if (texture == nullptr || right <= left || bottom <= top) return;
    for (int32_t row = top; row < bottom; ++row) {
        uint8_t* p = &texture->cpuPixels[(static_cast<size_t>(row) * textureWidth + left) * 4];
        for (int32_t col = left; col < right; ++col, p += 4) p[0] = p[1] = p[2] = 255, p[3] = 0;
    }
}

// Copies a rendered glyph into its slot, `top` rows down, cut to both the slot and the texture.
// Colour is constant white; the glyph's shape is in the alpha.
void GlyphCache::CopyBitmap(const FT_Bitmap& bitmap, int32_t x, int32_t y, int32_t top) {
    if (texture == nullptr || bitmap.buffer == nullptr || !KnownPixelMode(bitmap.pixel_mode)) return;
    const int32_t rows = std::min<int32_t>(static_cast<int32_t>(bitmap.rows), slotHeight - top);
    const int32_t columns = std::min<int32_t>(static_cast<int32_t>(bitmap.width), slotWidth);
    const int32_t pitch = bitmap.pitch;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t ty = y + top + r;
        if (ty < 0 || ty >= textureHeight) continue;
        // A negative pitch means that the rows lie bottom first in memory. With 3 rows and a pitch
        // of -4, the top row starts at byte 8.
        const uint8_t* src = pitch >= 0 ? bitmap.buffer + static_cast<size_t>(r) * pitch
                                        : bitmap.buffer + static_cast<size_t>(bitmap.rows - 1 - r) * -pitch;
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t tx = x + c;
            if (tx < 0 || tx >= textureWidth) continue;
            uint8_t* p = &texture->cpuPixels[(static_cast<size_t>(ty) * textureWidth + tx) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = PixelAlpha(bitmap, src, static_cast<uint32_t>(c));
        }
    }
}

// Drops every slot and lays out new ones for the current slot size. Quads already queued use the
// old positions, so they are drawn first. Every glyph loses its place and has to be added again
// before its next use.
void GlyphCache::Rebuild() {
    VertexBuilder_Flush();
    for (auto& slot : slots) ReleaseSlot(slot.get());
    slots.clear();
    head = tail = nullptr;
    // With no slot size yet the list stays empty, and AddGlyph then returns null.
    if (slotWidth <= 0 || slotHeight <= 0) return;
    const int32_t cellWidth = slotWidth + 2 * borderX, cellHeight = slotHeight + 2 * borderY;
    // A font never needs more slots than it has glyphs.
    const int64_t fit = static_cast<int64_t>(textureHeight / cellHeight) * (textureWidth / cellWidth);
    // At least one slot is made, even when not one whole cell fits. A 256 x 256 texture with 20 x
    // 20 slots and borders of 2 has cells of 24, so 10 x 10 = 100 slots fit.
    const int64_t count = std::clamp<int64_t>(fit, 1, std::max<int64_t>(static_cast<int64_t>(font->glyphs.size()), 1));
    int32_t x = borderX, y = borderY;
    GlyphCacheSlot* previous = nullptr;
    for (int64_t i = 0; i < count; ++i) {
        auto slot = std::make_unique<GlyphCacheSlot>();
        slot->x = x;
        slot->y = y;
        slot->prev = previous;
        if (previous != nullptr) previous->next = slot.get();
        else head = slot.get();
        previous = slot.get();
        slots.push_back(std::move(slot));
        x += cellWidth;
        // Starts a new row when a slot at x would pass the right edge. In the 256 wide example the
        // tenth slot is at 218; the next would be at 242, beyond 236, so it wraps.
        if (textureWidth - slotWidth < x) {
            x = borderX;
            y += cellHeight;
        }
    }
    tail = previous;
}

// Rasterises a glyph, takes the least recently used slot for it, and writes the image to the CPU
// pixels and then to the GPU. Null means the cache has no slots. A glyph that fails to render
// still gets a slot, left blank, and keeps its old metrics. The slot's lastUsed is not set here.
GlyphCacheSlot* GlyphCache::AddGlyph(FontGlyph* glyph, uint64_t frame, bool antiAlias) {
    const FT_UInt index = FT_Get_Char_Index(face, glyph->ch);
    bool rendered = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 &&
                    FT_Render_Glyph(face->glyph, antiAlias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0;
    // The glyph slot already holds a bitmap at this point, so FreeType makes the distance field
    // from that bitmap with its "bsdf" module, the one whose spread Font_BeginSDF sets.
    if (rendered && sdf) FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF);
    const FT_GlyphSlot ft = face->glyph;
    const long ascender = face->size->metrics.ascender;
    // Blank rows between the font's ascender and the top of this glyph, so that all glyphs share
    // one baseline. An ascender of 1280 and a bearing of 900 in 26.6 units leave 380, which rounds
    // up to 6 rows. Glyphs taller than the ascender start at row 0.
    const int32_t top = rendered ? std::max(0, FreeType_Ceil(ascender - ft->metrics.horiBearingY)) : 0;
    if (rendered) {
        const int32_t neededWidth = static_cast<int32_t>(ft->bitmap.width);
        const int32_t neededHeight = top + static_cast<int32_t>(ft->bitmap.rows);
        // Slots grow to the largest glyph met so far and do not shrink. This must come before a
        // slot is picked, because Rebuild deletes all the old ones.
        if (neededWidth > slotWidth || neededHeight > slotHeight) {
            slotWidth = std::max(slotWidth, neededWidth);
            slotHeight = std::max(slotHeight, neededHeight);
            Rebuild();
        }
    }
    GlyphCacheSlot* slot = tail;
    if (slot == nullptr) return nullptr;
    MoveToHead(slot);
    if (slot->glyph != nullptr) {
        // The slot was used in this same frame, so queued quads may still need its pixels; draw
        // them before they are overwritten.
        if (slot->lastUsed == frame) VertexBuilder_Flush();
        ReleaseSlot(slot);
    }
    slot->glyph = glyph;
    slot->glyphIndex = font->GlyphIndex(glyph);
    glyph->x = static_cast<int16_t>(slot->x);
    glyph->y = static_cast<int16_t>(slot->y);
    const int32_t areaX = slot->x - borderX, areaY = slot->y - borderY;
    const int32_t areaWidth = slotWidth + 2 * borderX, areaHeight = slotHeight + 2 * borderY;
    // Clears the border as well as the slot, since the previous glyph may have been larger than
    // the new one.
    ClearArea(areaX, areaY, areaWidth, areaHeight);
    if (rendered) {
        glyph->w = static_cast<int16_t>(ft->bitmap.width);
        glyph->shift = static_cast<int16_t>(FreeType_Ceil(ft->metrics.horiAdvance));
        glyph->offset = static_cast<int16_t>(FreeType_Ceil(ft->metrics.horiBearingX));
        // The height counts the blank rows above the image, because the glyph's y is the top of
        // the slot.
        glyph->h = static_cast<int16_t>(top + static_cast<int32_t>(ft->bitmap.rows));
        CopyBitmap(ft->bitmap, slot->x, slot->y, top);
    }
    GR_Gpu_UpdateRegion(texture, areaX, areaY, areaWidth, areaHeight);
    return slot;
}

// Sets the library's spread if this font needs another one, then switches to the distance-field
// shader. The spread belongs to the whole library, so it is brought up to date even when the
// shader switch below is skipped.
void Font_BeginSDF(CFontQX* font) {
    FreeTypeState& s = Assets_State().freeType;
    if (font != nullptr && font->IsFreeType() && font->sdfSpread != s.currentSpread && s.library != nullptr) {
        FT_Int spread = font->sdfSpread;
        if (FT_Property_Set(s.library, "bsdf", "spread", &spread) != 0) {
            DebugConsole->Output("Could not set spread value of %d for SDF rendering of font %s\n", font->sdfSpread,
                                 font->name.empty() ? "unknown" : font->name.c_str());
        } else {
            s.currentSpread = font->sdfSpread;
        }
    }
    // A shader that is already bound or pending takes precedence over the built-in one.
    if (Shader_Bound() != nullptr || Shader_Pending() != nullptr) return;
    // A second call before Font_EndSDF stops here; otherwise it would save the changed filters
    // over the original ones.
    if (s.sdfShader == nullptr || s.sdfMode) return;
    Shader_SetPending(s.sdfShader);
    Shader_Apply();
    s.savedStage = std::max(Shader_BaseTextureStage(), 0);
    RenderStateManager& states = GR_RenderStates();
    s.savedMagFilter = states.GetSamplerState(s.savedStage, SS_MAGFILTER);
    s.savedMinFilter = states.GetSamplerState(s.savedStage, SS_MINFILTER);
    states.SetSamplerState(s.savedStage, SS_MAGFILTER, 1);
    states.SetSamplerState(s.savedStage, SS_MINFILTER, 1);
    s.sdfMode = true;
}

// Undoes only what Font_BeginSDF did: without sdfMode set, neither the shader nor the filters are
// touched. The filters go back to the stage saved at the start.
void Font_EndSDF() {
    FreeTypeState& s = Assets_State().freeType;
    if (!s.sdfMode) return;
    Shader_SetPending(nullptr);
    Shader_Apply();
    RenderStateManager& states = GR_RenderStates();
    states.SetSamplerState(s.savedStage, SS_MAGFILTER, s.savedMagFilter);
    states.SetSamplerState(s.savedStage, SS_MINFILTER, s.savedMinFilter);
    s.sdfMode = false;
}

// A null result, when the shader is absent, makes Font_BeginSDF leave the current drawing state
// alone.
void Font_FindSDFShader() {
    const int32_t index = Shader_FindByName("__zm_sdf_shader");
    Assets_State().freeType.sdfShader = index >= 0 ? Shader_GetByIndex(index) : nullptr;
}

CShader* Font_SDFShader() { return Assets_State().freeType.sdfShader; }
