// Drawing of vector sprite frames: placed shapes with their colour
// transforms, clip masks through the stencil, fills (solid, gradient,
// bitmap), strokes and anti-aliasing fringes through the vertex builder.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/assets/vector_sprite.h"
#include "engine/core/console.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"

namespace {

// Equal to the number of values a 16-bit index can take, so an edge or triangle index can't reach
// past the scratch arrays.
constexpr size_t kMaxPoints = 65536;
// Keeps one allocation below 16384 vertices: 5461 triangles take 16383 vertices, and 2730 fringe
// edges at six vertices each take 16380.
constexpr int32_t kTrianglesPerBatch = 5461;
constexpr int32_t kEdgesPerBatch = 2730;

// Comparison and stencil-operation codes of the render states.
constexpr uint32_t kCmpEqual = 3, kCmpAlways = 8;
constexpr uint32_t kOpKeep = 1, kOpIncrement = 7, kOpDecrement = 8;
constexpr uint32_t kAddressWrap = 0, kAddressClamp = 1;

// Transformed points of one part: inner vertices and fringe points.
struct Scratch {
    std::vector<VectorPoint> inner = std::vector<VectorPoint>(kMaxPoints);
    std::vector<VectorPoint> fringe = std::vector<VectorPoint>(kMaxPoints);
    // Fringe points before the transform. Texture coordinates are computed from these, because the
    // paint matrix works in shape units.
    std::vector<VectorPoint> fringeSource = std::vector<VectorPoint>(kMaxPoints);
};
// One buffer set serves every part: TransformPart overwrites it and EmitPart reads it, so a part
// must be emitted before the next is transformed. It is allocated on first use, three arrays of
// 512 KiB, and never resized.
Scratch& Points() {
    static Scratch scratch;
    return scratch;
}

// The alpha-less copy colours the outer fringe points. With a zero alpha in fringeAdd they become
// fully transparent, and interpolation fades the edge out.
struct Tint {
    int32_t c[4];   // R, G, B, A 0..255
    int32_t c0[4];  // the same without alpha
};

// The colour transforms of one placed shape.
struct Transform {
    // These point into the placed shape's own arrays, so a Transform must not outlive that shape.
    const int32_t* multiply;
    const int32_t* add;
    const int32_t* fringeAdd;
};

// Needs each channel already in 0..255, since nothing is masked here and a larger value would
// spill into the next channel. {255, 128, 0, 255} gives 0xFF0080FF.
uint32_t Pack(const int32_t v[4]) {
    return static_cast<uint32_t>(v[3]) << 24 | static_cast<uint32_t>(v[2]) << 16 | static_cast<uint32_t>(v[1]) << 8 |
           static_cast<uint32_t>(v[0]);
}

// Scales each fill byte by the tint, then by the multiplier, both as fractions of 256, and adds
// the offset last. Fill 200, tint 128, multiply 256 and add 10 give 100, 100, then 110.
uint32_t SolidColour(uint32_t colour, const int32_t tint[4], const int32_t multiply[4], const int32_t add[4]) {
    int32_t out[4];
    for (int k = 0; k < 4; ++k) {
        const int32_t t = (static_cast<int32_t>((colour >> (8 * k)) & 0xFF) * tint[k]) >> 8;
        // Multiply and add come from the sprite data and may push a channel out of range; Pack
        // depends on this clamp.
        out[k] = std::clamp(((multiply[k] * t) >> 8) + add[k], 0, 255);
    }
    return Pack(out);
}

// Has no fill colour to mix in, because the texture supplies it. A multiplier of 256 with add 0
// passes the tint through unchanged.
uint32_t TexturedColour(const int32_t tint[4], const int32_t multiply[4], const int32_t add[4]) {
    int32_t out[4];
    for (int k = 0; k < 4; ++k) out[k] = std::clamp(tint[k] * multiply[k] / 256 + add[k], 0, 255);
    return Pack(out);
}

// How the vertices of a part get their texture and texture coordinates.
struct Paint {
    GpuTexture* texture = nullptr;
    bool textured = false;   // u, v from `uv` applied to the untransformed point
    bool fixedUv = false;    // u, v = (u0, v0) (a user shader with the sprite's texture)
    // Maps shape units straight to texture coordinates; Uv reads only the x and y columns of the
    // first, second and fourth rows.
    float uv[16] = {};
    float u0 = 0, v0 = 0;
    // The first colour goes on the triangles and the inner side of the fringe, the second on the
    // fringe's outer side.
    uint32_t inner = 0, fringe = 0;
};

// The sprite's first frame entry, for solid parts under a user shader.
struct FirstEntry {
    // Stays null when the sprite has no entry 0 or its texture isn't ready; solid parts then use
    // the colour-only layout even under a user shader.
    GpuTexture* texture = nullptr;
    float u = 0, v = 0;
};

// Row vector times matrix, with z taken as 0 and w ignored. `out` must not be `p` itself, because
// x is written before y is computed from p.x.
void Transform2D(const float m[16], const VectorPoint& p, VectorPoint* out) {
    out->x = m[0] * p.x + m[4] * p.y + m[12];
    out->y = m[1] * p.x + m[5] * p.y + m[13];
}

void Uv(const Paint& paint, const VectorPoint& p, float* u, float* v) {
    if (paint.fixedUv) {
        *u = paint.u0;
        *v = paint.v0;
        return;
    }
    *u = paint.uv[0] * p.x + paint.uv[4] * p.y + paint.uv[12];
    *v = paint.uv[1] * p.x + paint.uv[5] * p.y + paint.uv[13];
}

// Writes one vertex (`source` untransformed, `at` transformed).
inline void PutVertex(uint8_t*& out, bool texturedLayout, const Paint& paint, const VectorPoint& at,
                      const VectorPoint& source, uint32_t colour, float z) {
    // The layout must be the one the batch was allocated with, because `out` advances by that
    // vertex's size. EmitPart derives both from the same flag.
    if (texturedLayout) {
        VertexTextured* v = reinterpret_cast<VertexTextured*>(out);
        Uv(paint, source, &v->u, &v->v);
        v->colour = colour;
        v->x = at.x;
        v->y = at.y;
        v->z = z;
        out += sizeof(VertexTextured);
    } else {
        VertexColoured* v = reinterpret_cast<VertexColoured*>(out);
        v->x = at.x;
        v->y = at.y;
        v->z = z;
        v->colour = colour;
        out += sizeof(VertexColoured);
    }
}

// Transforms a part's points into the scratch arrays; false (with the debug
// line when `report`) when there are too many.
bool TransformPart(const VectorPart& part, const float m[16], float width, bool antiAlias, bool report) {
    Scratch& s = Points();
    // With `report` an over-long part is refused. Without it the part is cut to its first 65536
    // points and the call still succeeds, so the result is false only when `report` is set.
    if (part.vertices.size() > kMaxPoints) {
        if (report) {
            DebugConsole->Output("SWF subshape has too many verts!!\n");
            return false;
        }
    }
    const size_t n = std::min(part.vertices.size(), kMaxPoints);
    for (size_t i = 0; i < n; ++i) Transform2D(m, part.vertices[i], &s.inner[i]);
    // Without anti-aliasing the fringe arrays keep the points of an earlier part, so EmitPart must
    // be given the same `antiAlias` value as this call.
    if (antiAlias && !part.offsets.empty()) {
        if (part.offsets.size() > kMaxPoints && report) {
            DebugConsole->Output("SWF subshape has too many aa verts!!\n");
            return false;
        }
        // Offset i belongs to vertex i, so the fringe can't be longer than the vertex list that
        // was transformed.
        const size_t f = std::min({part.offsets.size(), n, kMaxPoints});
        for (size_t i = 0; i < f; ++i) {
            // The offset is applied in shape units, before the matrix, which is why the width is
            // given in those units too. Vertex x 100 with offset 0.5 and width 4 gives 102.
            s.fringeSource[i] = {part.vertices[i].x + part.offsets[i].x * width,
                                 part.vertices[i].y + part.offsets[i].y * width};
            Transform2D(m, s.fringeSource[i], &s.fringe[i]);
        }
    }
    return true;
}

// Emits a transformed part's fringe and triangles; the triangle count.
int32_t EmitPart(const VectorPart& part, const Paint& paint, bool antiAlias) {
    const Scratch& s = Points();
    // A solid fill with a fixed texel also needs the textured layout, although it has no
    // coordinate matrix.
    const bool texturedLayout = paint.textured || paint.fixedUv;
    const int32_t format = texturedLayout ? VERTEX_FORMAT_TEXTURED : VERTEX_FORMAT_COLOUR;
    GpuTexture* texture = texturedLayout ? paint.texture : nullptr;
    const float z = GR_GetDepth();
    const size_t n = std::min(part.vertices.size(), kMaxPoints);
    int32_t count = 0;
    if (antiAlias && !part.edges.empty() && !part.offsets.empty()) {
        // 3000 edges go out as batches of 2730 and 270, that is 16380 and 1620 vertices.
        for (size_t first = 0; first < part.edges.size(); first += kEdgesPerBatch) {
            const size_t batch = std::min<size_t>(kEdgesPerBatch, part.edges.size() - first);
            uint8_t* out = static_cast<uint8_t*>(
                VertexBuilder_AllocInline(PRIM_TRIANGLELIST, texture, format, static_cast<int32_t>(batch * 6)));
            // A failed allocation ends the part; the count covers the batches already written.
            if (out == nullptr) return count;
            for (size_t e = first; e < first + batch; ++e) {
                const VectorEdge& edge = part.edges[e];
                const VectorPoint& a = part.vertices[edge.a];
                const VectorPoint& b = part.vertices[edge.b];
                // Each edge becomes a quad between the inner edge and its fringe, split into the
                // triangles (a, b, a') and (a', b, b'), where the primed points are the fringe
                // ones.
                PutVertex(out, texturedLayout, paint, s.inner[edge.a], a, paint.inner, z);
                PutVertex(out, texturedLayout, paint, s.inner[edge.b], b, paint.inner, z);
                PutVertex(out, texturedLayout, paint, s.fringe[edge.a], s.fringeSource[edge.a], paint.fringe, z);
                PutVertex(out, texturedLayout, paint, s.fringe[edge.a], s.fringeSource[edge.a], paint.fringe, z);
                PutVertex(out, texturedLayout, paint, s.inner[edge.b], b, paint.inner, z);
                PutVertex(out, texturedLayout, paint, s.fringe[edge.b], s.fringeSource[edge.b], paint.fringe, z);
            }
            count += static_cast<int32_t>(batch * 2);
        }
    }
    // The interior follows the fringe in the same layout. 6000 triangles split into batches of
    // 5461 and 539.
    for (size_t first = 0; first < part.triangles.size(); first += kTrianglesPerBatch) {
        const size_t batch = std::min<size_t>(kTrianglesPerBatch, part.triangles.size() - first);
        uint8_t* out = static_cast<uint8_t*>(
            VertexBuilder_AllocInline(PRIM_TRIANGLELIST, texture, format, static_cast<int32_t>(batch * 3)));
        if (out == nullptr) return count;
        for (size_t t = first; t < first + batch; ++t) {
            for (uint16_t i : {part.triangles[t].a, part.triangles[t].b, part.triangles[t].c}) {
                // Indices past the transformed points (over-long line parts) reuse point 0.
                const size_t at = i < n ? i : 0;
                PutVertex(out, texturedLayout, paint, s.inner[at], part.vertices[at], paint.inner, z);
            }
        }
        count += static_cast<int32_t>(batch);
    }
    return count;
}

// Changes the sampler of stage 0 and leaves it so; VectorSprite_DrawFrame puts the caller's modes
// back after the last shape.
void SetAddress(uint32_t mode) {
    GR_RenderStates().SetSamplerState(0, SS_ADDRESSU, mode);
    GR_RenderStates().SetSamplerState(0, SS_ADDRESSV, mode);
}

// An index of -1, meaning no entry, falls out through the range check. The stored pointer is
// passed on as it is, so callers test for null.
const TPageEntry* SpriteEntry(const CSprite* sprite, int32_t index) {
    if (sprite->frameEntries == nullptr || index < 0 || index >= sprite->frameEntryCount) return nullptr;
    return sprite->frameEntries[index];
}

// The paint of a textured fill; false when the drawing of the subshape ends
// (a texture-page texture not ready), with `paint.textured` false when the
// fill draws nothing.
bool TexturedPaint(const CSprite* sprite, const VectorSpriteInfo& info, const VectorFillStyle& fill,
                   const float unitUv[16], Paint* paint) {
    float m[16];
    if (fill.type == VECTOR_FILL_GRADIENT) {
        // Row-vector order: a shape point goes through the fill matrix into the gradient square
        // first, then through unitUv into 0..1.
        Matrix_Multiply(m, fill.matrix, unitUv);
        if (fill.entryIndex >= 0) {
            const TPageEntry* entry = SpriteEntry(sprite, fill.entryIndex);
            TextureDrawView view;
            if (entry == nullptr || !GR_Texture_PreparedView(TPageEntry_TextureId(entry), &view) ||
                view.texture == nullptr) {
                return false;
            }
            // Fits 0..1 into the entry's rectangle on the page. Scaling by w - 1 makes an entry at
            // x 64 with width 256 run from texel 64 to 319 rather than 320.
            const float s[16] = {(entry->w - 1) * view.texelWidth, 0, 0, 0, 0, (entry->h - 1) * view.texelHeight, 0, 0,
                                 0, 0, 1, 0, entry->x * view.texelWidth, entry->y * view.texelHeight, 0, 1};
            Matrix_Multiply(paint->uv, m, s);
            paint->texture = view.texture;
        } else {
            paint->texture = GR_Texture_GetGpu(fill.textureId);
            // Unlike an unready page texture, a missing gradient texture skips just this fill:
            // true with `textured` still false lets the caller go on.
            if (paint->texture == nullptr) return true;
            std::memcpy(paint->uv, m, sizeof(m));
        }
        SetAddress(kAddressClamp);
        paint->textured = true;
        return true;
    }
    // Bitmap.
    if (fill.bitmapIndex < 0 || fill.bitmapIndex >= static_cast<int32_t>(info.entries.size())) return true;
    const VectorEntry& bitmap = *info.entries[static_cast<size_t>(fill.bitmapIndex)];
    // The index may lead to a shape or an empty entry, which can't serve as a texture.
    if (bitmap.kind != VECTOR_ENTRY_BITMAP) return true;
    if (bitmap.entryIndex >= 0) {
        const TPageEntry* entry = SpriteEntry(sprite, bitmap.entryIndex);
        TextureDrawView view;
        if (entry == nullptr || !GR_Texture_PreparedView(TPageEntry_TextureId(entry), &view) ||
            view.texture == nullptr) {
            return false;
        }
        // Guards the divisions by the bitmap's size below; a bitmap without area draws nothing.
        if (bitmap.width <= 0 || bitmap.height <= 0) return true;
        // Page texels per bitmap pixel, which differs from 1 when the entry is stored at another
        // size than the bitmap.
        const float rx = float(entry->w) / float(bitmap.width);
        const float ry = float(entry->h) / float(bitmap.height);
        // The entry's position is added in bitmap pixels, before the scale, hence the division.
        // For a 200-wide bitmap stored 100 wide at x 64, rx is 0.5 and the shift 128, so pixel 200
        // lands on (200 + 128) * 0.5 = 164, the entry's right edge.
        const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, entry->x / rx, entry->y / ry, 0, 1};
        const float s[16] = {rx * view.texelWidth, 0, 0, 0, 0, ry * view.texelHeight, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Matrix_Multiply(m, fill.matrix, t);
        Matrix_Multiply(paint->uv, m, s);
        paint->texture = view.texture;
    } else {
        paint->texture = GR_Texture_GetGpu(bitmap.textureId);
        if (paint->texture == nullptr || bitmap.width <= 0 || bitmap.height <= 0) return true;
        // The fill matrix yields bitmap pixels; dividing by the size turns them into 0..1 of the
        // bitmap's own texture.
        const float s[16] = {1.0f / bitmap.width, 0, 0, 0, 0, 1.0f / bitmap.height, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        Matrix_Multiply(paint->uv, fill.matrix, s);
    }
    // Bit 1 has no influence here: modes 0 and 2 repeat the bitmap, while a mode with another bit
    // set, such as 1 or 3, clamps.
    SetAddress((fill.mode & ~2) != 0 ? kAddressClamp : kAddressWrap);
    paint->textured = true;
    return true;
}

// Walks the subshapes in stored order and draws each mesh's fill before its line. Each part goes
// through TransformPart and then EmitPart before the next, as they share the scratch points.
// Returns the triangles emitted.
int32_t DrawShape(const CSprite* sprite, const VectorSpriteInfo& info, const VectorEntry& shape, const float m[16],
                  float width, bool antiAlias, bool userShader, const float unitUv[16], const Tint& tint,
                  const Transform& transform, const FirstEntry& first) {
    if (shape.kind != VECTOR_ENTRY_SHAPE) return 0;
    int32_t count = 0;
    // A user shader may sample the texture, so solid parts are then sent with the sprite's own
    // texture and one fixed texel instead of the colour-only layout.
    const bool solidTextured = userShader && first.texture != nullptr;
    for (const VectorSubshape& sub : shape.subshapes) {
        for (const VectorMesh& mesh : sub.meshes) {
            if (mesh.fillStyle >= 0 && !mesh.fill.triangles.empty()) {
                // Skips the whole mesh, its line part included.
                if (!TransformPart(mesh.fill, m, width, antiAlias, true)) continue;
                // An index past the list and a null style both end up as null, and the fill is
                // then not drawn.
                const VectorFillStyle* fill = static_cast<size_t>(mesh.fillStyle) < sub.fills.size()
                                                  ? sub.fills[static_cast<size_t>(mesh.fillStyle)].get()
                                                  : nullptr;
                Paint paint;
                bool draw = false;
                if (fill != nullptr && fill->type == VECTOR_FILL_SOLID) {
                    paint.inner = SolidColour(fill->colour, tint.c, transform.multiply, transform.add);
                    paint.fringe = SolidColour(fill->colour, tint.c0, transform.multiply, transform.fringeAdd);
                    paint.fixedUv = solidTextured;
                    paint.texture = first.texture;
                    paint.u0 = first.u;
                    paint.v0 = first.v;
                    draw = true;
                } else if (fill != nullptr) {
                    // Leaves the mesh loop only: the rest of this subshape is dropped, and the
                    // next subshape is still tried.
                    if (!TexturedPaint(sprite, info, *fill, unitUv, &paint)) break;
                    paint.inner = TexturedColour(tint.c, transform.multiply, transform.add);
                    paint.fringe = TexturedColour(tint.c0, transform.multiply, transform.fringeAdd);
                    draw = paint.textured;
                }
                if (draw) count += EmitPart(mesh.fill, paint, antiAlias);
            }
            if (mesh.lineStyle >= 0 && !mesh.line.triangles.empty() &&
                static_cast<size_t>(mesh.lineStyle) < sub.lineColours.size()) {
                // The result can be ignored because without `report` the call doesn't fail.
                // EmitPart copes with a cut vertex list.
                TransformPart(mesh.line, m, width, antiAlias, false);
                const uint32_t colour = sub.lineColours[static_cast<size_t>(mesh.lineStyle)];
                Paint paint;
                paint.inner = SolidColour(colour, tint.c, transform.multiply, transform.add);
                paint.fringe = SolidColour(colour, tint.c0, transform.multiply, transform.fringeAdd);
                paint.fixedUv = solidTextured;
                paint.texture = first.texture;
                paint.u0 = first.u;
                paint.v0 = first.v;
                count += EmitPart(mesh.line, paint, antiAlias);
            }
        }
    }
    return count;
}

// Fringe width in shape units: `level` pixels at the current transform.
float FringeWidth(const float m[16], float level) {
    float wvp[16], full[16];
    GR_Matrix_Get(MATRIX_WORLD_VIEW_PROJECTION, wvp);
    // Placed-shape matrix first, then world-view-projection, so the probes below start in shape
    // units.
    Matrix_Multiply(full, m, wvp);
    const ViewportRect& viewport = GR_View_AppliedViewport();
    const float z = GR_GetDepth();
    // Projects a shape point to clip space, divides by w and scales by the viewport size. The
    // result is in half pixels, because normalised coordinates span two units across the viewport.
    auto Project = [&](float x, float y, float* px, float* py) {
        const float cx = full[0] * x + full[4] * y + full[8] * z + full[12];
        const float cy = full[1] * x + full[5] * y + full[9] * z + full[13];
        float cw = full[3] * x + full[7] * y + full[11] * z + full[15];
        if (cw == 0.0f) cw = 1.0f;
        *px = cx / cw * float(viewport.width);
        *py = cy / cw * float(viewport.height);
    };
    float ox, oy, ax, ay, bx, by;
    Project(0, 0, &ox, &oy);
    Project(1, 0, &ax, &ay);
    Project(0, 1, &bx, &by);
    const float la = std::hypot(ax - ox, ay - oy);
    const float lb = std::hypot(bx - ox, by - oy);
    // Halving turns the length into pixels, and the axis that is stretched more decides. If one
    // shape unit covers 2 pixels, a level of 1 gives a fringe 0.5 units wide.
    const float q = std::max(la, lb) * 0.5f;
    // A transform that collapses the shape has no length to divide by; the plain level is used
    // instead.
    return q != 0.0f ? level / q : level;
}

struct SavedStates {
    // Filled by position in VectorSprite_DrawFrame, so the field order must match the reads there.
    uint32_t addressU, addressV, stencilRef, stencilEnable, stencilFunc, stencilPass, colourWrite, depthWrite;
};

// What every placed shape of a frame shares.
struct FrameContext {
    const CSprite* sprite;
    const VectorSpriteInfo* info;
    float spriteMatrix[16];
    float unitUv[16];
    Tint tint;
    FirstEntry first;  // the sprite's first frame entry
    bool userShader;
};

// A mask passes through here twice, once to raise the stencil and once to lower it. Both passes
// must cover the same pixels, so both run without anti-aliasing.
void DrawPlaced(const FrameContext& f, const VectorPlacedShape& placed, bool antiAlias) {
    if (placed.visible == 0 || placed.shape < 0 || placed.shape >= static_cast<int32_t>(f.info->entries.size())) {
        return;
    }
    // Both are 2D affine matrices: only their x and y rows and translation mix.
    const float* a = placed.matrix;
    const float* b = f.spriteMatrix;
    // The placed shape's matrix applies first, then the sprite's. The sprite's translation is
    // added once at the end, after its linear part has acted on the shape's own translation.
    const float m[16] = {a[0] * b[0] + a[1] * b[4],  a[0] * b[1] + a[1] * b[5],  0, 0,
                         a[4] * b[0] + a[5] * b[4],  a[4] * b[1] + a[5] * b[5],  0, 0,
                         0,                          0,                          1, 0,
                         a[12] * b[0] + a[13] * b[4] + b[12], a[12] * b[1] + a[13] * b[5] + b[13], 0, 1};
    // The width is read only when anti-aliasing is on, so the projection work is skipped for
    // masks.
    const float width = antiAlias ? FringeWidth(m, Draw_SwfAALevel()) : 1.0f;
    const Transform transform{placed.multiply, placed.add, placed.fringeAdd};
    DrawShape(f.sprite, *f.info, *f.info->entries[static_cast<size_t>(placed.shape)], m, width, antiAlias,
              f.userShader, f.unitUv, f.tint, transform, f.first);
}


}  // namespace

// Clip masks are counted in the stencil: each open mask adds 1 to the pixels it covers, and
// clipped shapes draw where the value equals the number of open masks. The stencil isn't cleared
// here, so the test relies on it being 0 beforehand. The early returns come before any state is
// changed.
void VectorSprite_DrawFrame(CSprite* sprite, int32_t frame, float xorigin, float yorigin, float x, float y, float xscale,
                     float yscale, float angle, uint32_t colour, float alpha) {
    const VectorSpriteInfo* info = VectorSprite_Info(sprite);
    if (info == nullptr || sprite->vectorShapes == nullptr || info->frames.empty()) return;
    const int32_t frames = static_cast<int32_t>(info->frames.size());
    // The remainder keeps the sign of a negative frame, so the count is added once: with 5 frames,
    // 7 becomes 2 and -1 becomes 4.
    frame %= frames;
    if (frame < 0) frame += frames;

    RenderStateManager& rs = GR_RenderStates();
    const SavedStates saved{rs.GetSamplerState(0, SS_ADDRESSU),     rs.GetSamplerState(0, SS_ADDRESSV),
                            rs.GetRenderState(RS_STENCILREF),       rs.GetRenderState(RS_STENCILENABLE),
                            rs.GetRenderState(RS_STENCILFUNC),      rs.GetRenderState(RS_STENCILPASS),
                            rs.GetRenderState(RS_COLORWRITEENABLE), rs.GetRenderState(RS_ZWRITEENABLE)};

    const float a = alpha * 255.0f;
    // Limits are tested before the cast, so an alpha far outside 0..1 never reaches the integer
    // conversion. 0.5 gives 127.
    const int32_t alphaByte = a < 0 ? 0 : a >= 256.0f ? 255 : static_cast<int32_t>(a);
    const int32_t r = static_cast<int32_t>(colour & 0xFF), g = static_cast<int32_t>((colour >> 8) & 0xFF),
                  b = static_cast<int32_t>((colour >> 16) & 0xFF);
    // The second matrix maps the gradient square to texture range: -16384 becomes 0, 0 becomes 0.5
    // and 16384 becomes 1.
    FrameContext f{sprite, info, {}, {1.0f / 32768, 0, 0, 0, 0, 1.0f / 32768, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1},
                   Tint{{r, g, b, alphaByte}, {r, g, b, 0}}, FirstEntry{},
                   Shader_Bound() != nullptr || Shader_Pending() != nullptr};
    if (const TPageEntry* entry = SpriteEntry(sprite, 0)) {
        TextureDrawView view;
        if (GR_Texture_PreparedView(TPageEntry_TextureId(entry), &view) && view.texture != nullptr) {
            f.first.texture = view.texture;
            f.first.u = entry->x * view.texelWidth;
            f.first.v = entry->y * view.texelHeight;
        }
    }

    float* spriteMatrix = f.spriteMatrix;
    float step[16];
    // The origin arrives in pixels but is subtracted before scaling, so it is converted to blob
    // units: 10 pixels become 200.
    const float origin[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -xorigin / VECTOR_UNIT, -yorigin / VECTOR_UNIT, 0, 1};
    const float scale[16] = {xscale * VECTOR_UNIT, 0, 0, 0, 0, yscale * VECTOR_UNIT, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float place[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
    // Order matters: origin, scale, rotation, position. The origin point is thereby moved to zero
    // first and lands on (x, y) whatever the scale and angle. The later steps write over their own
    // left operand.
    Matrix_Multiply(spriteMatrix, origin, scale);
    Matrix_BuildRotationZ(step, angle);
    Matrix_Multiply(spriteMatrix, spriteMatrix, step);
    Matrix_Multiply(spriteMatrix, spriteMatrix, place);

    // Sets up drawing that changes only the stencil: a mask shape must leave no colour or depth
    // behind.
    auto MaskWrites = [&](uint32_t func, uint32_t pass) {
        rs.SetRenderState(RS_STENCILFUNC, func);
        rs.SetRenderState(RS_STENCILPASS, pass);
        rs.SetRenderState(RS_COLORWRITEENABLE, 0);
        rs.SetRenderState(RS_ZWRITEENABLE, 0);
    };
    // Goes back to the caller's colour and depth writes and limits drawing to pixels inside all
    // `count` open masks. With two open, a pixel covered by just one holds 1 and fails the test
    // against 2.
    auto DrawClipped = [&](uint32_t count) {
        rs.SetRenderState(RS_STENCILREF, count);
        rs.SetRenderState(RS_STENCILFUNC, kCmpEqual);
        rs.SetRenderState(RS_STENCILPASS, kOpKeep);
        rs.SetRenderState(RS_COLORWRITEENABLE, saved.colourWrite);
        rs.SetRenderState(RS_ZWRITEENABLE, saved.depthWrite);
    };

    const bool antiAlias = Draw_SwfAAEnabled();
    // Holds pointers into the frame's shape list, which must stay unchanged while the frame is
    // drawn.
    std::vector<const VectorPlacedShape*> masks;
    for (const VectorPlacedShape& placed : info->frames[static_cast<size_t>(frame)].shapes) {
        // Closes masks whose range ends before this shape. A mask with clipDepth 5 still clips a
        // shape at depth 5 and is removed when one at depth 6 arrives.
        for (size_t i = 0; i < masks.size();) {
            if (masks[i]->clipDepth >= placed.depth) {
                ++i;
                continue;
            }
            // Drawing the mask again with decrement takes back exactly what its first drawing
            // added, leaving the counts of the other masks intact.
            MaskWrites(kCmpAlways, kOpDecrement);
            DrawPlaced(f, *masks[i], false);
            // The next mask moves into slot i, so the index isn't advanced.
            masks.erase(masks.begin() + static_cast<std::ptrdiff_t>(i));
            DrawClipped(static_cast<uint32_t>(masks.size()));
        }
        const bool isMask = placed.clipDepth > 0;
        if (isMask) {
            // Added before it is drawn, so the reference value set after the drawing already
            // counts this mask.
            masks.push_back(&placed);
            rs.SetRenderState(RS_STENCILENABLE, 1);
            MaskWrites(kCmpAlways, kOpIncrement);
        }
        if (masks.empty()) rs.SetRenderState(RS_STENCILENABLE, 0);
        // Masks are drawn without a fringe, whose triangles would otherwise count in the stencil
        // and widen the clip area.
        DrawPlaced(f, placed, !isMask && antiAlias);
        if (isMask) DrawClipped(static_cast<uint32_t>(masks.size()));
    }
    // Masks still open after the last shape are taken back too, so their counts don't leak into
    // later stencil use.
    if (!masks.empty()) {
        MaskWrites(kCmpAlways, kOpDecrement);
        for (const VectorPlacedShape* mask : masks) DrawPlaced(f, *mask, false);
    }

    rs.SetSamplerState(0, SS_ADDRESSU, saved.addressU);
    rs.SetSamplerState(0, SS_ADDRESSV, saved.addressV);
    rs.SetRenderState(RS_STENCILREF, saved.stencilRef);
    rs.SetRenderState(RS_STENCILENABLE, saved.stencilEnable);
    rs.SetRenderState(RS_STENCILFUNC, saved.stencilFunc);
    rs.SetRenderState(RS_STENCILPASS, saved.stencilPass);
    rs.SetRenderState(RS_COLORWRITEENABLE, saved.colourWrite);
    rs.SetRenderState(RS_ZWRITEENABLE, saved.depthWrite);
}
