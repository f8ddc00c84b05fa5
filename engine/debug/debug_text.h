// Debug text in the engine's small bitmap font and plain rectangles, drawn
// straight into the vertex batch in the overlay's pixel-space state.
#pragma once

#include <cstdint>

#include "engine/assets/debug_font.h"  // DebugGlyph

struct GpuTexture;
struct VertexTextured;

// The entry of a character code, null outside 32..136.
const DebugGlyph* DebugText_Glyph(int32_t code);
// The line step of the debug displays (the at sign's height + 2).
float DebugText_LineHeight();
// The debug font texture (built-in image 15, kept by the built-in image
// table); null without a device.
GpuTexture* DebugText_FontTexture();

// Draws at most `limit` characters (negative: no limit) scaled by sx, sy;
// the advance in whole pixels.
int32_t DebugText_Draw(float x, float y, float sx, float sy, uint32_t colour, const char* text, int32_t limit);
// The text four times in the outline colour around it, then in the text
// colour; the advance + 2, or 0 for a null format.
int32_t Debug_DrawTextOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Sum of the glyph widths of at most `limit` characters (negative: all).
int32_t DebugText_Width(const char* text, int32_t limit);
// A filled rectangle of four strip vertices; the vertices (null when none).
VertexTextured* Debug_DrawRect(float x, float y, float width, float height, uint32_t colour);

// Around debug drawing outside the overlay frame: the pixel-space state
// with the font texture bound, then everything put back.
void DebugOverlay_Begin2D();
void DebugOverlay_End2D();
