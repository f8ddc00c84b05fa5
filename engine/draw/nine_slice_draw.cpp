// Nine-slice drawing: the direct 54-vertex path for all-stretch settings and
// the cached, transformed replay of the tiled geometry.
#include "engine/draw/nine_slice_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/texture_table.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/vertex_builder.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// A multiple of three, so a split between batches of a triangle list never cuts a triangle in two.
constexpr int32_t kMaxBatchVertices = 16383;  // 5461 triangles

// The frame's texture, the part of the frame it holds and where.
struct FrameSource {
    TextureDrawView view;
    float cropX = 0, cropY = 0, cropW = 0, cropH = 0, pageX = 0, pageY = 0;
};

// Finds the texture of a frame and where the frame's pixels lie in it. Without page entries the
// whole sprite counts as the held area, at page position 0, 0. When the entry table exists but has
// no entry for the frame, the call fails and does not fall back to textureIds. The frame must
// already be wrapped to a non-negative index, as CNineSliceData_Draw does.
bool FrameTexture(const CSprite& sprite, int32_t frame, FrameSource* out) {
    int32_t texture = -1;
    out->cropW = float(sprite.width);
    out->cropH = float(sprite.height);
    if (sprite.frameEntries != nullptr) {
        const TPageEntry* e = sprite.GetFrameEntry(frame);
        if (e == nullptr) return false;
        out->cropX = e->xOffset;
        out->cropY = e->yOffset;
        out->cropW = e->cropWidth;
        out->cropH = e->cropHeight;
        out->pageX = e->x;
        out->pageY = e->y;
        texture = TPageEntry_TextureId(e);
    } else if (sprite.textureIds != nullptr && frame < sprite.textureCount) {
        texture = sprite.textureIds[frame];
    }
    return texture >= 0 && GR_Texture_PreparedView(texture, &out->view) && out->view.texture != nullptr;
}

// Column (or row) edges: source s0..s3 cut to the trimmed area and the
// destination edges that follow them.
void Edges(float size, float low, float high, float extent, float cropLo, float cropHi, float s[4], float d[4]) {
    float lowWidth = low, highWidth = high, scale = 0.0f;
    const float centre = size - low - high;
    // Margins keep their size and the centre takes up the difference. When both do not fit, the
    // near margin wins: the far one gets what is left, or nothing, and the centre's scale stays 0.
    // Size 100 with margins 20 and 30 drawn at 200 gives scale 3, source edges 0, 20, 70, 100 and
    // destination edges 0, 20, 170, 200. Drawn at 40, the far margin shrinks to 20 and the
    // destination becomes 0, 20, 20, 40.
    if (low > extent) {
        lowWidth = extent;
        highWidth = 0.0f;
    } else if (low + high > extent) {
        highWidth = extent - low;
    } else {
        scale = centre > 0.0f ? (extent - low - high) / centre : 0.0f;
    }
    s[0] = 0.0f;
    s[1] = lowWidth;
    s[2] = s[1] + centre;
    s[3] = s[2] + highWidth;
    // Must run before the destination edges are derived, since they are built from the cut source
    // edges. With 5 pixels trimmed at the start, drawing begins at 5, not at 0.
    for (int i = 0; i < 4; ++i) s[i] = std::clamp(s[i], cropLo, cropHi);
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[1] + (s[2] - s[1]) * scale;
    d[3] = d[2] + (s[3] - s[2]);
}

// Places a point by taking off the origin, rotating, then adding the position, so the origin
// always lands exactly on x, y. At 90 degrees the offset (1, 0) becomes about (0, -1).
struct Transform {
    float x, y, ox, oy, c, s;
    bool rotate;
    void Apply(float px, float py, float* outX, float* outY) const {
        px -= ox;
        py -= oy;
        if (!rotate) {
            *outX = px + x;
            *outY = py + y;
            return;
        }
        *outX = px * c + py * s + x;
        *outY = -px * s + py * c + y;
    }
};

Transform MakeTransform(float x, float y, float ox, float oy, float angle) {
    const float a = angle * kDegreesToRadians;
    return Transform{x, y, ox, oy, std::cos(a), std::sin(a), angle != 0.0f};
}

void DrawDirect(const CNineSliceData& data, const CSprite& sprite, const FrameSource& src, float x, float y,
                float width, float height, float angle, uint32_t packed, bool stretched) {
    // The edges are worked out from absolute sizes and mirrored afterwards by these signs, so
    // Edges never sees a negative extent.
    const float signX = width < 0.0f ? -1.0f : 1.0f, signY = height < 0.0f ? -1.0f : 1.0f;
    float sx[4], dx[4], sy[4], dy[4];
    Edges(float(sprite.width), float(data.left), float(data.right), std::fabs(width), src.cropX, src.cropX + src.cropW,
          sx, dx);
    Edges(float(sprite.height), float(data.top), float(data.bottom), std::fabs(height), src.cropY,
          src.cropY + src.cropH, sy, dy);
    // The signed width makes the origin mirror with the image. With width -200, sprite width 100
    // and xOrigin 25, ox is -50 and the columns run from x + 50 to x - 150. The zero check avoids
    // a division by zero.
    const float ox = stretched || sprite.width == 0 ? 0.0f : width / float(sprite.width) * float(sprite.xOrigin);
    const float oy = stretched || sprite.height == 0 ? 0.0f : height / float(sprite.height) * float(sprite.yOrigin);
    const Transform t = MakeTransform(x, y, ox, oy, angle);
    float px[4][4], py[4][4], u[4], v[4];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) t.Apply(dx[col] * signX, dy[row] * signY, &px[row][col], &py[row][col]);
    }
    for (int i = 0; i < 4; ++i) {
        // Goes from sprite pixels to page pixels and then to texture coordinates: edge 20 with
        // cropX 5 and pageX 64 is page pixel 79, times texelWidth.
        u[i] = (sx[i] - src.cropX + src.pageX) * src.view.texelWidth;
        v[i] = (sy[i] - src.cropY + src.pageY) * src.view.texelHeight;
    }
    // Nine regions of two triangles each make 54 vertices. Regions of no size are still written,
    // so the reservation is filled completely.
    auto* out = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, src.view.texture, VERTEX_FORMAT_TEXTURED, 54);
    const float z = GR_GetDepth();
    // Mirroring one axis flips the triangles' winding, so their vertices are then written in
    // reverse order to keep it. Mirroring both axes is a half turn and needs no reversal.
    const bool reversed = (width < 0.0f) != (height < 0.0f);
    auto vertex = [&](int row, int col) { return VertexTextured{u[col], v[row], packed, px[row][col], py[row][col], z}; };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const VertexTextured tl = vertex(row, col), tr = vertex(row, col + 1), bl = vertex(row + 1, col),
                                 br = vertex(row + 1, col + 1);
            if (!reversed) {
                *out++ = tl, *out++ = tr, *out++ = bl;
                *out++ = bl, *out++ = tr, *out++ = br;
            } else {
                *out++ = bl, *out++ = tr, *out++ = tl;
                *out++ = br, *out++ = tr, *out++ = bl;
            }
        }
    }
}

void DrawCached(CNineSliceData& data, const CSprite& sprite, const FrameSource& src, int32_t frame, float x, float y,
                float width, float height, float angle, uint32_t packed, bool stretched) {
    // The settings hold one geometry, checked against size, frame and sprite. Position, angle,
    // colour and depth are applied during the replay, so changing those needs no rebuild, while
    // drawing at alternating sizes from the same settings does.
    if (!data.GeometryValid(width, height, frame, sprite.index)) data.BuildGeometry(width, height, frame, sprite);
    const NineSliceGeometry& g = data.geometry;
    const Transform t = stretched ? MakeTransform(x, y, 0.0f, 0.0f, angle)
                                  : MakeTransform(x, y, g.originX, g.originY, angle);
    const float z = GR_GetDepth();
    const int32_t total = g.VertexCount();
    // Large tilings are split into several reservations: 30000 vertices go out as 16383 and then
    // 13617.
    for (int32_t first = 0; first < total; first += kMaxBatchVertices) {
        const int32_t count = std::min(kMaxBatchVertices, total - first);
        auto* out =
            VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, src.view.texture, VERTEX_FORMAT_TEXTURED, count);
        for (int32_t i = first; i < first + count; ++i) {
            float px, py;
            t.Apply(g.positions[size_t(i) * 2], g.positions[size_t(i) * 2 + 1], &px, &py);
            *out++ = VertexTextured{g.uvs[size_t(i) * 2], g.uvs[size_t(i) * 2 + 1], packed, px, py, z};
        }
    }
}

}  // namespace

void CNineSliceData_Draw(CNineSliceData* data, float x, float y, float width, float height, float angle,
                         uint32_t colour, float alpha, int32_t frame, CSprite* sprite, bool stretched) {
    // The frame count check also protects the remainder below from dividing by zero.
    if (data == nullptr || sprite == nullptr || sprite->type != SPRITE_BITMAP || sprite->frameCount <= 0) return;
    frame %= sprite->frameCount;
    // The remainder keeps the sign of the frame, so with 4 frames, -1 stays -1 and becomes 3 here.
    if (frame < 0) frame += sprite->frameCount;
    FrameSource src;
    if (!FrameTexture(*sprite, frame, &src)) return;
    // Alpha takes the top byte; the mask keeps stray high bits of the colour out of it.
    const uint32_t packed = GR_AlphaByte(alpha) << 24 | (colour & 0xFFFFFFu);
    bool allStretch = true;
    // A single mode other than stretch sends the whole sprite, not just that region, down the
    // cached path.
    for (int32_t mode : data->tileMode) allStretch = allStretch && mode == NINESLICE_STRETCH;
    if (allStretch) {
        DrawDirect(*data, *sprite, src, x, y, width, height, angle, packed, stretched);
    } else {
        DrawCached(*data, *sprite, src, frame, x, y, width, height, angle, packed, stretched);
    }
}
