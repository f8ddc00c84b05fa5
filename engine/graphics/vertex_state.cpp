// The drawing depth, draw colour and alpha, and the corner colours of quads.
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/quad_lookups_internal.h"

#include <cmath>

namespace {

// The functions here keep no state of their own: they read and write this one record inside the
// graphics state, so a setter takes effect at the next read.
GraphicsState::Draw& DrawRecord() { return Graphics_State().draw; }

// Marks each corner through bit 0 (lowest of red) and bit 16 (lowest of blue), clearing them first
// where the colour may have them set. Opaque white becomes 0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE and
// 0xFFFFFFFF, a change of at most one step per channel.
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
    DrawRecord().depth = depth;
}

void GR_SetDepthUnclamped(float depth) { DrawRecord().depth = depth; }
float GR_GetDepth() { return DrawRecord().depth; }

// The top byte is dropped so that GR_Draw_GetColour can OR the separately kept alpha into it.
void GR_Draw_SetColour(uint32_t colour) { DrawRecord().colour = colour & 0xFFFFFF; }
uint32_t GR_Draw_GetColourRGB() { return DrawRecord().colour; }
uint32_t GR_Draw_GetColour() { return DrawRecord().alpha << 24 | DrawRecord().colour; }
uint32_t GR_Draw_GetAlphaByte() { return DrawRecord().alpha; }

void GR_Draw_SetAlpha(float alpha) {
    if (!(alpha > 0.0f)) alpha = 0.0f;  // NaN too
    if (alpha > 1.0f) alpha = 1.0f;
    // Truncation makes the round trip lossy: 0.5 gives 127.5, is kept as 127 and reads back as
    // about 0.498.
    DrawRecord().alpha = static_cast<uint32_t>(alpha * 255.0f);
}

float GR_Draw_GetAlpha() { return static_cast<float>(DrawRecord().alpha) / 255.0f; }

void GR_Draw_SetDefaultColour(uint32_t packed) { DrawRecord().defaultColour = packed; }
uint32_t GR_Draw_GetDefaultColour() { return DrawRecord().defaultColour; }

void GR_Draw_ResetToDefault() {
    GraphicsState::Draw& d = DrawRecord();
    d.colour = d.defaultColour & 0xFFFFFF;
    d.alpha = d.defaultColour >> 24;
}

void GR_Draw_ResetState() {
    GraphicsState::Draw& d = DrawRecord();
    d.colour = d.defaultColour & 0xFFFFFF;
    d.alpha = 255;
}
void GR_Draw_SetCornerId(bool on) { DrawRecord().cornerId = on; }
bool GR_Draw_GetCornerId() { return DrawRecord().cornerId; }

uint32_t GR_AlphaByte(float alpha) {
    const float scaled = alpha * 255.0f;
    if (!(scaled >= 0.0f)) return 0;  // negative or NaN
    // Large values must be caught before the cast, since converting a float beyond int's range is
    // undefined.
    if (scaled >= 256.0f) return 255;
    const int a = static_cast<int>(scaled);
    return a > 255 ? 255u : static_cast<uint32_t>(a);
}

uint32_t GR_AlphaByteRounded(float alpha) {
    float scaled = alpha * 255.0f;
    if (!(scaled >= 0.0f)) return 0;
    if (scaled > 255.0f) scaled = 255.0f;
    // Halves round away from zero, so alpha 0.5 gives 128 here and 127 from GR_AlphaByte.
    return static_cast<uint32_t>(std::lround(scaled));
}

void GR_Colour_ApplyCornerIds(uint32_t colours[4]) {
    if (DrawRecord().cornerId) SetIds(colours);
}

const uint32_t* GR_Colour_CornerColours(uint32_t colour, float alpha) {
    if (const uint32_t* white = GR_Colour_PackedWhite(colour, alpha)) return white;
    GraphicsState::Draw& d = DrawRecord();
    if ((colour & 0xFFFFFF) == 0xFFFFFF) {
        d.whiteAlpha = alpha;
        const uint32_t packed = GR_AlphaByte(alpha) << 24 | 0xFFFFFFu;
        // Both white variants are filled whatever the switch says, so the two stay in step with
        // whiteAlpha.
        for (int i = 0; i < 4; ++i) d.whitePlain[i] = d.whiteIds[i] = packed;
        SetIds(d.whiteIds);
        return d.cornerId ? d.whiteIds : d.whitePlain;
    }
    const uint32_t packed = GR_AlphaByte(alpha) << 24 | (colour & 0xFFFFFF);
    // Other colours share this one buffer, rewritten on each such call; the white arrays are left
    // as they are.
    for (uint32_t& c : d.corners) c = packed;
    if (d.cornerId) SetIds(d.corners);
    return d.corners;
}
