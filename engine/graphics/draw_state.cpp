// The drawing depth, draw colour and alpha, and the corner colours of quads.
#include "engine/graphics/draw_state.h"

#include <cmath>

namespace {

// Keeps the global drawing depth, colour and alpha, and packs colours with the alpha in the top
// byte. Setters limit or mask what they store in g_draw, so readers can join the parts without
// further checks. Quad code gets four corner colours from it, marked with corner ids while that
// switch is on.
struct DrawState {
    float depth = 0.0f;
    uint32_t colour = 0x000000;  // opaque black until the builtins are registered
    uint32_t alpha = 255;
    uint32_t defaultColour = 0xFFFFFFFF;
    bool cornerId = false;
    uint32_t corners[4] = {};
    // The white case, cached by alpha: plain and with corner ids.
    float whiteAlpha = -1.0f;
    // Both arrays belong to whiteAlpha. Its start of -1 lies outside 0 to 1, so the first request
    // in that range fills them.
    uint32_t whitePlain[4] = {};
    uint32_t whiteIds[4] = {};
};

DrawState g_draw;

// Writes the corner number into bits 0 and 16, at the cost of the lowest bit of two colour
// channels. Opaque white becomes 0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE and 0xFFFFFFFF.
void SetIds(uint32_t c[4]) {
    c[0] &= ~0x10001u;
    c[1] = (c[1] & ~0x10001u) | 0x1u;
    c[2] = (c[2] & ~0x10001u) | 0x10000u;
    c[3] |= 0x10001u;
}

}  // namespace

void GR_SetDepth(float depth) {
    if (depth < -16000.0f) depth = -16000.0f;
    if (depth > 16000.0f) depth = 16000.0f;
    g_draw.depth = depth;
}

void GR_SetDepthUnclamped(float depth) { g_draw.depth = depth; }
float GR_GetDepth() { return g_draw.depth; }

// The mask keeps the top byte free for the alpha that GR_Draw_GetColour joins in.
void GR_Draw_SetColour(uint32_t colour) { g_draw.colour = colour & 0xFFFFFF; }
uint32_t GR_Draw_GetColourRGB() { return g_draw.colour; }
uint32_t GR_Draw_GetColour() { return g_draw.alpha << 24 | g_draw.colour; }
uint32_t GR_Draw_GetAlphaByte() { return g_draw.alpha; }

void GR_Draw_SetAlpha(float alpha) {
    if (!(alpha > 0.0f)) alpha = 0.0f;  // NaN too
    if (alpha > 1.0f) alpha = 1.0f;
    g_draw.alpha = static_cast<uint32_t>(alpha * 255.0f);
}

float GR_Draw_GetAlpha() { return static_cast<float>(g_draw.alpha) / 255.0f; }

void GR_Draw_SetDefaultColour(uint32_t packed) { g_draw.defaultColour = packed; }
uint32_t GR_Draw_GetDefaultColour() { return g_draw.defaultColour; }

void GR_Draw_ResetToDefault() {
    g_draw.colour = g_draw.defaultColour & 0xFFFFFF;
    // Takes the alpha from the default as well; GR_Draw_ResetState sets 255 instead. A default of
    // 0x80FF0000 gives 128 here.
    g_draw.alpha = g_draw.defaultColour >> 24;
}

void GR_Draw_ResetState() {
    g_draw.colour = g_draw.defaultColour & 0xFFFFFF;
    g_draw.alpha = 255;
}
void GR_Draw_SetCornerId(bool on) { g_draw.cornerId = on; }
bool GR_Draw_GetCornerId() { return g_draw.cornerId; }

// Truncates where GR_AlphaByteRounded rounds: 0.5 gives 127 here and 128 there.
uint32_t GR_AlphaByte(float alpha) {
    const float scaled = alpha * 255.0f;
    if (!(scaled >= 0.0f)) return 0;  // negative or NaN
    if (scaled >= 256.0f) return 255;
    const int a = static_cast<int>(scaled);
    return a > 255 ? 255u : static_cast<uint32_t>(a);
}

uint32_t GR_AlphaByteRounded(float alpha) {
    float scaled = alpha * 255.0f;
    if (!(scaled >= 0.0f)) return 0;
    if (scaled > 255.0f) scaled = 255.0f;
    return static_cast<uint32_t>(std::lround(scaled));
}

void GR_Colour_ApplyCornerIds(uint32_t colours[4]) {
    if (g_draw.cornerId) SetIds(colours);
}

// The result points into shared storage that a later call may overwrite, so use or copy it before
// asking again.
const uint32_t* GR_Colour_CornerColours(uint32_t colour, float alpha) {
    if ((colour & 0xFFFFFF) == 0xFFFFFF) {
        // Nearly equal alphas reuse the cached white: 0.50005 after 0.5 rebuilds nothing.
        if (std::fabs(alpha - g_draw.whiteAlpha) > 0.0001f) {
            g_draw.whiteAlpha = alpha;
            const uint32_t packed = GR_AlphaByte(alpha) << 24 | 0xFFFFFFu;
            for (int i = 0; i < 4; ++i) g_draw.whitePlain[i] = g_draw.whiteIds[i] = packed;
            SetIds(g_draw.whiteIds);
        }
        return g_draw.cornerId ? g_draw.whiteIds : g_draw.whitePlain;
    }
    const uint32_t packed = GR_AlphaByte(alpha) << 24 | (colour & 0xFFFFFF);
    for (uint32_t& c : g_draw.corners) c = packed;
    if (g_draw.cornerId) SetIds(g_draw.corners);
    return g_draw.corners;
}
