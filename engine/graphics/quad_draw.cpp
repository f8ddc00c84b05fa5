// Textured quads by texture id and by texture-page entry, single and tiled.
#include "engine/graphics/quad_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/datafile/general_settings.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/flat_quads.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/quad_lookups_internal.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/object/room_provider.h"

namespace {

// The eleven 16-bit fields of a texture-page entry. Entries sit at any offset
// of the loaded file, so they are copied in and out instead of read in place.
struct PageFields {
    // x, y, w and h are the rectangle on the page texture, in texels. cropWidth and cropHeight are
    // the size drawn before scaling and may differ from w and h. The offsets place that image
    // inside its frame, and originalWidth and originalHeight are the tiling period.
    int16_t x, y, w, h, xOffset, yOffset, cropWidth, cropHeight, originalWidth, originalHeight, texture;
};
// ReadEntry copies the whole struct in one go and WriteCrop relies on a fixed byte offset, so
// padding or a reordered field would break both.
static_assert(sizeof(PageFields) == 22, "texture-page entry layout");

// The result is a local copy. Changes to it don't reach the entry unless they are written back,
// which WriteCrop does for the crop size alone.
PageFields ReadEntry(const TPageEntry* entry) {
    PageFields f;
    std::memcpy(&f, entry, sizeof(f));
    return f;
}

// Raises a zero crop size to 1, in the caller's copy and in the entry, so the quad keeps an area
// and later reads see 1. An entry with both sizes set is not written to.
void WriteCrop(TPageEntry* entry, PageFields& f) {
    bool changed = false;
    if (f.cropWidth == 0) f.cropWidth = 1, changed = true;
    if (f.cropHeight == 0) f.cropHeight = 1, changed = true;
    // Six 16-bit fields come before cropWidth, hence byte 12. The 4 bytes cover cropWidth and
    // cropHeight, which must stay adjacent.
    if (changed) std::memcpy(reinterpret_cast<uint8_t*>(entry) + 12, &f.cropWidth, 4);
}

// The texture-id variants' entry, made ready first.
bool PreparedView(int32_t id, TextureDrawView* view) {
    return GR_Texture_PreparedView(id, view);
}

// The page texture of an entry; a ready page is found inline, so the draw's
// arguments stay in registers.
[[gnu::always_inline]] inline bool PageView(const PageFields& f, TextureDrawView* view) {
    // The field is signed but ids are taken as unsigned: a stored -1 looks up 65535, not a
    // negative id. The fallback below must use the same cast.
    if (const TextureEntry* e = GR_Texture_ReadyDrawEntry(static_cast<uint16_t>(f.texture))) {
        *view = GR_Texture_ViewOf(*e);
        return true;
    }
    return GR_Texture_View(static_cast<uint16_t>(f.texture), view);
}

// GR_Colour_CornerColours, with a white quad of the alpha packed last found inline.
[[gnu::always_inline]] inline const uint32_t* QuadColours(uint32_t colour, float alpha) {
    // The four colours are borrowed from the callee, not owned here. Callers ask once per draw and
    // read them before the draw ends.
    const uint32_t* white = GR_Colour_PackedWhite(colour, alpha);
    return white != nullptr ? white : GR_Colour_CornerColours(colour, alpha);
}

// Index i is the same corner in x, in y and in the colour array given to WriteQuad: 0 top-left, 1
// top-right, 2 bottom-right, 3 bottom-left.
struct Quad {
    float x[4];
    float y[4];
};

// Corners TL, TR, BR, BL of the local rectangle anchored at (X, Y), turned by
// `angle` unless it is below the threshold.
[[gnu::always_inline]] inline Quad Corners(float X, float Y, float left, float top, float right, float bottom, float angle, float threshold) {
    const float lx[4] = {left, right, right, left};
    const float ly[4] = {top, top, bottom, bottom};
    Quad q;
    // The angle is in radians and its sign doesn't matter for the test. Below the threshold the
    // corners are plain sums, so an upright quad gets no rounding from sine and cosine.
    if (std::fabs(angle) < threshold) {
        for (int i = 0; i < 4; ++i) q.x[i] = X + lx[i], q.y[i] = Y + ly[i];
        return q;
    }
    // With y growing downwards a positive angle turns anticlockwise. For a quarter turn, c = 0 and
    // s = 1, so the local point (10, 0) lands at (X, Y - 10).
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        q.x[i] = X + lx[i] * c + ly[i] * s;
        q.y[i] = Y - lx[i] * s + ly[i] * c;
    }
    return q;
}

// Gives the four corners one colour. The top byte of `colour` is masked off, so the alpha comes
// from the float argument alone.
void SingleColour(uint32_t out[4], uint32_t colour, float alpha) {
    const uint32_t packed = GR_AlphaByte(alpha) << 24 | (colour & 0xFFFFFF);
    for (int i = 0; i < 4; ++i) out[i] = packed;
}

// GR_WriteQuad, for the draws that write it in place.
[[gnu::always_inline]] inline void WriteQuad(GpuTexture* texture, const float xs[4], const float ys[4], float left,
                                             float top, float right, float bottom, const uint32_t colours[4]) {
    // Four clear corners under the alpha test draw no pixel.
    if (((colours[0] | colours[1] | colours[2] | colours[3]) >> 24) == 0 && VertexBuilder_RejectsClearVertices())
        return;
    // Reserved only after the test above, because a reservation that is never filled would leave
    // undefined vertices in the batch. Six vertices make the two triangles of a list.
    auto* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, texture, VERTEX_FORMAT_TEXTURED, 6);
    const float z = Graphics_State().draw.depth;
    // The initialiser order is u, v, colour, x, y, z. Texture coordinates stay tied to their
    // corner however the quad is turned, so the image turns with it.
    const VertexTextured c1{left, top, colours[0], xs[0], ys[0], z};
    const VertexTextured c2{right, top, colours[1], xs[1], ys[1], z};
    const VertexTextured c3{right, bottom, colours[2], xs[2], ys[2], z};
    const VertexTextured c4{left, bottom, colours[3], xs[3], ys[3], z};
    VertexBuilder_StoreQuad(v, c1, c2, c3, c4);
}

}  // namespace

// The out-of-line form of WriteQuad, callable from other files. It shares the same body, so the
// clear-corner test applies here as well.
void GR_WriteQuad(GpuTexture* texture, const float xs[4], const float ys[4], float left, float top, float right,
                  float bottom, const uint32_t colours[4]) {
    WriteQuad(texture, xs, ys, left, top, right, bottom, colours);
}

bool GR_Texture_Draw(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale, float angle,
                     uint32_t colour, float alpha) {
    TextureDrawView t;
    if (!PreparedView(id, &t)) return false;
    // A texture with no requested size is given 8 by 8. The view was filled before that call, so
    // its copy is patched by hand: 8 * 0.125 = 1 makes the quad span the full texture.
    if (t.requestedWidth == 0 || t.requestedHeight == 0) {
        GR_Texture_SetSize(id, 8, 8);
        t.requestedWidth = t.requestedHeight = 8;
        t.texelWidth = t.texelHeight = 0.125f;
    }
    // The origin is scaled along with the image, which keeps it at (x, y) and makes it the pivot.
    // Origin 16, width 32 and scale 2 give left = -32 and right = 64 - 32 = 32.
    const float left = -xorigin * xscale, top = -yorigin * yscale;
    const float right = static_cast<float>(t.requestedWidth) * xscale + left;
    const float bottom = static_cast<float>(t.requestedHeight) * yscale + top;
    const Quad q = Corners(x, y, left, top, right, bottom, angle, 0.001f);
    uint32_t colours[4];
    SingleColour(colours, colour, alpha);
    GR_WriteQuad(t.texture, q.x, q.y, 0.0f, 0.0f, static_cast<float>(t.requestedWidth) * t.texelWidth,
                 static_cast<float>(t.requestedHeight) * t.texelHeight, colours);
    return true;
}

bool GR_TPE_Draw(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                 float angle, uint32_t colour, float alpha) {
    if (entry == nullptr) return false;
    PageFields f = ReadEntry(entry);
    TextureDrawView t;
    if (!PageView(f, &t)) return false;
    // The colours first: the corners then stay in registers until written.
    const uint32_t* colours = QuadColours(colour, alpha);
    // Must come after the page lookup, so a failed draw leaves the entry alone, and before right
    // and bottom, which use the corrected size.
    WriteCrop(entry, f);
    // The offset moves the stored image to its place in the frame before scaling. Offset 4, origin
    // 10 and scale 2 give left = -12, and a crop width of 20 then gives right = 28.
    const float left = (f.xOffset - xorigin) * xscale, top = (f.yOffset - yorigin) * yscale;
    const float right = f.cropWidth * xscale + left, bottom = f.cropHeight * yscale + top;
    const Quad q = Corners(x, y, left, top, right, bottom, angle, 0.001f);
    // True means the quad has been taken care of, and writing it again would draw it twice. It
    // receives page texels, while the ordinary path below needs them multiplied by the texel size.
    if (GR_FlatQuad_Write(t.texture, q.x, q.y, f.x, f.y, f.w, f.h, colours)) return true;
    WriteQuad(t.texture, q.x, q.y, f.x * t.texelWidth, f.y * t.texelHeight, (f.x + f.w) * t.texelWidth,
              (f.y + f.h) * t.texelHeight, colours);
    return true;
}

bool GR_Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t colour, float alpha) {
    TextureDrawView t;
    if (!PreparedView(id, &t)) return false;
    // There is no origin here: (x, y) is the top-left corner of the part and also the pivot. Scale
    // affects the positions only; the texture coordinates use the unscaled part.
    const Quad q = Corners(x, y, 0.0f, 0.0f, width * xscale, height * yscale, angle, 0.001f);
    uint32_t colours[4];
    SingleColour(colours, colour, alpha);
    GR_WriteQuad(t.texture, q.x, q.y, left * t.texelWidth, top * t.texelHeight, (left + width) * t.texelWidth,
                 (top + height) * t.texelHeight, colours);
    return true;
}

namespace {

// Steps 1-2 of clipping a frame rectangle to the stored image: the anchor
// moves along the turned axes; left and top become image coordinates.
void ClipToImage(const PageFields& f, float& left, float& top, float& width, float& height, float& x, float& y,
                 float xscale, float yscale, float angle) {
    // Handles the left and top sides only; the callers limit width and height against the crop
    // size afterwards.
    const float c = std::cos(angle), s = std::sin(angle);
    // The frame part starts in the empty margin, so the margin is cut off and the anchor moves by
    // the same amount. With offset 4, left 0, width 16, scale 2 and no angle, x moves by 8, width
    // becomes 12 and left 0.
    if (f.xOffset > left) {
        const float d = f.xOffset - left;
        x += d * c * xscale;
        y -= d * s * yscale;
        width -= d;
        left = 0.0f;
    } else {
        // The part starts inside the image, so only the coordinate changes: left 10 with offset 4
        // becomes 6.
        left -= f.xOffset;
    }
    if (f.yOffset > top) {
        const float d = f.yOffset - top;
        x += d * s * xscale;
        y += d * c * yscale;
        height -= d;
        top = 0.0f;
    } else {
        top -= f.yOffset;
    }
}

}  // namespace

bool GR_TPE_DrawPart(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t colour, float alpha) {
    if (entry == nullptr) return false;
    const PageFields f = ReadEntry(entry);
    TextureDrawView t;
    if (!PageView(f, &t)) return false;
    ClipToImage(f, left, top, width, height, x, y, xscale, yscale, angle);
    // left is now relative to the image, so this trims what sticks out on the far side. Left 6,
    // width 12 and crop 16 leave a width of 10.
    if (left + width > f.cropWidth) width = f.cropWidth - left;
    if (top + height > f.cropHeight) height = f.cropHeight - top;
    // A part lying wholly in the empty margin has nothing to show. That counts as success, unlike
    // a null entry or a page that can't be found.
    if (width <= 0.0f || height <= 0.0f) return true;
    // The ratios below divide by these sizes, and this draw does not raise a zero crop to 1.
    if (f.cropWidth == 0 || f.cropHeight == 0) return true;
    const Quad q = Corners(x, y, 0.0f, 0.0f, width * xscale, height * yscale, angle, 0.001f);
    // Converts image units to page texels when the page holds the image at another size. With w =
    // 8 and a crop of 16 the ratio is 0.5, so left = 4 reads from f.x + 2.
    const float rx = static_cast<float>(f.w) / f.cropWidth, ry = static_cast<float>(f.h) / f.cropHeight;
    GR_WriteQuad(t.texture, q.x, q.y, (left * rx + f.x) * t.texelWidth, (top * ry + f.y) * t.texelHeight,
                 ((left + width) * rx + f.x) * t.texelWidth, ((top + height) * ry + f.y) * t.texelHeight,
                 QuadColours(colour, alpha));
    return true;
}

bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                            float alpha) {
    TextureDrawView t;
    if (!PreparedView(id, &t)) return false;
    // The threshold is ten times finer than in the plain draws, so an angle of 0.0005 turns this
    // quad but not theirs.
    const Quad q = Corners(x, y, 0.0f, 0.0f, width * xscale, height * yscale, angle, 0.0001f);
    const uint32_t a = GR_AlphaByte(alpha) << 24;
    // c1 to c4 follow the corner order top-left, top-right, bottom-right, bottom-left, and share
    // one alpha.
    const uint32_t colours[4] = {a | (c1 & 0xFFFFFF), a | (c2 & 0xFFFFFF), a | (c3 & 0xFFFFFF), a | (c4 & 0xFFFFFF)};
    GR_WriteQuad(t.texture, q.x, q.y, left * t.texelWidth, top * t.texelHeight, (left + width) * t.texelWidth,
                 (top + height) * t.texelHeight, colours);
    return true;
}

bool GR_TPE_DrawGeneral(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha) {
    if (entry == nullptr) return false;
    const PageFields f = ReadEntry(entry);
    TextureDrawView t;
    if (!PageView(f, &t)) return false;
    const uint32_t a = GR_AlphaByteRounded(alpha) << 24;
    uint32_t colours[4] = {a | (c1 & 0xFFFFFF), a | (c2 & 0xFFFFFF), a | (c3 & 0xFFFFFF), a | (c4 & 0xFFFFFF)};
    // Changes the packed colours in place, so it has to run after packing and before the quad is
    // written.
    GR_Colour_ApplyCornerIds(colours);
    ClipToImage(f, left, top, width, height, x, y, xscale, yscale, angle);
    width = std::min(width, static_cast<float>(f.cropWidth));
    height = std::min(height, static_cast<float>(f.cropHeight));
    const Quad q = Corners(x, y, 0.0f, 0.0f, width * xscale, height * yscale, angle, 0.0001f);
    GR_WriteQuad(t.texture, q.x, q.y, (f.x + left) * t.texelWidth, (f.y + top) * t.texelHeight,
                 (f.x + left + width) * t.texelWidth, (f.y + top + height) * t.texelHeight, colours);
    return true;
}

bool GR_TPE_DrawPos(TPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                    uint32_t colour, float alpha) {
    if (entry == nullptr) return false;
    const PageFields f = ReadEntry(entry);
    TextureDrawView t;
    if (!PageView(f, &t)) return false;
    // The caller supplies the corners in the order of Quad, and they are used as they are. The
    // frame offset and crop size play no part: the whole page rectangle is stretched over the four
    // points.
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    GR_WriteQuad(t.texture, xs, ys, f.x * t.texelWidth, f.y * t.texelHeight, (f.x + f.w) * t.texelWidth,
                 (f.y + f.h) * t.texelHeight, QuadColours(colour, alpha));
    return true;
}

bool GR_Texture_DrawSimple(int32_t id, float x, float y) {
    TextureDrawView t;
    if (!PreparedView(id, &t)) return false;
    // A zero angle takes the plain-sum path of Corners, leaving the image unscaled with its
    // top-left at (x, y).
    const Quad q = Corners(x, y, 0.0f, 0.0f, static_cast<float>(t.requestedWidth), static_cast<float>(t.requestedHeight),
                           0.0f, 0.001f);
    GR_WriteQuad(t.texture, q.x, q.y, 0.0f, 0.0f, t.requestedWidth * t.texelWidth, t.requestedHeight * t.texelHeight,
                 QuadColours(0xFFFFFF, GR_Draw_GetAlpha()));
    return true;
}

bool GR_TPE_DrawSimple(TPageEntry* entry, float x, float y) {
    if (entry == nullptr) return false;
    PageFields f = ReadEntry(entry);
    TextureDrawView t;
    if (!PageView(f, &t)) return false;
    WriteCrop(entry, f);
    // With no scale or angle, the frame offset can simply be added to the anchor.
    const float left = x + f.xOffset, top = y + f.yOffset;
    const Quad q = Corners(left, top, 0.0f, 0.0f, f.cropWidth, f.cropHeight, 0.0f, 0.001f);
    WriteQuad(t.texture, q.x, q.y, f.x * t.texelWidth, f.y * t.texelHeight, (f.x + f.w) * t.texelWidth,
              (f.y + f.h) * t.texelHeight, QuadColours(0xFFFFFF, GR_Draw_GetAlpha()));
    return true;
}

bool GR_Texture_DrawTiled(int32_t id, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                          bool htiled, bool vtiled, float areaLeft, float areaTop, float areaWidth, float areaHeight,
                          uint32_t colour, float alpha) {
    TextureDrawView t;
    if (!PreparedView(id, &t)) return false;
    const float twf = t.requestedWidth * xscale, thf = t.requestedHeight * yscale;
    // Written as negated comparisons so that NaN is refused too. A tile of at least 1 keeps the
    // remainder below from dividing by zero and makes the loops advance; the upper bound keeps the
    // integer casts in range.
    if (!(twf >= 1.0f) || !(thf >= 1.0f) || twf > 1e9f || thf > 1e9f) return false;
    // The step is cut to whole units while the quad keeps its full size: a 33.5 wide tile repeats
    // every 33, so neighbours overlap slightly and leave no gap.
    const int64_t tw = static_cast<int64_t>(twf), th = static_cast<int64_t>(thf);
    const uint32_t packed = GR_AlphaByteRounded(alpha) << 24 | (colour & 0xFFFFFF);
    auto first = [](float pos, int64_t size, bool tiled, float areaStart) {
        const double rounded = std::nearbyint(static_cast<double>(pos));
        // NaN and values too large to convert become 0.
        int64_t c = std::fabs(rounded) < 9e15 ? static_cast<int64_t>(rounded) : 0;
        if (tiled) {
            // Brings the start into -size + 1 ... 0, then steps it up to the area. Position 70,
            // size 32 and area start 100 go to 6, then -26, then 6, 38 and 70, where the tile
            // reaches 102.
            c %= size;
            if (c > 0) c -= size;
            while (areaStart > static_cast<float>(c + size)) c += size;
        }
        return c;
    };
    const float l = -xscale * xorigin, tp = -yscale * yorigin;
    const float r = t.requestedWidth * xscale + l, b = t.requestedHeight * yscale + tp;
    const float u1 = t.requestedWidth * t.texelWidth, v1 = t.requestedHeight * t.texelHeight;
    const float z = GR_GetDepth();
    // The end test comes first, so even an untiled image is skipped when it starts at or beyond
    // the end of the area. The breaks stop an untiled direction after one step.
    for (int64_t cx = first(x, tw, htiled, areaLeft); areaLeft + areaWidth > static_cast<float>(cx); cx += tw) {
        for (int64_t cy = first(y, th, vtiled, areaTop); areaTop + areaHeight > static_cast<float>(cy); cy += th) {
            auto* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLEFAN, t.texture, VERTEX_FORMAT_TEXTURED, 4);
            const float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
            v[0] = {0.0f, 0.0f, packed, fx + l, fy + tp, z};
            v[1] = {u1, 0.0f, packed, fx + r, fy + tp, z};
            v[2] = {u1, v1, packed, fx + r, fy + b, z};
            v[3] = {0.0f, v1, packed, fx + l, fy + b, z};
            if (!vtiled) break;
        }
        if (!htiled) break;
    }
    return true;
}

bool GR_TPE_DrawTiled(TPageEntry* entry, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                      bool htiled, bool vtiled, float, float, float, float, uint32_t colour, float alpha) {
    // The four area arguments are unnamed because coverage comes from the view's cull rectangle.
    // Scales near zero are refused before they can make the tile period vanish.
    if (entry == nullptr || std::fabs(xscale) < 0.0001f || std::fabs(yscale) < 0.0001f) return false;
    const PageFields f = ReadEntry(entry);
    TextureDrawView t;
    if (!PageView(f, &t)) return false;
    const bool perspective = Room_Provider().ActiveCameraIsPerspective();
    // The grid is laid out along the axes of the cull rectangle, so version 2 data under a
    // perspective camera gets a single image, as does a call that tiles in neither direction.
    if ((GeneralInfo_State().version2 && perspective) || (!htiled && !vtiled)) {
        GR_TPE_Draw(entry, xorigin, yorigin, x, y, xscale, yscale, 0.0f, colour, alpha);
        return true;
    }
    // The period is the full frame size, margins included, and stays positive for negative scales.
    // A zero or NaN period ends the draw before the divisions and fmod that use it.
    const float TW = f.originalWidth * std::fabs(xscale), TH = f.originalHeight * std::fabs(yscale);
    if (!(TW > 0.0f) || !(TH > 0.0f)) return true;
    const CullRect& cull = GR_View_CullRect();
    int64_t columns = 1, rows = 1;
    float startX = x, startY = y;
    if (htiled) {
        // Two spare columns cover the shifted start. A cull width of 640 and a period of 64 give
        // 12.98, cut to 12.
        const float n = (cull.right - cull.left + TW - 1.0f) / TW + 2.0f;
        // A count that is NaN, not positive or absurdly large becomes 0, so the loops run no tiles
        // and reserve nothing.
        columns = n > 0.0f && n < 1e7f ? static_cast<int64_t>(n) : 0;
        // fmod keeps the sign of x, so one more period is taken off to start at or before the left
        // edge. With x = 100, edge 0 and period 64 this is 36 - 64 = -28, and 12 columns reach
        // 740.
        startX = std::fmod(x - cull.left, TW) + cull.left - TW;
    }
    if (vtiled) {
        const float n = (cull.bottom - cull.top + TH - 1.0f) / TH + 2.0f;
        rows = n > 0.0f && n < 1e7f ? static_cast<int64_t>(n) : 0;
        startY = std::fmod(y - cull.top, TH) + cull.top - TH;
    }
    const uint32_t* corner = QuadColours(colour, alpha);
    const uint32_t cBL = corner[0], cTL = corner[1], cTR = corner[2], cBR = corner[3];
    const float u0 = f.x * t.texelWidth, v0 = f.y * t.texelHeight;
    const float u1 = (f.x + f.w) * t.texelWidth, v1 = (f.y + f.h) * t.texelHeight;
    const float z = GR_GetDepth();
    // Counts vertices still to be written over the whole grid, while room counts those left in the
    // current reservation. Both drop by 6 per tile and reach 0 together at the end.
    int64_t remaining = rows * columns * 6;
    VertexTextured* v = nullptr;
    int64_t room = 0;
    for (int64_t i = 0; i < rows; ++i) {
        const float top = startY + f.yOffset * std::fabs(yscale) + static_cast<float>(i) * TH;
        const float bottom = top + f.cropHeight * yscale;
        for (int64_t j = 0; j < columns; ++j) {
            if (room == 0) {
                // A large grid is split into several reservations. Each is rounded down to whole
                // tiles, so no tile straddles two: a limit of 1000 would give 996.
                int64_t n = std::min<int64_t>(remaining, VERTEX_BATCH_MAX_VERTICES);
                n -= n % 6;
                v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, t.texture, VERTEX_FORMAT_TEXTURED,
                                                          static_cast<int32_t>(n));
                room = n;
            }
            // Computed from the column number instead of adding TW each time, so rounding errors
            // don't build up across a wide grid.
            const float left = startX + f.xOffset * std::fabs(xscale) + static_cast<float>(j) * TW;
            const float right = left + f.cropWidth * xscale;
            // The two corners on the shared diagonal are built once and stored twice, giving the
            // triangles bl, tl, tr and tr, br, bl.
            const VertexTextured bl{u0, v1, cBL, left, bottom, z};
            const VertexTextured tr{u1, v0, cTR, right, top, z};
            v[0] = bl;
            v[1] = {u0, v0, cTL, left, top, z};
            v[2] = tr;
            v[3] = tr;
            v[4] = {u1, v1, cBR, right, bottom, z};
            v[5] = bl;
            v += 6;
            room -= 6;
            remaining -= 6;
        }
    }
    return true;
}
