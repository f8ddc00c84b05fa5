// Untextured shapes (points, lines, rectangles, rounded rectangles,
// triangles, ellipses, arrows, buttons, health bars), the circle precision
// with its sine and cosine tables, clearing, and the user primitive of
// draw_primitive_begin ... draw_primitive_end.
//
// Every shape is written straight into the vertex batch as one reservation
// (two for arrows and outlined rectangles) with the white texture bound, at
// the current drawing depth, moved by the primitive offset (1, 1). Colours
// given as 0xBBGGRR take the current draw alpha; "packed" colours carry
// their own alpha byte. Main thread only.
#pragma once

#include <cstdint>

// --- circle precision -----------------------------------------------------------------
// Segments of a full circle: 4 below 4, a multiple of 4 up to 64, 64 above.
void GR_Draw_SetCirclePrecision(int32_t precision);
int32_t GR_Draw_GetCirclePrecision();
// Precision 24 (start-up).
void GR_Draw_ResetCirclePrecision();
// cos / sin of 2 pi k / precision for k = 0 ... precision.
const float* GR_Draw_CircleCos();
const float* GR_Draw_CircleSin();

// --- colours and clearing ---------------------------------------------------------------
uint32_t GR_Colour_MakeRGB(uint32_t r, uint32_t g, uint32_t b);
// Alpha byte of a float alpha: clamped to 0 ... 1, times 255, truncated.
uint32_t Alpha_ToByte(float alpha);
// Flushes the batch, then clears colour (packed), depth to 1 and stencil to 0.
void GR_Draw_Clear(uint32_t packed);
// Fills the bound target with an opaque packed colour by clearing its colour
// (depth and stencil kept) when that gives exactly the pixels of a quad over
// the whole viewport through the built-in colour program under the current
// render states (fog off): no game shader, the viewport the whole target,
// solid fill, no depth test, no stencil, every channel written, no alpha test
// that rejects alpha 1, and blend factors that pass an opaque source as it
// is. False, with nothing done, otherwise.
bool GR_Draw_FillByClear(uint32_t packed);
void GR_Draw_ClearAlpha(uint32_t colour, float alpha);

// --- shapes ----------------------------------------------------------------------------------
void GR_Draw_Point(float x, float y);
void GR_Draw_PointColour(float x, float y, uint32_t colour);
void GR_Draw_Line(float x1, float y1, float x2, float y2);
void GR_Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
void GR_Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void GR_Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1, uint32_t colour2);
void GR_Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
// Corner colours top-left, top-right, bottom-right, bottom-left (their low
// 24 bits; the current alpha is applied).
void GR_Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                             uint32_t c4, bool outline);
void GR_Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight, bool outline);
void GR_Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                             uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_RoundRectEx(float left, float top, float right, float bottom, float cornerWidth, float cornerHeight,
                         uint32_t packedCentre, uint32_t packedEdge, bool outline);
void GR_Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void GR_Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                            uint32_t c3, bool outline);
void GR_Draw_Circle(float x, float y, float radius, bool outline);
void GR_Draw_CircleColour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void GR_Draw_EllipseColourAlpha(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void GR_Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t packedCentre, uint32_t packedEdge,
                           bool outline);
void GR_Draw_Arrow(float x1, float y1, float x2, float y2, float headSize);
void GR_Draw_Button(float x1, float y1, float x2, float y2, bool up);
// Direction 0 (and any other value) fills from the left, 1 from the right,
// 2 from the top, 3 from the bottom; amount 0 ... 100.
void GR_Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minimum,
                       uint32_t middle, uint32_t maximum, int32_t direction, bool showBack, bool showBorder);
// Even mix of two 0xBBGGRR colours by t, each channel rounded (ties to even).
uint32_t GR_Colour_Mix(uint32_t a, uint32_t b, float t);

// --- user primitive ------------------------------------------------------------------------
constexpr int32_t PRIMITIVE_MAX_VERTICES = 1001;
// Kind 1 ... 6 (point list ... triangle fan); texture -1 none, a texture id,
// or the address of a known texture-page entry. False after reporting
// "Illegal texture supplied." (the kind stays set, no texture).
bool GR_Primitive_Begin(int32_t kind, int64_t texture);
void GR_Primitive_Vertex(float x, float y);
void GR_Primitive_VertexColour(float x, float y, uint32_t colour, float alpha);
void GR_Primitive_VertexTexture(float x, float y, float u, float v);
void GR_Primitive_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
void GR_Primitive_End();
// Vertices buffered since the last begin.
int32_t GR_Primitive_VertexCount();
