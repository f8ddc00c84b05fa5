// Drawing of tilemaps and single tiles: the batched path for tile sets on a
// whole texture or an untrimmed texture-page entry (culled to the visible
// cells, quads reserved in chunks), and the per-tile path for trimmed entries.
#include "engine/draw/tilemap_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/assets/texture_page.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/quad_draw.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/tilemap.h"

namespace {

// How the tile-set image maps to texture coordinates.
struct TileTexture {
    // Decides which fields below are filled in. When false, texture and the coordinate fields are
    // set; when true, entry is set and the drawing goes through DrawTileGeneral.
    bool perTile = false;             // trimmed page entry: one general draw per tile
    GpuTexture* texture = nullptr;    // fast path
    float ub = 0, vb = 0;             // first tile's top-left
    float tu1 = 0, tv1 = 0;           // one tile's size
    // Distance from one tile's image to the next: the tile plus a border on both sides of it.
    float su = 0, sv = 0;             // stride between tiles
    TPageEntry* entry = nullptr;      // per-tile path
    // Converts tile-set pixels to the page's stored pixels. DrawTileGeneral multiplies source
    // rectangles by it and divides the drawing scale by it, so the tile keeps its native size.
    float sx = 1, sy = 1;             // entry scale (stored size / bounding size)
};

bool ReadyView(int32_t id, TextureDrawView* view) {
    return GR_Texture_PreparedView(id, view) && view->texture != nullptr;
}

// False when there is nothing to draw with: no texture, a texture or page
// that is not ready, or sizes that give no coordinates.
bool ResolveTexture(const TileSetInfo& ts, TileTexture* out) {
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    const float bx = static_cast<float>(ts.borderX), by = static_cast<float>(ts.borderY);
    const float tw = static_cast<float>(ts.tileWidth), th = static_cast<float>(ts.tileHeight);
    TextureValueKind kind = Texture_ResolveValue(ts.texture, &id, &entry);
    // Zero and negative values stay None and draw nothing, and the upper bound keeps the cast to
    // int32_t exact.
    if (kind == TextureValueKind::None && ts.texture > 0 && ts.texture <= INT32_MAX) {
        // Not a page entry the engine knows: an id, which the table may or may not hold.
        kind = TextureValueKind::TextureId;
        id = static_cast<int32_t>(ts.texture);
    }
    switch (kind) {
        case TextureValueKind::TextureId: {
            TextureDrawView view;
            if (!ReadyView(id, &view) || ts.imageWidth <= 0 || ts.imageHeight <= 0) return false;
            const float w = static_cast<float>(ts.imageWidth), h = static_cast<float>(ts.imageHeight);
            out->texture = view.texture;
            out->ub = bx / w;
            out->vb = by / h;
            out->tu1 = tw / w;
            out->tv1 = th / h;
            // With a 2 pixel border, 16 pixel tiles and an 80 pixel wide image, ub is 0.025, tu1
            // is 0.2 and su is 0.25. Column 1 then starts at 0.275, which is pixel 22: one 20
            // pixel cell and the next left border.
            out->su = 2.0f * out->ub + out->tu1;
            out->sv = 2.0f * out->vb + out->tv1;
            return true;
        }
        case TextureValueKind::PageEntry: {
            TextureDrawView view;
            if (!ReadyView(TPageEntry_TextureId(entry), &view)) return false;
            const int16_t boundW = entry->originalWidth, boundH = entry->originalHeight;
            // Must come before the scale is computed, because both sizes are divisors there.
            if (boundW <= 0 || boundH <= 0) return false;
            out->sx = static_cast<float>(entry->w) / boundW;
            out->sy = static_cast<float>(entry->h) / boundH;
            // An entry counts as trimmed when its stored image does not cover the whole bounding
            // box. The tiles are then no longer a regular grid starting at the entry's corner, so
            // the batched coordinate formula cannot be used.
            const bool trimmed = entry->xOffset != 0 || entry->yOffset != 0 || entry->cropWidth != boundW ||
                                 entry->cropHeight != boundH;
            if (trimmed) {
                out->perTile = true;
                out->entry = const_cast<TPageEntry*>(entry);
                return true;
            }
            const float tu = view.texelWidth, tv = view.texelHeight;
            const float borderU = bx * tu * out->sx, borderV = by * tv * out->sy;
            out->texture = view.texture;
            // The page position is added to the first tile's origin and is not part of the stride.
            // For an entry at x 100 with scale 1, border 2 and tile width 16, column 1 starts at
            // texel 100 + 2 + 20 = 122.
            out->ub = entry->x * tu + borderU;
            out->vb = entry->y * tv + borderV;
            out->tu1 = tw * tu * out->sx;
            out->tv1 = th * tv * out->sy;
            out->su = 2.0f * borderU + out->tu1;
            out->sv = 2.0f * borderV + out->tv1;
            return true;
        }
        case TextureValueKind::None: break;
    }
    return false;
}

// The animation frame in [0, frames): a remainder with the sign of the
// divisor, so a negative frame counts back from the tile's last frame.
int32_t WrapFrame(int64_t frame, int32_t frames) {
    if (frames <= 0) return 0;
    int64_t f = frame % frames;
    // The C++ remainder takes the sign of the dividend: frame -1 of 4 gives -1, and adding 4 gives
    // 3, the last frame.
    if (f < 0) f += frames;
    return static_cast<int32_t>(f);
}

// The tile image shown for a tile index at a frame, or 0 (draw nothing). An
// index outside the tile set, or an entry outside the table, shows nothing.
int32_t AnimatedTile(const TileSetInfo& ts, uint32_t index, int32_t frame) {
    if (index == 0 || ts.animation == nullptr || ts.framesPerTile <= 0) return 0;
    // A negative tile count is raised to 0 first; cast directly to unsigned it would become huge
    // and let every index through.
    if (index >= static_cast<uint32_t>(std::max(ts.tileCount, 0))) return 0;
    // The table holds framesPerTile consecutive entries for each tile index. With 4 frames, index
    // 5 at frame 2 reads entry 22. The 64-bit product cannot overflow for 32-bit counts.
    const int64_t entry = static_cast<int64_t>(index) * ts.framesPerTile + frame;
    if (entry < 0 || entry >= static_cast<int64_t>(ts.tileCount) * ts.framesPerTile) return 0;
    int32_t tile;
    // Copying the four bytes avoids relying on the alignment or the declared type of the table
    // pointer.
    std::memcpy(&tile, static_cast<const uint8_t*>(ts.animation) + entry * 4, 4);
    return tile;
}

// Six vertices of one tile quad with the word's transform bits.
void WriteTileQuad(VertexTextured* v, const TileTexture& tex, uint32_t tile, int32_t columns, uint32_t word, float x0,
                   float y0, float tw, float th, float z, uint32_t colour) {
    // Splits the tile number into its place in the tile-set image; with 8 columns, tile 19 is
    // column 3, row 2. Both drawers reject columns of 0 or less before getting here, so the
    // division is defined.
    const uint32_t col = tile % static_cast<uint32_t>(columns), row = tile / static_cast<uint32_t>(columns);
    const float uL = static_cast<float>(col) * tex.su + tex.ub, vT = static_cast<float>(row) * tex.sv + tex.vb;
    float a = uL, b = uL + tex.tu1, c = vT, d = vT + tex.tv1;
    // Mirror and flip swap the coordinates before the rotation below picks its corners, so a
    // rotated tile turns its already mirrored or flipped image.
    if (word & TILE_MIRROR) std::swap(a, b);
    if (word & TILE_FLIP) std::swap(c, d);
    struct UV {
        float u, v;
    } tl{a, c}, tr{b, c}, bl{a, d}, br{b, d};
    // A quarter turn clockwise: the image's bottom-left goes to the top-left corner and its
    // top-left to the top-right. Only the texture coordinates move; the quad keeps its place and
    // size.
    if (word & TILE_ROTATE) {
        tl = {a, d};
        tr = {a, c};
        bl = {b, d};
        br = {b, c};
    }
    const float x1 = x0 + tw, y1 = y0 + th;
    auto put = [&](VertexTextured& out, float x, float y, UV uv) { out = {uv.u, uv.v, colour, x, y, z}; };
    // Two triangles that share the diagonal from the top-right to the bottom-left corner, both
    // wound the same way.
    put(v[0], x0, y0, tl);
    put(v[1], x1, y0, tr);
    put(v[2], x0, y1, bl);
    put(v[3], x0, y1, bl);
    put(v[4], x1, y0, tr);
    put(v[5], x1, y1, br);
}

// One tile through the general textured-quad draw (trimmed page entries).
void DrawTileGeneral(const TileSetInfo& ts, const TileTexture& tex, uint32_t tile, uint32_t word, float x, float y,
                     uint32_t colour, float alpha) {
    const uint32_t col = tile % static_cast<uint32_t>(ts.columns), row = tile / static_cast<uint32_t>(ts.columns);
    const float tw = static_cast<float>(ts.tileWidth), th = static_cast<float>(ts.tileHeight);
    const float bx = static_cast<float>(ts.borderX), by = static_cast<float>(ts.borderY);
    const float xs = (word & TILE_MIRROR) ? -1.0f : 1.0f, ys = (word & TILE_FLIP) ? -1.0f : 1.0f;
    const float hw = tw / 2, hh = th / 2;
    const bool rotate = (word & TILE_ROTATE) != 0;
    // Mirroring, flipping and turning all happen around the drawing origin, so the origin is moved
    // to keep the tile's top-left at (x, y). A mirrored 16 pixel wide tile extends to the left and
    // needs dx = 16; a plain rotated one extends to the left by its height and needs dx = th.
    const float dx = rotate ? hh + ys * hh : hw - xs * hw;
    const float dy = rotate ? hw - xs * hw : hh - ys * hh;
    // Source position in stored pixels, relative to the entry. With scale 0.5, border 2 and tile
    // width 16, column 1 starts at (2 + 8) * 1 + 1 = 11.
    const float left = (2 * bx * tex.sx + tw * tex.sx) * static_cast<float>(col) + bx * tex.sx;
    const float top = (2 * by * tex.sy + th * tex.sy) * static_cast<float>(row) + by * tex.sy;
    const float angle = rotate ? -90.0f * 3.14159265358979f / 180.0f : 0.0f;
    GR_TPE_DrawGeneral(tex.entry, left, top, tw * tex.sx, th * tex.sy, x + dx, y + dy, xs / tex.sx, ys / tex.sy, angle,
                       colour, colour, colour, colour, alpha);
}

// trunc(value) as an int64 kept inside +-2^40 (NaN gives 0).
int64_t TruncClamped(double value) {
    // NaN is the one value that differs from itself. It has to be caught here, since clamp would
    // pass it on to an integer conversion that is undefined for it.
    if (!(value == value)) return 0;
    // The limit leaves ample room in an int64 for the additions and products done on the results,
    // while infinite or huge inputs still convert in a defined way.
    value = std::clamp(value, -1099511627776.0, 1099511627776.0);
    return static_cast<int64_t>(value);
}

}  // namespace

// Resolves the tile set and texture once, then draws cell by cell. Trimmed entries go through the
// general draw for each tile; all others are culled to the region and written straight into
// batched vertex memory.
void Layer_DrawTilemap(const CullRect* region, CLayer* layer, CLayerTilemapElement* element, float x, float y,
                       float depth) {
    if (element == nullptr || element->cells == nullptr || element->width <= 0 || element->height <= 0) return;
    TileSetInfo ts;
    if (!Tilemap_GetTileSet(element->tileSet, &ts)) return;
    // Tile sizes, columns and frames are all used as divisors or table strides further down, so
    // anything not positive ends the draw here.
    if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.columns <= 0 || ts.framesPerTile <= 0) return;
    TileTexture tex;
    if (!ResolveTexture(ts, &tex)) return;

    float ox = x, oy = y, z = depth;
    if (layer != nullptr) {
        ox = element->x + layer->xOffset;
        oy = element->y + layer->yOffset;
        z = GR_GetDepth();
    }
    // Applied to the whole cell word, so either mask can clear the mirror, flip and rotate bits as
    // well as index bits.
    const uint32_t mask = element->mask & Layer_GetGlobalTileMask();
    // One frame is computed for the whole map, so all cells animate in step.
    const int32_t frame = WrapFrame(TruncClamped(element->frame), ts.framesPerTile);
    const int32_t tw = ts.tileWidth, th = ts.tileHeight;
    const int32_t width = element->width, height = element->height;

    if (tex.perTile) {
        // The general draw receives no depth argument and takes it from the drawing state, so the
        // depth is set for the loop and put back afterwards for later draws. The region is not
        // consulted on this path.
        const float savedDepth = GR_GetDepth();
        GR_SetDepth(z);
        for (int32_t r = 0; r < height; ++r) {
            for (int32_t c = 0; c < width; ++c) {
                const uint32_t word = element->cells[static_cast<size_t>(r) * width + c] & mask;
                const int32_t tile = AnimatedTile(ts, word & TILE_INDEX_MASK, frame);
                if (tile == 0) continue;
                DrawTileGeneral(ts, tex, static_cast<uint32_t>(tile), word, static_cast<float>(c) * tw + ox,
                                static_cast<float>(r) * th + oy, 0xFFFFFFFF, 1.0f);
            }
        }
        GR_SetDepth(savedDepth);
        return;
    }

    if (region == nullptr) return;
    const double ix = static_cast<double>(TruncClamped(ox)), iy = static_cast<double>(TruncClamped(oy));
    // The visible cells form half-open ranges. With the map at 0, 16 pixel tiles and a region from
    // 100 to 260, c0 is 6 and c1 is 17, so columns 6 to 16 are drawn; the added tile width brings
    // in the partly visible last column.
    const int64_t c0 = std::max<int64_t>(0, TruncClamped((region->left - ix) / tw));
    const int64_t c1 = std::min<int64_t>(width, TruncClamped((region->right - ix + tw) / tw));
    const int64_t r0 = std::max<int64_t>(0, TruncClamped((region->top - iy) / th));
    const int64_t r1 = std::min<int64_t>(height, TruncClamped((region->bottom - iy + th) / th));
    if (c1 <= c0 || r1 <= r0) return;

    // Counts the visible cells not yet passed, the current one included. It caps each reservation,
    // so the last chunk asks for no more quads than could still be needed.
    int64_t remaining = (r1 - r0) * (c1 - c0);
    int32_t reserved = 0;  // quads reserved and not yet written
    VertexTextured* out = nullptr;
    for (int64_t r = r0; r < r1; ++r) {
        const uint32_t* row = element->cells + static_cast<size_t>(r) * width;
        // The count drops in the loop header so that cells skipped with continue are taken off
        // too.
        for (int64_t c = c0; c < c1; ++c, --remaining) {
            const uint32_t word = row[c] & mask;
            const int32_t tile = AnimatedTile(ts, word & TILE_INDEX_MASK, frame);
            if (tile == 0) continue;
            // Memory is reserved when a tile is actually about to be written, so a visible area of
            // empty cells allocates nothing.
            if (reserved == 0) {
                reserved = static_cast<int32_t>(std::min<int64_t>(TILEMAP_BATCH_QUADS, remaining));
                out = static_cast<VertexTextured*>(
                    VertexBuilder_Alloc(PRIM_TRIANGLELIST, tex.texture, VERTEX_FORMAT_TEXTURED, reserved * 6));
            }
            WriteTileQuad(out, tex, static_cast<uint32_t>(tile), ts.columns, word, static_cast<float>(c * tw) + ox,
                          static_cast<float>(r * th) + oy, static_cast<float>(tw), static_cast<float>(th), z,
                          0xFFFFFFFF);
            out += 6;
            --reserved;
        }
    }
    // Empty cells can leave part of the last reservation unwritten, and it must be handed back or
    // the batch would draw those vertices. If 10 quads were reserved and 7 written, 18 vertices
    // are returned.
    if (reserved > 0) VertexBuilder_Unalloc(reserved * 6);
}

// Draws a single tile with the same two paths as Layer_DrawTilemap. The region must be given, but
// its bounds are not used for culling.
void Tile_Draw(const CullRect* region, int32_t tileSet, uint32_t data, int32_t frame, float x, float y, float depth) {
    if (region == nullptr) return;
    TileSetInfo ts;
    if (!Tilemap_GetTileSet(tileSet, &ts)) return;
    if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.columns <= 0 || ts.framesPerTile <= 0) return;
    TileTexture tex;
    if (!ResolveTexture(ts, &tex)) return;
    const int32_t f = WrapFrame(frame, ts.framesPerTile);
    const uint32_t rgb = GR_Draw_GetColourRGB();
    const float alpha = GR_Draw_GetAlpha();
    if (tex.perTile) {
        data &= Layer_GetGlobalTileMask();
        const int32_t tile = AnimatedTile(ts, data & TILE_INDEX_MASK, f);
        if (tile == 0) return;
        const float savedDepth = GR_GetDepth();
        GR_SetDepth(depth);
        // The alpha is turned into a byte and back, so this path has the same 256 steps as the
        // vertex colour of the batched one.
        DrawTileGeneral(ts, tex, static_cast<uint32_t>(tile), data, x, y, rgb,
                        static_cast<float>(GR_AlphaByte(alpha)) / 255.0f);
        GR_SetDepth(savedDepth);
        return;
    }
    const int32_t tile = AnimatedTile(ts, data & TILE_INDEX_MASK, f);
    if (tile == 0) return;
    auto* v = static_cast<VertexTextured*>(VertexBuilder_Alloc(PRIM_TRIANGLELIST, tex.texture, VERTEX_FORMAT_TEXTURED, 6));
    // The packed colour carries the alpha byte in its top eight bits, above the RGB value.
    WriteTileQuad(v, tex, static_cast<uint32_t>(tile), ts.columns, data, x, y, static_cast<float>(ts.tileWidth),
                  static_cast<float>(ts.tileHeight), depth, rgb | (GR_AlphaByte(alpha) << 24));
}
