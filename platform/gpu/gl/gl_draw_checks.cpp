// What consecutive draws must share to be drawn as one pass: blends, states,
// the position's matrix and the quad's positions read back.
#include "platform/gpu/gl/gl_draw_checks.h"

#include <cmath>
#include <cstring>

#include "platform/gpu/gpu_glsl_names.h"

// Tests whether draws can be merged, refusing with false, null or Other when something needed is
// not known. The blend and state checks are plain comparisons. The position checks form a chain:
// GlDraw_FindQuadFacts stores on the program where its matrix lies, GlDraw_ElementFor and
// GlDraw_MatrixBytes turn that into a vertex element and 64 bytes, GlDraw_ReadElementBytes fetches
// the vertices and GlDraw_ClipOf projects them. The facts must be found first, since the later
// steps take them from the program.
GlBlendKind GlDraw_BlendKind(const GpuRenderTargetBlendDesc& b) {
    if (!b.blendEnable || b.blendOp != GpuBlendOp::Add || b.blendOpAlpha != GpuBlendOp::Add ||
        b.renderTargetWriteMask != GPU_COLOR_WRITE_ALL)
        return GlBlendKind::Other;
    if (b.srcBlend == GpuBlend::SrcAlpha && b.destBlend == GpuBlend::InvSrcAlpha &&
        b.srcBlendAlpha == GpuBlend::SrcAlpha && b.destBlendAlpha == GpuBlend::InvSrcAlpha)
        return GlBlendKind::Normal;
    if (b.srcBlend == GpuBlend::SrcAlpha && b.destBlend == GpuBlend::One && b.srcBlendAlpha == GpuBlend::SrcAlpha &&
        b.destBlendAlpha == GpuBlend::One)
        return GlBlendKind::Added;
    // Alpha uses InvSrcAlpha where colour uses InvSrcColor, so each channel follows dest * (1 -
    // src): 0.8 under a source of 0.25 becomes 0.6.
    if (b.srcBlend == GpuBlend::Zero && b.destBlend == GpuBlend::InvSrcColor && b.srcBlendAlpha == GpuBlend::Zero &&
        b.destBlendAlpha == GpuBlend::InvSrcAlpha)
        return GlBlendKind::Subtracted;
    return GlBlendKind::Other;
}

// Compares only whether the scissor test is on; the rectangles themselves are left to the caller,
// as BlendsNormallyOverHeld does.
bool GlDraw_SameRaster(const GpuRasterizerDesc& a, const GpuRasterizerDesc& b) {
    return a.fillMode == b.fillMode && a.cullMode == b.cullMode && a.frontCounterClockwise == b.frontCounterClockwise &&
           a.depthBias == b.depthBias && a.slopeScaledDepthBias == b.slopeScaledDepthBias &&
           a.depthClipEnable == b.depthClipEnable && a.scissorEnable == b.scissorEnable;
}

// Stencil is compared only as on or off. That is enough for a pair: a pass with a depth view is
// not held while stencil is enabled, so equal means both off.
bool GlDraw_SameDepth(const GpuDepthStencilDesc& a, const GpuDepthStencilDesc& b) {
    return a.depthEnable == b.depthEnable && a.depthWriteAll == b.depthWriteAll && a.depthFunc == b.depthFunc &&
           a.stencilEnable == b.stencilEnable;
}

bool GlDraw_SameViewport(const GpuViewport& a, const GpuViewport& b) {
    return a.topLeftX == b.topLeftX && a.topLeftY == b.topLeftY && a.width == b.width && a.height == b.height &&
           a.minDepth == b.minDepth && a.maxDepth == b.maxDepth;
}

const GlLayoutElement* GlDraw_ElementFor(const GlProgram& program, const CGlInputLayout* layout,
                                         const std::string& name, GLuint* location) {
    if (layout == nullptr) return nullptr;
    // Goes from the shader's name to its semantic and index, then to the layout element with the
    // same two. The place in program.inputs doubles as the attribute location, so that order must
    // match the linked program. The result points into the layout and lives no longer than its
    // elements.
    for (size_t i = 0; i < program.inputs.size(); ++i) {
        if (program.inputs[i].name != name) continue;
        for (const GlLayoutElement& e : layout->elements) {
            if (e.semantic == program.inputs[i].semantic && e.index == program.inputs[i].index) {
                if (location != nullptr) *location = static_cast<GLuint>(i);
                return &e;
            }
        }
    }
    return nullptr;
}

void GlDraw_FindQuadFacts(const GlFunctions& gl, GlProgram* program) {
    if (program->pairFactsFound) return;
    // Set before the search, so a program whose texts do not fit is not searched again; its facts
    // simply stay unset.
    program->pairFactsFound = true;
    GlPositionTransform transform;
    if (GlShader_PositionTransform(program->vertexText, &transform)) {
        GLint uniforms = 0;
        gl.GetProgramiv(program->name, GL_ACTIVE_UNIFORMS, &uniforms);
        // GL lists an array of matrices once, under the name of its first element, so the lookup
        // asks for "[0]" whichever element the shader uses.
        const std::string wanted = transform.element >= 0 ? transform.matrix + "[0]" : transform.matrix;
        for (GLint u = 0; u < uniforms; ++u) {
            char name[256];
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.GetActiveUniform(program->name, static_cast<GLuint>(u), sizeof name, &length, &size, &type, name);
            if (wanted != name || type != GL_FLOAT_MAT4) continue;
            const GLuint index = static_cast<GLuint>(u);
            GLint block = -1, offset = -1, stride = 0, rowMajor = 0;
            gl.GetActiveUniformsiv(program->name, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
            gl.GetActiveUniformsiv(program->name, 1, &index, GL_UNIFORM_OFFSET, &offset);
            gl.GetActiveUniformsiv(program->name, 1, &index, GL_UNIFORM_ARRAY_STRIDE, &stride);
            gl.GetActiveUniformsiv(program->name, 1, &index, GL_UNIFORM_IS_ROW_MAJOR, &rowMajor);
            const int element = transform.element >= 0 ? transform.element : 0;
            // A block of -1 means a uniform outside any block, which has no buffer to read from.
            // Leaving the loop here keeps hasPositionTransform unset, so callers refuse the
            // program.
            if (block < 0 || static_cast<size_t>(block) >= program->blocks.size() || offset < 0 || element >= size)
                break;
            program->hasPositionTransform = true;
            program->positionTransform = transform;
            program->matrixBinding = program->blocks[static_cast<size_t>(block)].binding;
            // Element 2 of an array at offset 16 with a stride of 64 starts at byte 144.
            program->matrixOffset = offset + element * stride;
            program->matrixRowMajor = rowMajor != 0;
            break;
        }
    }
    std::string sampler, texcoord, input;
    uint32_t slot = 0;
    // Each test feeds the next: the pixel text names the sampler and the varying, the vertex text
    // traces that varying to an input, and the sampler's name yields the slot.
    if (GlShader_SingleTexelPixel(program->pixelText, &sampler, &texcoord) &&
        GlShader_PassedInput(program->vertexText, texcoord, &input) &&
        GpuGlsl_SlotSuffix(sampler.c_str(), 's', &slot) && slot < kGlTextureSlots) {
        program->singleTexel = true;
        program->texelSlot = slot;
        program->texcoordInput = input;
    }
    std::string colour;
    if (GlShader_SingleColourPixel(program->pixelText, &colour) &&
        GlShader_PassedInput(program->vertexText, colour, &input, "vec4")) {
        program->singleColour = true;
        program->colourInput = input;
    }
}

const uint8_t* GlDraw_MatrixBytes(const GlProgram& program, const GpuRef<IGpuBuffer> (&buffers)[2][14]) {
    // Bindings are numbered 16 to a stage, so 19 is stage 1, slot 3. Slots 14 and 15 can come out
    // of the remainder but lie beyond the array, hence the check below.
    const uint32_t stage = program.matrixBinding / 16, slot = program.matrixBinding % 16;
    if (stage >= 2 || slot >= 14 || program.matrixOffset < 0) return nullptr;
    const auto* buffer = static_cast<const CGlBuffer*>(buffers[stage][slot].Get());
    const size_t at = static_cast<size_t>(program.matrixOffset);
    if (buffer == nullptr || !buffer->constantsKnown || at + 64 > buffer->constants.size()) return nullptr;
    // Points into the buffer's own copy of its constants, so a caller that needs the matrix after
    // they change must copy it, as the held draw does.
    return buffer->constants.data() + at;
}

bool GlDraw_ReadElementBytes(const GlFunctions& gl, const CGlBuffer* buffer, uint32_t offset, uint32_t stride,
                             uint32_t start, const GlLayoutElement& element, GpuFormat format, size_t size, uint8_t* out) {
    if (buffer == nullptr || buffer->name == 0 || buffer->mapped || stride == 0 || element.format != format)
        return false;
    // Worked out in 64 bits so that a large start times stride cannot wrap and pass the size
    // check.
    const uint64_t first = static_cast<uint64_t>(offset) + static_cast<uint64_t>(start) * stride;
    const uint64_t bytes = static_cast<uint64_t>(kGlQuadVertices) * stride;
    // The element must end within its stride, or the last vertex's copy would run past the bytes
    // read.
    if (first + bytes > buffer->Desc().byteWidth || element.offset + size > stride) return false;
    uint8_t data[kGlQuadVertices * 256];
    // The stack buffer allows 256 bytes a vertex; a quad with a wider stride is refused.
    if (bytes > sizeof data) return false;
    // The copy-read target leaves the array buffer binding, which attribute setup depends on, as
    // it was.
    gl.BindBuffer(GL_COPY_READ_BUFFER, buffer->name);
    gl.GetBufferSubData(GL_COPY_READ_BUFFER, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(bytes), data);
    gl.BindBuffer(GL_COPY_READ_BUFFER, 0);
    for (uint32_t v = 0; v < kGlQuadVertices; ++v) std::memcpy(out + v * size, data + v * stride + element.offset, size);
    return true;
}

void GlDraw_SetAttribute(const GlFunctions& gl, GLuint location, const GlLayoutElement& element, bool integerInput,
                         GLsizei stride, uintptr_t at) {
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLboolean normalised = GL_FALSE;
    switch (element.format) {
        case GpuFormat::R32_Float: size = 1; break;
        case GpuFormat::R32G32_Float: size = 2; break;
        case GpuFormat::R32G32B32_Float: size = 3; break;
        case GpuFormat::R8G8B8A8_Unorm: type = GL_UNSIGNED_BYTE; normalised = GL_TRUE; break;
        // GL takes GL_BGRA in place of a component count, and only with normalised data for
        // unsigned bytes.
        case GpuFormat::B8G8R8A8_Unorm: size = GL_BGRA; type = GL_UNSIGNED_BYTE; normalised = GL_TRUE; break;
        case GpuFormat::R8G8B8A8_Uint: type = GL_UNSIGNED_BYTE; break;
        default: break;
    }
    const void* pointer = reinterpret_cast<const void*>(at);
    if (element.format == GpuFormat::R8G8B8A8_Uint && integerInput)
        gl.VertexAttribIPointer(location, 4, GL_UNSIGNED_BYTE, stride, pointer);
    else
        gl.VertexAttribPointer(location, size, type, normalised, stride, pointer);
}

bool GlDraw_ClipOf(const uint8_t* position, const float (&matrix)[16], bool rowMajor, float (&out)[4]) {
    constexpr float kFarthest = 1e6f;  // positions known exactly as floats
    float p[4] = {0, 0, 0, 1};
    std::memcpy(p, position, 12);
    for (int j = 0; j < 4; ++j) {
        out[j] = 0;
        // A row vector times the matrix: out[j] sums p[i] * M[i][j], and only the place of M[i][j]
        // depends on the storage. The x translation M[3][0] is matrix[12] when row major,
        // otherwise matrix[3].
        for (int i = 0; i < 4; ++i) out[j] += p[i] * (rowMajor ? matrix[i * 4 + j] : matrix[j * 4 + i]);
    }
    // With w at exactly 1 no division is needed, so callers use x and y directly as normalised
    // device coordinates. They may lie outside -1..1. A NaN fails these comparisons and is
    // refused.
    return out[3] == 1.0f && std::fabs(out[0]) < kFarthest && std::fabs(out[1]) < kFarthest && out[2] >= 0.0f &&
           out[2] <= 1.0f;
}
