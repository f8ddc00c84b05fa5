// Textured quads over their whole target with a flat page region, written as coloured quads.
#include "engine/graphics/flat_quads.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/memory/memory_manager.h"

namespace {

// Quads narrower or lower than this (before the transform) are never looked
// at: a quad over a whole target is far larger, and the test costs nothing
// for the sprites.
constexpr float kFlatQuadLeastUnits = 32.0f;
// An edge may lie up to a quarter of a pixel inside the viewport (the
// transform's rounding): every pixel of the viewport is still covered, and
// the pixel centres nearest the edges lie at least a quarter of a pixel inside
// the quad. At this stretch that is 1/256 of a texel, far more than the
// rounding of the interpolated texture coordinate, so point sampling never
// reads a texel outside the region.
constexpr float kFlatQuadEdgePixels = 0.25f;
constexpr float kFlatQuadMostPixelsPerTexel = 64.0f;
constexpr uint32_t kPointFilter = 0, kAnisotropicFilter = 2;

// Clip coordinates x, y and w of a point under the world-view and projection
// (row vectors, as the vertex programs multiply them).
void Transform(const float* wv, const float* p, float x, float y, float z, float out[3]) {
    float v[4];
    for (int j = 0; j < 4; ++j) v[j] = x * wv[j] + y * wv[4 + j] + z * wv[8 + j] + wv[12 + j];
    for (int j = 0; j < 2; ++j) out[j] = v[0] * p[j] + v[1] * p[4 + j] + v[2] * p[8 + j] + v[3] * p[12 + j];
    out[2] = v[0] * p[3] + v[1] * p[7] + v[2] * p[11] + v[3] * p[15];
}

bool LeavesWAtOne(const float* m) { return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f; }

// Whether the quad is an upright rectangle over the whole viewport, stretched
// no more than kFlatQuadMostPixelsPerTexel pixels a texel.
bool CoversViewport(const float xs[4], const float ys[4], float z, int32_t regionW, int32_t regionH) {
    const float* wv = GR_Matrix_Ref(MATRIX_WORLD_VIEW);
    const float* p = GR_Matrix_Ref(MATRIX_PROJECTION);
    if (!LeavesWAtOne(wv) || !LeavesWAtOne(p)) return false;
    float c[4][3];
    for (int i = 0; i < 4; ++i) Transform(wv, p, xs[i], ys[i], z, c[i]);
    // Corners TL, TR, BR, BL: the two vertical edges and the two horizontal
    // ones each share their coordinate, in either orientation.
    const bool upright = (c[0][0] == c[3][0] && c[1][0] == c[2][0] && c[0][1] == c[1][1] && c[3][1] == c[2][1]) ||
                         (c[0][1] == c[3][1] && c[1][1] == c[2][1] && c[0][0] == c[1][0] && c[3][0] == c[2][0]);
    if (!upright) return false;
    float minX = c[0][0], maxX = c[0][0], minY = c[0][1], maxY = c[0][1];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i][0]), maxX = std::max(maxX, c[i][0]);
        minY = std::min(minY, c[i][1]), maxY = std::max(maxY, c[i][1]);
    }
    const ViewportRect& viewport = GR_View_AppliedViewport();
    if (viewport.width <= 0 || viewport.height <= 0) return false;
    // A pixel is 2 / width of the clip space's span.
    const float slackX = 2.0f * kFlatQuadEdgePixels / static_cast<float>(viewport.width);
    const float slackY = 2.0f * kFlatQuadEdgePixels / static_cast<float>(viewport.height);
    if (!(minX <= slackX - 1.0f && maxX >= 1.0f - slackX && minY <= slackY - 1.0f && maxY >= 1.0f - slackY))
        return false;
    // Which quad axis runs along the window's x does not matter for the
    // bound: both edges are held to the larger stretch.
    const float pixelsX = (maxX - minX) * 0.5f * static_cast<float>(viewport.width);
    const float pixelsY = (maxY - minY) * 0.5f * static_cast<float>(viewport.height);
    const float least = static_cast<float>(std::min(regionW, regionH));
    return std::max(pixelsX, pixelsY) <= kFlatQuadMostPixelsPerTexel * least;
}

// The region's flat colour, looked up on the page (read back once, then kept
// until the page's pixels change).
bool RegionColour(GpuTexture* page, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* colour) {
    for (const GpuTexture::FlatRegion& r : page->flatRegions) {
        if (r.x == x && r.y == y && r.width == w && r.height == h) {
            *colour = r.colour;
            return r.flat;
        }
    }
    GpuTexture::FlatRegion entry{x, y, w, h, 0, false};
    if (x >= 0 && y >= 0 && x + w <= page->width && y + h <= page->height) {
        if (uint8_t* block = GR_Texture_ReadPixelsEx(page, x, y, w, h)) {
            entry.flat = GR_FlatQuad_RegionColour(block, w, h, &entry.colour);
            MemoryManager::Free(block);
        }
    }
    page->flatRegions.push_back(entry);
    *colour = entry.colour;
    return entry.flat;
}

}  // namespace

FlatQuadSettings& GR_FlatQuadSettings() {
    static FlatQuadSettings settings;
    return settings;
}

bool GR_FlatQuad_RegionColour(const uint8_t* rgba, int32_t width, int32_t height, uint32_t* colour) {
    if (rgba == nullptr || width <= 0 || height <= 0) return false;
    uint32_t first;
    std::memcpy(&first, rgba, 4);
    for (int k = 0; k < 32; k += 8) {
        const uint32_t channel = (first >> k) & 0xFF;
        if (channel != 0 && channel != 0xFF) return false;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 1; i < count; ++i) {
        if (std::memcmp(rgba + i * 4, &first, 4) != 0) return false;
    }
    *colour = first;
    return true;
}

bool GR_FlatQuad_Write(GpuTexture* page, const float xs[4], const float ys[4], int32_t regionX, int32_t regionY,
                       int32_t regionW, int32_t regionH, const uint32_t colours[4]) {
    FlatQuadSettings& settings = GR_FlatQuadSettings();
    if (!settings.enabled || page == nullptr || regionW <= 0 || regionH <= 0) return false;
    // Four clear corners stay textured: the alpha test may leave such a quad out.
    if (((colours[0] | colours[1] | colours[2] | colours[3]) >> 24) == 0) return false;
    const float spanX = std::max({xs[0], xs[1], xs[2], xs[3]}) - std::min({xs[0], xs[1], xs[2], xs[3]});
    const float spanY = std::max({ys[0], ys[1], ys[2], ys[3]}) - std::min({ys[0], ys[1], ys[2], ys[3]});
    if (!(spanX >= kFlatQuadLeastUnits && spanY >= kFlatQuadLeastUnits)) return false;
    // A page of the data file, one level, its pixels as uploaded.
    if (page->format != 6 || (page->flags & TEXFLAG_RENDER_TARGET) != 0 || page->objects == nullptr) return false;
    if (Shader_Bound() != nullptr) return false;
    const RenderStateManager& rs = GR_RenderStates();
    if (rs.GetSamplerState(0, SS_MINFILTER) != kPointFilter || rs.GetSamplerState(0, SS_MAGFILTER) != kPointFilter ||
        rs.GetSamplerState(0, SS_MIPFILTER) == kAnisotropicFilter)
        return false;
    const float z = Graphics_State().draw.depth;
    if (!CoversViewport(xs, ys, z, regionW, regionH)) return false;
    uint32_t texel = 0;
    if (!RegionColour(page, regionX, regionY, regionW, regionH, &texel)) return false;
    // Each byte of the vertex colour where the texel's channel is 255, 0 where it is 0.
    uint32_t quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = colours[i] & texel;
    auto* v = VertexBuilder_AllocAs<VertexColoured>(PRIM_TRIANGLELIST, nullptr, VERTEX_FORMAT_COLOUR, 6);
    const VertexColoured c1{xs[0], ys[0], z, quad[0]};
    const VertexColoured c2{xs[1], ys[1], z, quad[1]};
    const VertexColoured c3{xs[2], ys[2], z, quad[2]};
    const VertexColoured c4{xs[3], ys[3], z, quad[3]};
    VertexBuilder_StoreQuad(v, c1, c2, c3, c4);
    ++settings.written;
    return true;
}
