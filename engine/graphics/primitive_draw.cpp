// Untextured shapes, the circle tables and clearing.
#include "engine/graphics/primitive_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"

namespace {

// Added to x and y of every primitive coordinate: shapes land on pixel
// centres the way the rasteriser expects.
constexpr float kOffsetX = 1.0f;
constexpr float kOffsetY = 1.0f;
// The tables hold one entry more than the precision, so at this limit the entry with the index
// kMaxPrecision itself is written too.
constexpr int32_t kMaxPrecision = GraphicsState::kMaxCirclePrecision;

// Fills precision + 1 entries: the last one is the full turn and repeats the first up to rounding,
// so drawing loops can read entry k + 1 without wrapping round. At 24 the step is 15 degrees and
// entry 6 stands at 90.
void BuildCircleTables(int32_t precision) {
    GraphicsState::Circle& circle = Graphics_State().circle;
    circle.precision = precision;
    for (int32_t k = 0; k <= precision; ++k) {
        const float angle = static_cast<float>(2 * k) * 3.1415927f / static_cast<float>(precision);
        circle.cosines[k] = std::cos(angle);
        circle.sines[k] = std::sin(angle);
    }
}

int32_t Precision() {
    // A precision of 0 means that the tables have not been built yet. Building them on first use
    // means that no start-up call is needed before a round shape is drawn.
    if (Graphics_State().circle.precision == 0) BuildCircleTables(24);
    return Graphics_State().circle.precision;
}

// Swaps the top byte for the current draw alpha, dropping whatever the caller had there: colour
// 0x0000FF with alpha byte 0x80 becomes 0x800000FF. Colours that are already packed must not pass
// through here if their own alpha is to survive.
uint32_t WithAlpha(uint32_t colour) { return GR_Draw_GetAlphaByte() << 24 | (colour & 0xFFFFFF); }

// Infinities count as whole and NaN does not, since NaN never equals itself.
bool IsWhole(float v) { return std::floor(v) == v; }

// Shapes go through the same vertex batch as textured drawing, bound to the white texture. The
// result can be null, and every caller then gives up on the shape.
VertexColoured* AllocColoured(int32_t type, int32_t count) {
    return VertexBuilder_AllocAs<VertexColoured>(type, GR_WhiteTexture(), VERTEX_FORMAT_COLOUR, count);
}

VertexTextured* AllocTextured(int32_t type, int32_t count) {
    return VertexBuilder_AllocAs<VertexTextured>(type, GR_WhiteTexture(), VERTEX_FORMAT_TEXTURED, count);
}

void Put(VertexColoured& v, float x, float y, uint32_t colour) { v = {x, y, GR_GetDepth(), colour}; }

// This vertex type has its members in another order, with the texture coordinates first. They stay
// 0 for every corner because the shapes take nothing from the texture but white.
void Put(VertexTextured& v, float x, float y, uint32_t colour) { v = {0.0f, 0.0f, colour, x, y, GR_GetDepth()}; }

}  // namespace

// --- circle precision -----------------------------------------------------------------

void GR_Draw_SetCirclePrecision(int32_t precision) {
    // Below 4 a quarter of the circle would have no step of its own, and GR_Draw_RoundRectEx draws
    // one quarter per corner.
    if (precision < 4) {
        precision = 4;
    } else if (precision > kMaxPrecision) {
        precision = kMaxPrecision;
    } else {
        // Rounds down to a multiple of four, so 30 becomes 28. The rounded rectangle relies on n /
        // 4 being exact for both its corner runs and its vertex count.
        precision &= ~3;
    }
    BuildCircleTables(precision);
}

// Goes through Precision(), so asking before anything has been set builds the tables and answers
// 24, never 0.
int32_t GR_Draw_GetCirclePrecision() { return Precision(); }
void GR_Draw_ResetCirclePrecision() { BuildCircleTables(24); }

const float* GR_Draw_CircleCos() {
    // Called only for its effect of building the tables; the value is not needed. The returned
    // pointer leads into the shared state, so a later change of precision rewrites what it points
    // to.
    Precision();
    return Graphics_State().circle.cosines;
}

const float* GR_Draw_CircleSin() {
    Precision();
    return Graphics_State().circle.sines;
}

// --- colours and clearing ---------------------------------------------------------------

uint32_t GR_Colour_MakeRGB(uint32_t r, uint32_t g, uint32_t b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }

uint32_t Alpha_ToByte(float alpha) {
    // Written as a negated comparison so that NaN also ends up as 0 instead of reaching the
    // integer cast.
    if (!(alpha > 0.0f)) return 0;
    if (alpha > 1.0f) alpha = 1.0f;
    // The fraction is cut off, not rounded: 0.5 gives 127, and only a full 1.0 gives 255.
    return static_cast<uint32_t>(alpha * 255.0f);
}

void GR_Draw_Clear(uint32_t packed) {
    // Shapes still waiting in the batch were asked for before the clear, so they have to reach the
    // target first; drawn later they would appear on top of it.
    VertexBuilder_Flush();
    GR_Gpu_Clear(packed, 1.0f, 0, 7);
}

namespace {

// Blend factors (the render states' numbering) under which an opaque source
// lands unchanged: the source times one (ONE, SRCALPHA), the target times
// zero (ZERO, INVSRCALPHA).
bool PassesOpaqueSource(uint32_t source, uint32_t target) {
    return (source == 2 || source == 5) && (target == 1 || target == 6);
}

// Checks each state that could make an opaque quad leave something other than its own colour on a
// pixel. One that does not fit is enough to answer false.
bool OpaqueQuadIsAClear() {
    const RenderStateManager& states = GR_RenderStates();
    constexpr uint32_t kSolid = 3, kAllChannels = 0xF, kAlphaOne = 255;
    if (states.GetRenderState(RS_FILLMODE) != kSolid) return false;
    // Either test could reject some of the quad's pixels, whereas a clear sets them all.
    if (states.GetRenderState(RS_ZTESTENABLE) != 0 || states.GetRenderState(RS_STENCILENABLE) != 0) return false;
    if ((states.GetRenderState(RS_COLORWRITEENABLE) & kAllChannels) != kAllChannels) return false;
    // An alpha test only matters if it could refuse an alpha of 255. A reference of 254 still lets
    // the quad through, while 255 is treated as a possible refusal.
    if (states.GetRenderState(RS_ALPHATESTENABLE) != 0 && states.GetRenderState(RS_ALPHAREF) >= kAlphaOne) return false;
    // With blending off the factors have no effect and are not looked at. With it on, colour and
    // alpha have factors of their own, and both pairs must pass the source unchanged.
    if (states.GetRenderState(RS_ALPHABLENDENABLE) != 0) {
        if (!PassesOpaqueSource(StateCache_MapColourBlend(states.GetRenderState(RS_SRCBLEND)),
                                StateCache_MapColourBlend(states.GetRenderState(RS_DESTBLEND))))
            return false;
        if (!PassesOpaqueSource(StateCache_MapAlphaBlend(states.GetRenderState(RS_SRCBLENDALPHA)),
                                StateCache_MapAlphaBlend(states.GetRenderState(RS_DESTBLENDALPHA))))
            return false;
    }
    return true;
}

// Whether the batch still pending can change nothing but the colour of the
// bound targets: it draws with the states last applied, and without a depth
// or stencil test it writes neither.
bool PendingBatchOnlyColours() {
    const GpuStateCache& applied = GpuStateCache_Get();
    return applied.depthEnable == 0 && applied.stencilEnable == 0;
}

}  // namespace

// Returns true when the fill has been done. On false the caller still has to draw the quad,
// although the pending batch may already have been flushed by then.
bool GR_Draw_FillByClear(uint32_t packed) {
    // The colour must be fully opaque, since a clear does not blend. A bound shader could compute
    // a different colour from the one given, so it rules the shortcut out.
    if ((packed >> 24) != 0xFF || Shader_Bound() != nullptr || !OpaqueQuadIsAClear()) return false;
    if (GR_Gpu_ViewportIsWholeTarget() && PendingBatchOnlyColours()) {
        // The clear covers every pixel the pending batch would colour, and
        // nothing reads them in between: the batch is left undrawn (a
        // software rasteriser then merges this clear with an earlier one).
        VertexBuilder_Discard();
        // No flush happens on this path, so states that were set but not yet applied are applied
        // here, before the clear.
        GR_RenderStates().ApplyDirty();
    } else {
        VertexBuilder_Flush();
    }
    // Asked after the pending work is done, because the flush branch is also taken when the
    // viewport covers just part of the target. The quad and a clear would then not fill the same
    // pixels.
    if (!GR_Gpu_ViewportIsWholeTarget()) return false;
    GR_Gpu_Clear(packed, 1.0f, 0, 1);
    return true;
}

// Any alpha already in the top byte of colour is replaced by the separate argument.
void GR_Draw_ClearAlpha(uint32_t colour, float alpha) { GR_Draw_Clear(Alpha_ToByte(alpha) << 24 | (colour & 0xFFFFFF)); }

// Blends the three low bytes one by one; t = 0 gives a and t = 1 gives b. The top byte of the
// result is 0, so the colour needs an alpha before it is drawn.
uint32_t GR_Colour_Mix(uint32_t a, uint32_t b, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        const float mixed = std::nearbyint(ca * (1.0f - t) + cb * t);
        // A t outside 0 to 1 can push a channel past either end; clamping it here keeps it from
        // spilling into its neighbour. Channels 0 and 200 at t = 0.25 give 50.
        const uint32_t channel = mixed <= 0.0f ? 0u : mixed >= 255.0f ? 255u : static_cast<uint32_t>(mixed);
        result |= channel << shift;
    }
    return result;
}

// --- points and lines ------------------------------------------------------------------------

void GR_Draw_Point(float x, float y) { GR_Draw_PointColour(x, y, GR_Draw_GetColourRGB()); }

void GR_Draw_PointColour(float x, float y, uint32_t colour) {
    VertexColoured* v = AllocColoured(PRIM_POINTLIST, 1);
    if (v == nullptr) return;
    Put(v[0], x + kOffsetX, y + kOffsetY, WithAlpha(colour));
}

void GR_Draw_Line(float x1, float y1, float x2, float y2) {
    // Only the RGB part is fetched, as GR_Draw_LineColour adds the draw alpha itself.
    const uint32_t c = GR_Draw_GetColourRGB();
    GR_Draw_LineColour(x1, y1, x2, y2, c, c);
}

void GR_Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
    VertexColoured* v = AllocColoured(PRIM_LINELIST, 2);
    if (v == nullptr) return;
    Put(v[0], x1 + kOffsetX, y1 + kOffsetY, WithAlpha(colour1));
    Put(v[1], x2 + kOffsetX, y2 + kOffsetY, WithAlpha(colour2));
}

void GR_Draw_LineWidth(float x1, float y1, float x2, float y2, float width) {
    const uint32_t c = GR_Draw_GetColourRGB();
    GR_Draw_LineWidthColour(x1, y1, x2, y2, width, c, c);
}

// A zero-length line has no direction: nothing is drawn (rather than
// corners of 0 / 0 reaching the device).
void GR_Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                             uint32_t colour2) {
    // Both ends move by the same offset, so the direction and length taken from them below are
    // unaffected.
    x1 += kOffsetX, y1 += kOffsetY, x2 += kOffsetX, y2 += kOffsetY;
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f)) return;
    const float m = width / 2.0f;
    // (-a, b) is half the width at right angles to the line. From (0, 0) to (10, 0) with width 4,
    // a is 0 and b is 2, so the corners have y = 3 and y = -1 around the offset line at y = 1.
    const float a = dy * m / length, b = dx * m / length;
    VertexColoured* v = AllocColoured(PRIM_TRIANGLEFAN, 4);
    if (v == nullptr) return;
    const uint32_t c1 = WithAlpha(colour1), c2 = WithAlpha(colour2);
    // The corners go round the outline in order, as a triangle fan needs; crossing two of them
    // would fold the shape. Each end keeps its own colour, so the line shades from colour1 to
    // colour2.
    Put(v[0], x1 - a, y1 + b, c1);
    Put(v[1], x2 - a, y2 + b, c2);
    Put(v[2], x2 + a, y2 - b, c2);
    Put(v[3], x1 + a, y1 - b, c1);
}

// --- rectangles -------------------------------------------------------------------------------

void GR_Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline) {
    const uint32_t c = GR_Draw_GetColourRGB();
    GR_Draw_RectangleColour(x1, y1, x2, y2, c, c, c, c, outline);
}

// The corners are put in order before the far edges take the offset, so
// corners given in either order draw the same rectangle.
void GR_Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, bool outline) {
    // The colours are not swapped along with the coordinates: c1 belongs to the top left, c2 to
    // the top right, c3 to the bottom right and c4 to the bottom left, whichever way the corners
    // were given.
    if (x2 < x1) std::swap(x1, x2);
    const float top = std::min(y1, y2);
    float bottom = std::max(y1, y2);
    // Only the far edges move, so the shape grows by one: from 10 to 20 it spans 10 to 21, which
    // takes in the last pixel.
    x2 += kOffsetX;
    bottom += kOffsetY;
    // Moves the far edge just off a whole coordinate, so 21 becomes 21.01. A fractional edge is
    // left where it is.
    if (IsWhole(x2)) x2 += 0.01f;
    if (IsWhole(bottom)) bottom += 0.01f;
    const float xs[4] = {x1, x2, x2, x1};
    const float ys[4] = {top, top, bottom, bottom};
    const uint32_t colours[4] = {WithAlpha(c1), WithAlpha(c2), WithAlpha(c3), WithAlpha(c4)};
    VertexTextured* v = AllocTextured(outline ? PRIM_LINESTRIP : PRIM_TRIANGLEFAN, 5);
    if (v == nullptr) return;
    // The fifth vertex repeats the first. That closes the line strip of an outline; in the filled
    // fan it only adds a triangle without area.
    for (int i = 0; i < 5; ++i) Put(v[i], xs[i % 4], ys[i % 4], colours[i % 4]);
    if (!outline) return;
    // The outline's corners are also put down as single points. If there is no room for them, the
    // outline already allocated remains.
    VertexTextured* corners = AllocTextured(PRIM_POINTLIST, 4);
    if (corners == nullptr) return;
    for (int i = 0; i < 4; ++i) Put(corners[i], xs[i], ys[i], colours[i]);
}

void GR_Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight, bool outline) {
    // Fetches the colour with its alpha, because GR_Draw_RoundRectEx takes packed colours and adds
    // none. The variant with two colours packs them through WithAlpha for the same reason.
    const uint32_t c = GR_Draw_GetColour();
    float right = std::max(x1, x2), bottom = std::max(y1, y2);
    if (IsWhole(right)) right += 0.01f;
    if (IsWhole(bottom)) bottom += 0.01f;
    GR_Draw_RoundRectEx(std::min(x1, x2), std::min(y1, y2), right, bottom, cornerWidth, cornerHeight, c, c, outline);
}

void GR_Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                             uint32_t centre, uint32_t edge, bool outline) {
    float right = std::max(x1, x2), bottom = std::max(y1, y2);
    if (IsWhole(right)) right += 0.01f;
    if (IsWhole(bottom)) bottom += 0.01f;
    GR_Draw_RoundRectEx(std::min(x1, x2), std::min(y1, y2), right, bottom, cornerWidth, cornerHeight,
                        WithAlpha(centre), WithAlpha(edge), outline);
}

void GR_Draw_RoundRectEx(float left, float top, float right, float bottom, float cornerWidth, float cornerHeight,
                         uint32_t packedCentre, uint32_t packedEdge, bool outline) {
    const float w = std::fabs(right - left), h = std::fabs(bottom - top);
    // The corner sizes are full widths and heights, halved below to get radii. Limiting them to
    // the rectangle keeps the opposite corners from overlapping.
    const float cw = std::min(w, cornerWidth), ch = std::min(h, cornerHeight);
    const float cx = (left + right) / 2.0f + kOffsetX, cy = (top + bottom) / 2.0f + kOffsetY;
    // The distance from the middle to each corner's centre. For a width of 100 and a corner width
    // of 20, hx is 40, and the radius of 10 then reaches the edge at 50.
    const float hx = w / 2.0f - cw / 2.0f, hy = h / 2.0f - ch / 2.0f;
    const int32_t n = Precision();
    const int32_t quarter = n / 4;
    const float* cosines = Graphics_State().circle.cosines;
    const float* sines = Graphics_State().circle.sines;
    // One centre, four runs of quarter + 1 points and one closing point make n + 6, provided n is
    // a multiple of four. At 24 that is 1 + 28 + 1 = 30.
    VertexTextured* v = AllocTextured(outline ? PRIM_LINESTRIP : PRIM_TRIANGLEFAN, n + 6);
    if (v == nullptr) return;
    Put(v[0], cx, cy, packedCentre);
    // Corner centres of the four runs: bottom-right, bottom-left, top-left, top-right.
    const float cornerX[4] = {cx + hx, cx - hx, cx - hx, cx + hx};
    const float cornerY[4] = {cy + hy, cy + hy, cy - hy, cy - hy};
    int32_t out = 1;
    for (int run = 0; run < 4; ++run) {
        // Both ends are included, so neighbouring runs use the same angle at different corner
        // centres. The gap between those two points is the straight side.
        for (int32_t k = run * quarter; k <= (run + 1) * quarter; ++k) {
            Put(v[out++], cornerX[run] + cw / 2.0f * cosines[k], cornerY[run] + ch / 2.0f * sines[k], packedEdge);
        }
    }
    // Closes the ring by returning to the first point on the edge, not to the centre in v[0].
    v[out] = v[1];
    // A line strip must not begin at the centre, or it would draw a spoke. Repeating the first
    // edge point makes that segment zero length and keeps the vertex count the same for both
    // kinds.
    if (outline) v[0] = v[1];
}

// --- triangles, ellipses and circles -----------------------------------------------------------

void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
    const uint32_t c = GR_Draw_GetColourRGB();
    GR_Draw_TriangleColour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void GR_Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                            uint32_t c3, bool outline) {
    // An outline needs a fourth vertex to return to the first corner; the index taken modulo 3
    // below supplies it.
    const int32_t count = outline ? 4 : 3;
    VertexTextured* v = AllocTextured(outline ? PRIM_LINESTRIP : PRIM_TRIANGLELIST, count);
    if (v == nullptr) return;
    const float xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    const uint32_t colours[3] = {WithAlpha(c1), WithAlpha(c2), WithAlpha(c3)};
    for (int i = 0; i < count; ++i) Put(v[i], xs[i % 3] + kOffsetX, ys[i % 3] + kOffsetY, colours[i % 3]);
}

void GR_Draw_Circle(float x, float y, float radius, bool outline) {
    // The packed colour with its alpha goes straight through, since GR_Draw_EllipseColour does not
    // apply the draw alpha.
    const uint32_t c = GR_Draw_GetColour();
    GR_Draw_EllipseColour(x - radius, y - radius, x + radius, y + radius, c, c, outline);
}

void GR_Draw_CircleColour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline) {
    GR_Draw_EllipseColour(x - radius, y - radius, x + radius, y + radius, WithAlpha(centre), WithAlpha(edge), outline);
}

void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    const uint32_t c = GR_Draw_GetColour();
    GR_Draw_EllipseColour(x1, y1, x2, y2, c, c, outline);
}

void GR_Draw_EllipseColourAlpha(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
    GR_Draw_EllipseColour(x1, y1, x2, y2, WithAlpha(centre), WithAlpha(edge), outline);
}

// Expects both colours already packed with alpha. The other circle and ellipse functions end up
// here, and those taking plain colours add the alpha first.
void GR_Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t packedCentre, uint32_t packedEdge,
                           bool outline) {
    // The absolute value lets the two corners come in any order; the centre below is the same
    // either way.
    const float rx = std::fabs(x1 - x2) / 2.0f, ry = std::fabs(y1 - y2) / 2.0f;
    const float cx = (x1 + x2) / 2.0f + kOffsetX, cy = (y1 + y2) / 2.0f + kOffsetY;
    const int32_t n = Precision();
    const float* cosines = Graphics_State().circle.cosines;
    const float* sines = Graphics_State().circle.sines;
    if (outline) {
        // n + 1 points, because the last table entry comes back to the start and closes the line.
        VertexColoured* v = AllocColoured(PRIM_LINESTRIP, n + 1);
        if (v == nullptr) return;
        for (int32_t k = 0; k <= n; ++k) Put(v[k], cx + rx * cosines[k], cy + ry * sines[k], packedEdge);
        return;
    }
    // Separate triangles, each repeating the centre, so the filled shape costs 3 * n vertices: 72
    // at a precision of 24.
    VertexColoured* v = AllocColoured(PRIM_TRIANGLELIST, 3 * n);
    if (v == nullptr) return;
    for (int32_t k = 0; k < n; ++k) {
        Put(v[3 * k], cx, cy, packedCentre);
        Put(v[3 * k + 1], cx + rx * cosines[k], cy + ry * sines[k], packedEdge);
        // At the last step k + 1 equals n, which is the extra closing entry of the tables.
        Put(v[3 * k + 2], cx + rx * cosines[k + 1], cy + ry * sines[k + 1], packedEdge);
    }
}

// --- arrows, buttons and health bars ----------------------------------------------------------

void GR_Draw_Arrow(float x1, float y1, float x2, float y2, float headSize) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Without a direction the head cannot be placed, and the divisions by length below would be by
    // zero. NaN is turned away too.
    if (!(length > 0.0f)) return;
    // The head is never longer than the arrow itself, so its base does not fall behind the start
    // point.
    const float s = std::min(length, headSize);
    const float hx = dx * s / length, hy = dy * s / length;
    const uint32_t c = GR_Draw_GetColour();
    VertexColoured* line = AllocColoured(PRIM_LINELIST, 2);
    if (line == nullptr) return;
    Put(line[0], x1 + kOffsetX, y1 + kOffsetY, c);
    Put(line[1], x2 + kOffsetX, y2 + kOffsetY, c);
    VertexTextured* head = AllocTextured(PRIM_TRIANGLELIST, 3);
    if (head == nullptr) return;
    // The base lies s back from the tip, and each of its corners stands a third of s to the side.
    // For a line from (0, 0) to (10, 0) with a head of 6, the base corners are (5, 3) and (5, -1)
    // and the tip (11, 1), offset included.
    Put(head[0], x2 - hx - hy / 3.0f + kOffsetX, y2 - hy + hx / 3.0f + kOffsetY, c);
    Put(head[1], x2 + kOffsetX, y2 + kOffsetY, c);
    Put(head[2], x2 - hx + hy / 3.0f + kOffsetX, y2 - hy - hx / 3.0f + kOffsetY, c);
}

void GR_Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    // A raised button is light at the top left and dark at the bottom right; a pressed one has the
    // two shades exchanged.
    const uint32_t light = up ? 0xFFFFFFu : 0x808080u;
    const uint32_t dark = up ? 0x808080u : 0xFFFFFFu;
    GR_Draw_TriangleColour(x1, y1, x2, y1, x1, y2, light, light, light, false);
    GR_Draw_TriangleColour(x1, y2, x2, y1, x2, y2, dark, dark, dark, false);
    const uint32_t c = GR_Draw_GetColourRGB();
    // Must come last: the two triangles cover the whole button, and this face, set in by 2 on each
    // side, leaves only their rim visible as the bevel.
    GR_Draw_RectangleColour(x1 + 2.0f, y1 + 2.0f, x2 - 2.0f, y2 - 2.0f, c, c, c, c, false);
}

void GR_Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minimum,
                       uint32_t middle, uint32_t maximum, int32_t direction, bool showBack, bool showBorder) {
    // The background does not depend on the amount, so an empty bar still shows it. Its border is
    // drawn only together with it.
    if (showBack) {
        GR_Draw_RectangleColour(x1, y1, x2, y2, back, back, back, back, false);
        if (showBorder) GR_Draw_RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
    }
    if (!(amount > 0.0f)) return;  // NaN too
    amount = std::min(amount, 100.0f);
    const float fraction = amount / 100.0f;
    float left = x1, top = y1, right = x2, bottom = y2;
    // The direction picks the edge the bar grows from: 1 the right, 2 the top, 3 the bottom, any
    // other value the left. From 0 to 200 at 25 percent, the default fills 0 to 50 and direction 1
    // fills 150 to 200.
    switch (direction) {
        case 1: left = x2 - (x2 - x1) * fraction; break;
        case 2: bottom = y1 + (y2 - y1) * fraction; break;
        case 3: top = y2 - (y2 - y1) * fraction; break;
        default: right = x1 + (x2 - x1) * fraction; break;
    }
    // The colour runs in two halves that meet at middle. An amount of 25 is halfway from minimum
    // to middle, and 75 is halfway from middle to maximum.
    const uint32_t c = amount <= 50.0f ? GR_Colour_Mix(minimum, middle, amount / 50.0f)
                                       : GR_Colour_Mix(middle, maximum, (amount - 50.0f) / 50.0f);
    GR_Draw_RectangleColour(left, top, right, bottom, c, c, c, c, false);
    // This border follows the filled part, not the whole bar. The colour 0 is black, and its alpha
    // comes from the draw alpha in GR_Draw_RectangleColour.
    if (showBorder) GR_Draw_RectangleColour(left, top, right, bottom, 0, 0, 0, 0, true);
}
