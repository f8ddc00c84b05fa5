// What consecutive draws must share to be drawn as one pass (internal to
// platform/gpu/gl): the same quad through the same matrix, viewport,
// rasteriser and depth states, and a blend whose 8-bit result a pixel
// program can reproduce (gl_draw_pair.cpp, gl_draw_run.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gpu/gl/gl_objects.h"

constexpr uint32_t kGlQuadVertices = 6;  // a quad as a triangle list
constexpr uint32_t kGlTextureSlots = 8;  // the slots a pixel program's samplers bind to
constexpr uint32_t kGlMostRunPasses = 4;  // passes of a run drawn as one

// The blends a pass drawn as one reproduces, on colour and alpha alike with
// every channel written: source alpha and its inverse ("normal"), source
// alpha and one ("added"), zero and the source's inverse ("subtracted").
enum class GlBlendKind : uint8_t { Other, Normal, Added, Subtracted };
GlBlendKind GlDraw_BlendKind(const GpuRenderTargetBlendDesc& blend);

bool GlDraw_SameRaster(const GpuRasterizerDesc& a, const GpuRasterizerDesc& b);
bool GlDraw_SameDepth(const GpuDepthStencilDesc& a, const GpuDepthStencilDesc& b);
bool GlDraw_SameViewport(const GpuViewport& a, const GpuViewport& b);

// The layout element feeding the input `name` of `program` (and the input's
// location), or null.
const GlLayoutElement* GlDraw_ElementFor(const GlProgram& program, const CGlInputLayout* layout,
                                         const std::string& name, GLuint* location = nullptr);
// Finds once what the program's texts are for a pass drawn as one: the
// position's matrix (its block binding and offset, through the linked
// program) and whether the pixel program is a single texel handed on from a
// vertex input, or a single colour handed on from one.
void GlDraw_FindQuadFacts(const GlFunctions& gl, GlProgram* program);
// The 64 bytes of a program's position matrix in the bound buffers, or null
// when they are not known.
const uint8_t* GlDraw_MatrixBytes(const GlProgram& program, const GpuRef<IGpuBuffer> (&buffers)[2][14]);
// Points the attribute at `location` to `element` of vertices `stride` bytes
// apart from byte `at` of the bound array buffer (an integer input of
// R8G8B8A8_Uint fed without conversion).
void GlDraw_SetAttribute(const GlFunctions& gl, GLuint location, const GlLayoutElement& element, bool integerInput,
                         GLsizei stride, uintptr_t at);
// An element of a quad's vertices (`size` bytes each, of `format`) read
// back from its buffer into out[0 .. 6 * size); false when it cannot be.
bool GlDraw_ReadElementBytes(const GlFunctions& gl, const CGlBuffer* buffer, uint32_t offset, uint32_t stride,
                             uint32_t start, const GlLayoutElement& element, GpuFormat format, size_t size, uint8_t* out);
template <size_t N>
bool GlDraw_ReadElements(const GlFunctions& gl, const CGlBuffer* buffer, uint32_t offset, uint32_t stride,
                         uint32_t start, const GlLayoutElement& element, GpuFormat format,
                         uint8_t (&out)[kGlQuadVertices][N]) {
    return GlDraw_ReadElementBytes(gl, buffer, offset, stride, start, element, format, N, &out[0][0]);
}
// The positions of a quad's vertices (12 bytes each) read back from its
// buffer; false when they cannot be.
inline bool GlDraw_ReadPositions(const GlFunctions& gl, const CGlBuffer* buffer, uint32_t offset, uint32_t stride,
                                 uint32_t start, const GlLayoutElement& element, uint8_t (&out)[kGlQuadVertices][12]) {
    return GlDraw_ReadElements(gl, buffer, offset, stride, start, element, GpuFormat::R32G32B32_Float, out);
}
// A position's clip coordinates through `matrix` (16 floats, row major or
// not); false unless w is exactly 1, x and y lie within a million and depth
// within 0..1 (nothing clipped).
bool GlDraw_ClipOf(const uint8_t* position, const float (&matrix)[16], bool rowMajor, float (&out)[4]);
