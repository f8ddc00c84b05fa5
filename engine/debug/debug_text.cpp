// The debug font's glyph table, debug text, outlined text and rectangles.
#include "engine/debug/debug_text.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/assets/builtin_images.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/overlay_render_state.h"
#include "engine/graphics/device.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"

namespace {

// Turns strings and rectangles into vertices in the shared vertex batch, and measures text with
// the same glyph table that it draws from. Outlined text is formatted once and then handed to
// DebugText_Draw five times. Debug drawing outside the overlay frame goes between
// DebugOverlay_Begin2D and DebugOverlay_End2D, which share the saved scope in Debug_State().
constexpr float kTextZ = 0.7f;

// Drops the fraction towards zero, so 3.9 gives 3 and -3.9 gives -3. The range test is negated so
// that NaN, which fails every comparison, also gives INT_MIN instead of reaching a cast with no
// defined result.
int32_t Truncate(double value) {
    if (!(value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX))) return INT_MIN;
    return static_cast<int32_t>(value);
}


}  // namespace

const DebugGlyph* DebugText_Glyph(int32_t code) { return DebugFont_Glyph(code); }

float DebugText_LineHeight() { return static_cast<float>(DebugText_Glyph('@')->height) + 2.0f; }

GpuTexture* DebugText_FontTexture() {
    if (GR_Gpu_Device() == nullptr) return nullptr;
    return GR_EmbeddedTexture_Create(15);
}

int32_t DebugText_Draw(float x, float y, float sx, float sy, uint32_t colour, const char* text, int32_t limit) {
    if (text == nullptr) return 0;
    size_t length = std::strlen(text);
    // The limit counts bytes, so tabs and codes without a glyph use it up too.
    if (limit >= 0 && static_cast<size_t>(limit) < length) length = static_cast<size_t>(limit);
    // Reserves the worst case, two triangles for each byte. The cap keeps the product within
    // int32_t.
    const int32_t reserved = static_cast<int32_t>(length > INT_MAX / 6 ? INT_MAX / 6 : length) * 6;
    VertexTextured* out = reserved > 0
                              ? VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLELIST, DebugText_FontTexture(),
                                                                      VERTEX_FORMAT_TEXTURED, reserved)
                              : nullptr;
    double pen = Truncate(x);
    const double top = Truncate(y);
    int32_t used = 0;
    for (size_t i = 0; i < length; ++i) {
        // The cast keeps bytes above 127 positive where char is signed, so codes 128 to 136 still
        // find their glyphs.
        const int32_t code = static_cast<unsigned char>(text[i]);
        if (code == '\t') {
            // Tab stops are multiples of 64 in screen pixels, not counted from the start of the
            // text: a pen at 70 moves to 128, while one already at 64 stays.
            pen = std::floor((pen + 63.0) / 64.0) * 64.0;
            continue;
        }
        const DebugGlyph* g = DebugText_Glyph(code);
        if (g == nullptr) continue;  // no glyph: neither drawn nor advanced
        const double w = g->width * static_cast<double>(sx);
        // Spaces only advance the pen. Without vertices the loop still runs, so the advance is
        // returned even when nothing is drawn.
        if (code != ' ' && out != nullptr) {
            const float x0 = static_cast<float>(pen), x1 = static_cast<float>(pen + w);
            const float y0 = static_cast<float>(top), y1 = static_cast<float>(top + g->height * static_cast<double>(sy));
            // Texel positions become texture coordinates for a sheet of 256 by 128: u 64 gives
            // 0.25, and so does v 32.
            const float u0 = g->u / 256.0f, u1 = (g->u + g->width) / 256.0f;
            const float v0 = g->v / 128.0f, v1 = (g->v + g->height) / 128.0f;
            VertexTextured* v = out + used;
            // A triangle list shares no corners, so the top left and bottom right ones are written
            // twice.
            v[0] = {u0, v0, colour, x0, y0, kTextZ};
            v[1] = {u1, v0, colour, x1, y0, kTextZ};
            v[2] = {u1, v1, colour, x1, y1, kTextZ};
            v[3] = {u1, v1, colour, x1, y1, kTextZ};
            v[4] = {u0, v1, colour, x0, y1, kTextZ};
            v[5] = {u0, v0, colour, x0, y0, kTextZ};
            used += 6;
        }
        pen += w;
    }
    // Returns the unused tail: "a b" reserves 18 vertices, fills 12 and gives back 6.
    if (out != nullptr && used < reserved) VertexBuilder_Unalloc(reserved - used);
    return Truncate(pen - static_cast<double>(x));
}

int32_t Debug_DrawTextOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...) {
    if (format == nullptr) return 0;
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const float offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // The outline copies sit one pixel off diagonally and enter the batch before the text itself.
    for (const auto& o : offsets) DebugText_Draw(x + o[0], y + o[1], 1.0f, 1.0f, outline, text, -1);
    return DebugText_Draw(x, y, 1.0f, 1.0f, colour, text, -1) + 2;
}

// Widths are unscaled, and a tab adds nothing as it has no glyph, so the result can differ from
// the advance of DebugText_Draw.
int32_t DebugText_Width(const char* text, int32_t limit) {
    if (text == nullptr) return 0;
    int32_t width = 0;
    for (int32_t i = 0; text[i] != '\0' && (limit < 0 || i < limit); ++i) {
        const DebugGlyph* g = DebugText_Glyph(static_cast<unsigned char>(text[i]));
        if (g != nullptr) width += g->width;
    }
    return width;
}

VertexTextured* Debug_DrawRect(float x, float y, float width, float height, uint32_t colour) {
    VertexTextured* v = VertexBuilder_AllocAs<VertexTextured>(PRIM_TRIANGLESTRIP, nullptr, VERTEX_FORMAT_TEXTURED, 4);
    if (v == nullptr) return nullptr;
    // The strip forms triangles 0-1-2 and 1-2-3, so the corners zigzag; going round the edge would
    // leave part of the rectangle uncovered.
    v[0] = {0, 0, colour, x, y + height, 0};
    v[1] = {0, 0, colour, x, y, 0};
    v[2] = {0, 0, colour, x + width, y + height, 0};
    v[3] = {0, 0, colour, x + width, y, 0};
    return v;
}

void DebugOverlay_Begin2D() {
    if (Debug_State().saved2D) return;  // already set up
    Debug_State().saved2D = std::make_unique<COverlayRenderScope>();
    GR_RenderStates().SetTexture(0, DebugText_FontTexture());
}

void DebugOverlay_End2D() {
    // Pairs do not nest: the first call here ends the state, however many begins came before it.
    if (!Debug_State().saved2D) return;
    // The flush must come first, or the batched vertices would be drawn with the font unbound and
    // the old state back.
    VertexBuilder_Flush();
    GR_RenderStates().SetTexture(0, nullptr);
    Debug_State().saved2D.reset();
}
