// Consecutive passes over one target drawn as one on llvmpipe: a quad over
// most of the target with a blend the run reproduces is held back; each next
// draw of the same quad through the same matrix and states joins it, and the
// run is drawn through one program (GlShader_RunTexts) that reads the
// target's bytes once and blends every pass's colour over them in integers.
#include <algorithm>
#include <cstring>

#include "platform/gpu/gl/gl_device.h"
#include "platform/gpu/gl/gl_run.h"
#include "platform/gpu/gpu_glsl_names.h"

namespace {

// Counts passes, not GL calls: a run of three adds 3 with its one DrawArrays, while a held draw
// that nothing joined adds nothing.
uint64_t g_runDraws = 0;
// Read only by HoldsAsFirstOfRun, so switching it off stops new runs from starting; a run already
// held can still be joined and is still drawn.
bool g_runsOn = true;

// Programs that failed to build count towards this cap too, and only GlRun_Forget removes entries.
// At the cap, a new combination gets nullptr, so JoinsRun refuses the draw.
constexpr size_t kMostRunPrograms = 32;
// Limits the inputs of all passes of a run added together, and is also the range of attribute bits
// DrawRun walks when it enables and disables arrays.
constexpr GLint kMostAttributes = 16;
// The share of the target a quad covers to be held as the first of a run
// (runs are of passes over the whole view: a quad off by a few pixels still
// joins, a sprite does not).
constexpr float kLeastRunCover = 0.5f;

// These are all two-dimensional types, matching DrawRun, which binds every sampled view of a run
// to GL_TEXTURE_2D.
bool IsSamplerType(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_INT_SAMPLER_2D || type == GL_UNSIGNED_INT_SAMPLER_2D ||
           type == GL_SAMPLER_2D_SHADOW;
}

// Copies the bytes because vertex and matrix data arrive as plain byte arrays with no promise of
// float alignment.
float FloatAt(const uint8_t* bytes) {
    float f;
    std::memcpy(&f, bytes, 4);
    return f;
}

// Whether six vertices are an upright rectangle at one depth split along a
// diagonal into two triangles: every pixel inside is covered by exactly one
// fragment, so each reads only the texel it writes.
bool IsSplitRectangle(const uint8_t (&positions)[kGlQuadVertices][12]) {
    float x[kGlQuadVertices], y[kGlQuadVertices];
    for (uint32_t v = 0; v < kGlQuadVertices; ++v) {
        x[v] = FloatAt(positions[v]);
        y[v] = FloatAt(positions[v] + 4);
        // Depth is compared by its bits, so 0.0 and -0.0 count as different and the quad is
        // refused; that only costs a merge.
        if (std::memcmp(positions[v] + 8, positions[0] + 8, 4) != 0) return false;
    }
    const float x0 = *std::min_element(x, x + kGlQuadVertices), x1 = *std::max_element(x, x + kGlQuadVertices);
    const float y0 = *std::min_element(y, y + kGlQuadVertices), y1 = *std::max_element(y, y + kGlQuadVertices);
    // A quad with no width or no height is refused here. Together with the corner test below, this
    // also turns away coordinates that are not numbers, since every comparison with them fails.
    if (!(x0 < x1) || !(y0 < y1)) return false;
    for (uint32_t v = 0; v < kGlQuadVertices; ++v)
        if ((x[v] != x0 && x[v] != x1) || (y[v] != y0 && y[v] != y1)) return false;
    auto same = [&](uint32_t a, uint32_t b) { return x[a] == x[b] && y[a] == y[b]; };
    // Each triangle has three distinct corners; they share two, opposite each other.
    for (uint32_t t = 0; t < 2; ++t)
        if (same(3 * t, 3 * t + 1) || same(3 * t, 3 * t + 2) || same(3 * t + 1, 3 * t + 2)) return false;
    uint32_t shared[2], count = 0;
    for (uint32_t a = 0; a < 3; ++a)
        for (uint32_t b = 3; b < 6; ++b)
            if (same(a, b) && count < 2) shared[count++] = a;
    if (count != 2) return false;
    // The ends of a diagonal differ in both x and y. With (0,0) (4,0) (0,4) and (4,0) (4,4) (0,4),
    // the shared corners are (4,0) and (0,4), which passes. Two triangles sharing a side, such as
    // (0,0) to (4,0), would have equal y there and would overlap, so some pixels would be shaded
    // twice.
    return x[shared[0]] != x[shared[1]] && y[shared[0]] != y[shared[1]];
}

// Whether the quad, through the matrix, covers at least kLeastRunCover of the
// target (clip space -1 to 1 in x and y), with w above 0 at every corner.
bool CoversMostOfTarget(const uint8_t (&positions)[kGlQuadVertices][12], const uint8_t* matrix, bool rowMajor) {
    // The bounds start outside the -1 to 1 range on the wrong side, so the first corners pull them
    // in. If all corners lie past one edge, the clamped width or height below comes out negative
    // and the quad is refused.
    float lowX = 2, highX = -2, lowY = 2, highY = -2;
    for (uint32_t v = 0; v < kGlQuadVertices; ++v) {
        const float in[4] = {FloatAt(positions[v]), FloatAt(positions[v] + 4), FloatAt(positions[v] + 8), 1.0f};
        float out[4];
        for (int j = 0; j < 4; ++j) {
            out[j] = 0;
            // The position is a row vector times the matrix. Element (r, j) sits at index r * 4 +
            // j when rows are stored together and at j * 4 + r when columns are; with the wrong
            // flag the matrix would be read transposed.
            for (int r = 0; r < 4; ++r) out[j] += in[r] * FloatAt(matrix + 4 * (rowMajor ? r * 4 + j : j * 4 + r));
        }
        // Tested before the divisions below: a corner at or behind w = 0 has no usable projected
        // place, and its quotient would spoil the bounds.
        if (!(out[3] > 0)) return false;
        lowX = std::min(lowX, out[0] / out[3]);
        highX = std::max(highX, out[0] / out[3]);
        lowY = std::min(lowY, out[1] / out[3]);
        highY = std::max(highY, out[1] / out[3]);
    }
    const float width = std::min(highX, 1.0f) - std::max(lowX, -1.0f);
    const float height = std::min(highY, 1.0f) - std::max(lowY, -1.0f);
    // The whole target is 2 by 2 in clip space, area 4, so half of it is 2. A quad from -1 to 1 in
    // x and -0.2 to 1 in y gives 2 * 1.2 = 2.4 and is held; one from 0 to 1 in both gives 1 and is
    // not. The area is that of the corners' bounding box, cut to the target.
    return width > 0 && height > 0 && width * height >= kLeastRunCover * 4.0f;
}

// Links the run's program from its two stages and binds every pass's
// inputs, blocks and samplers where the draw puts them.
bool LinkRun(CGlShared& shared, GlRunProgram* run, GLuint vertex, GLuint pixel) {
    const GlFunctions& gl = shared.gl;
    GLint units = 0, bindings = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    gl.GetIntegerv(GL_MAX_UNIFORM_BUFFER_BINDINGS, &bindings);
    const GLuint name = gl.CreateProgram();
    if (name == 0) return false;
    // Stored before anything can fail, so that GlRun_Forget can delete the GL program even when
    // the link does not succeed.
    run->name = name;
    gl.AttachShader(name, vertex);
    gl.AttachShader(name, pixel);
    GLuint location = 0;
    for (size_t k = 0; k < run->passes.size(); ++k) {
        // Passes take consecutive locations: if pass 0 has two inputs they get 0 and 1, and pass 1
        // starts at 2. DrawRun adds the input's index to this start, so both must walk the inputs
        // in the same order.
        run->firstInput.push_back(location);
        for (const GlVertexInput& input : run->passes[k]->inputs) {
            if (location >= static_cast<GLuint>(kMostAttributes)) return false;
            // Attribute locations only take effect at the next link, so all of them are bound
            // before LinkProgram.
            gl.BindAttribLocation(name, location++, GlShader_RunName(k, input.name).c_str());
        }
    }
    gl.LinkProgram(name);
    // A shader marked for deletion lives on while it is attached; detaching lets the DeleteShader
    // calls in GlRun_Program free it.
    gl.DetachShader(name, vertex);
    gl.DetachShader(name, pixel);
    GLint ok = 0;
    gl.GetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) return false;

    GLint blocks = 0;
    gl.GetProgramiv(name, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint b = 0; b < blocks; ++b) {
        char blockName[256];
        GLsizei length = 0;
        gl.GetActiveUniformBlockName(name, static_cast<GLuint>(b), sizeof blockName, &length, blockName);
        size_t pass = 0;
        std::string original;
        if (!GlShader_RunPassOf(blockName, &pass, &original) || pass >= run->passes.size()) return false;
        uint32_t slot = 0;
        GpuGlsl_SlotSuffix(original.c_str(), 'b', &slot);
        // Constant buffers are kept in 14 slots per stage, so 13 is the last index DrawRun may use
        // with this entry.
        if (slot > 13) slot = 13;
        GLint byVertex = 0, dataSize = 0;
        gl.GetActiveUniformBlockiv(name, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_REFERENCED_BY_VERTEX_SHADER,
                                   &byVertex);
        gl.GetActiveUniformBlockiv(name, static_cast<GLuint>(b), GL_UNIFORM_BLOCK_DATA_SIZE, &dataSize);
        // Bound as the pass's own program binds it (a twin's carried blocks at the pixel stage).
        const std::vector<std::string>& carried = run->passes[pass]->pixelBlocks;
        const bool pixelBlock = std::find(carried.begin(), carried.end(), original) != carried.end();
        // The binding point is the first run block plus the entry's index in run->blocks. DrawRun
        // recomputes it the same way, so entries must be appended in this order and not rearranged
        // afterwards.
        const GLuint binding = kGlRunFirstBlock + static_cast<GLuint>(run->blocks.size());
        if (binding >= static_cast<GLuint>(bindings)) return false;
        gl.UniformBlockBinding(name, static_cast<GLuint>(b), binding);
        // Stage 0 takes the buffer from the vertex slots and stage 1 from the pixel slots. A block
        // that both stages read goes to stage 0 unless it is one of the carried pixel blocks.
        run->blocks.push_back({static_cast<uint32_t>(pass), byVertex && !pixelBlock ? 0u : 1u, slot, dataSize});
    }

    GLint uniforms = 0;
    gl.GetProgramiv(name, GL_ACTIVE_UNIFORMS, &uniforms);
    GLint previous = 0;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    // Uniform1i writes to the program in use, so the run's program is made current for the loop
    // and the previous one is put back afterwards, on failure as well.
    gl.UseProgram(name);
    bool fits = true;
    for (GLint u = 0; u < uniforms && fits; ++u) {
        char uniformName[256];
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum type = 0;
        gl.GetActiveUniform(name, static_cast<GLuint>(u), sizeof uniformName, &length, &arraySize, &type, uniformName);
        if (!IsSamplerType(type)) continue;
        size_t pass = 0;
        std::string original;
        uint32_t slot = 0;
        const GLuint unit = kGlRunFirstUnit + static_cast<GLuint>(run->samplers.size());
        // A sampler array is refused because each entry stands for one unit. The unit must fit
        // both the range set aside for runs and the number of units the driver reports.
        fits = GlShader_RunPassOf(uniformName, &pass, &original) && pass < run->passes.size() && arraySize == 1 &&
               unit <= kGlRunLastUnit && unit < static_cast<GLuint>(units);
        if (!fits) break;
        GpuGlsl_SlotSuffix(original.c_str(), 's', &slot);
        if (slot > kGlTextureSlots - 1) slot = kGlTextureSlots - 1;
        const GLint at = gl.GetUniformLocation(name, uniformName);
        if (at >= 0) gl.Uniform1i(at, static_cast<GLint>(unit));
        // Samplers are recorded under the pixel stage with no data size; the index of the entry
        // gives its texture unit, as with the blocks.
        run->samplers.push_back({static_cast<uint32_t>(pass), 1u, slot, 0});
    }
    gl.UseProgram(static_cast<GLuint>(previous));
    return fits;
}

}  // namespace

uint64_t GlContext_RunDraws() { return g_runDraws; }
void GlContext_SetDrawRuns(bool on) { g_runsOn = on; }

// Finds or builds the program for this exact sequence of passes and blends. Order matters: A then
// B is a different entry from B then A, since blending depends on it. Returns nullptr when the
// passes cannot be joined.
GlRunProgram* GlRun_Program(CGlShared& shared, const GlProgram* const* passes, const GlBlendKind* blends,
                            size_t count) {
    for (GlRunProgram* made : shared.runPrograms)
        if (made->passes.size() == count && std::equal(passes, passes + count, made->passes.begin()) &&
            std::equal(blends, blends + count, made->blends.begin()))
            return made->linked ? made : nullptr;
    if (shared.runPrograms.size() >= kMostRunPrograms) return nullptr;
    auto* run = new GlRunProgram;
    run->passes.assign(passes, passes + count);
    run->blends.assign(blends, blends + count);
    for (const GlProgram* p : run->passes) {
        // Both shader serials of every pass are kept so that GlRun_Forget can find the runs built
        // from a given shader.
        run->serials.push_back(p->vertexSerial);
        run->serials.push_back(p->pixelSerial);
    }
    shared.runPrograms.push_back(run);  // one that fails is remembered as such
    std::vector<GlRunPassText> texts;
    for (size_t k = 0; k < count; ++k) texts.push_back({&passes[k]->vertexText, &passes[k]->pixelText, blends[k]});
    GlRunTexts joined;
    if (!GlShader_RunTexts(texts, &joined)) return nullptr;
    const GlFunctions& gl = shared.gl;
    GLuint vertex = 0, pixel = 0;
    // The steps stop at the first failure, so a shader name may still be 0 when the clean-up below
    // is reached.
    bool linked = GlShader_Compile(shared, GL_VERTEX_SHADER, joined.vertex.data(), joined.vertex.size(), &vertex) &&
                  GlShader_Compile(shared, GL_FRAGMENT_SHADER, joined.pixel.data(), joined.pixel.size(), &pixel) &&
                  LinkRun(shared, run, vertex, pixel);
    if (vertex != 0) gl.DeleteShader(vertex);
    if (pixel != 0) gl.DeleteShader(pixel);
    shared.DrainErrors();
    run->linked = linked;
    return linked ? run : nullptr;
}

// Drops every run that uses the shader with this serial, or all runs when the serial is 0. The GL
// program is deleted only when current is set; otherwise just the record goes.
void GlRun_Forget(CGlShared& shared, uint64_t serial, bool current) {
    std::vector<GlRunProgram*> kept;
    for (GlRunProgram* run : shared.runPrograms) {
        if (serial != 0 && std::find(run->serials.begin(), run->serials.end(), serial) == run->serials.end()) {
            kept.push_back(run);
            continue;
        }
        if (current && run->name != 0) shared.gl.DeleteProgram(run->name);
        delete run;
    }
    shared.runPrograms.swap(kept);
}

// Answers Other for anything a run cannot reproduce, not just for an unsuitable blend. A different
// answer also promises non-null shaders, blend state, layout and vertex buffer, which the callers
// and RunPositions then use without testing.
GlBlendKind CGlContext::RunBlend() const {
    if (m_state.topology != GpuPrimitiveTopology::TriangleList || !m_state.vs || !m_state.ps || !m_state.hasViewport || !m_state.blend)
        return GlBlendKind::Other;
    // The joined program blends for one colour target, so a draw with any further target bound is
    // left alone.
    for (int i = 1; i < 4; ++i)
        if (m_state.rtv[i]) return GlBlendKind::Other;
    const auto* buffer = static_cast<const CGlBuffer*>(m_state.vertexBuffer.Get());
    if (buffer == nullptr || buffer->mapped || m_state.stride == 0 || !m_state.layout) return GlBlendKind::Other;
    return GlDraw_BlendKind(static_cast<CGlBlendState*>(m_state.blend.Get())->m_desc.renderTarget[0]);
}

// Copies the bindings, so later state changes do not alter what this pass draws with. The contents
// of the buffers are not copied: DrawRun reads them when the run is drawn, which is why KeepsRun
// has to watch for writes to them.
void CGlContext::KeepRunState(RunPass* pass, GlProgram* program, GlBlendKind blend, uint32_t start) const {
    pass->program = program;
    pass->blend = blend;
    pass->start = start;
    pass->vertexBuffer = m_state.vertexBuffer;
    pass->layout = m_state.layout;
    pass->stride = m_state.stride;
    pass->offset = m_state.offset;
    for (uint32_t stage = 0; stage < 2; ++stage)
        for (uint32_t slot = 0; slot < 14; ++slot) pass->constantBuffers[stage][slot] = m_state.constantBuffers[stage][slot];
    for (uint32_t slot = 0; slot < kGlTextureSlots; ++slot) {
        pass->srv[slot] = m_state.srv[slot];
        pass->samplers[slot] = m_state.samplers[slot];
    }
}

// Reads the quad's six positions from the vertex buffer. Call it only after RunBlend has accepted
// the state, since layout and buffer are not checked for null here.
bool CGlContext::RunPositions(const GlProgram& program, uint32_t start,
                              uint8_t (&positions)[kGlQuadVertices][12]) const {
    const auto* layout = static_cast<const CGlInputLayout*>(m_state.layout.Get());
    const GlLayoutElement* position = GlDraw_ElementFor(program, layout, program.positionTransform.position);
    if (position == nullptr) return false;
    const auto* buffer = static_cast<const CGlBuffer*>(m_state.vertexBuffer.Get());
    // The six vertices lie inside the buffer.
    const uint64_t end = static_cast<uint64_t>(m_state.offset) + static_cast<uint64_t>(start + kGlQuadVertices) * m_state.stride;
    if (end > buffer->Desc().byteWidth) return false;
    return GlDraw_ReadPositions(m_shared->gl, buffer, m_state.offset, m_state.stride, start, *position, positions);
}

bool CGlContext::RunBlocksBound(const GlProgram& program) const {
    for (const GlProgram::Block& block : program.blocks) {
        // A binding packs stage and slot as stage * 16 + slot: 18 is slot 2 of stage 1.
        const uint32_t stage = block.binding / 16, slot = block.binding % 16;
        const auto* buffer =
            stage < 2 && slot < 14 ? static_cast<const CGlBuffer*>(m_state.constantBuffers[stage][slot].Get()) : nullptr;
        // A buffer smaller than the block is refused, as GL leaves reads from such a binding
        // undefined.
        if (buffer == nullptr || buffer->name == 0 || static_cast<GLint>(buffer->Desc().byteWidth) < block.dataSize)
            return false;
    }
    return true;
}

// Decides whether this draw is held back as the first pass of a run. It needs m_program to be the
// draw's own program already. On true, no GL draw has been made and the pass waits in m_run; on
// false, nothing was changed there and the draw has to be made as usual.
bool CGlContext::HoldsAsFirstOfRun(uint32_t vertexCount, uint32_t startVertex) {
    // Nothing else is held (a held clear is made first): the run reads the target's texels.
    if (!g_runsOn || !m_shared->blendsLikeLlvmpipe || m_shared->heldDraw != nullptr ||
        vertexCount != kGlQuadVertices || m_program == nullptr || m_program->pixelText.empty() ||
        m_program->vertexText.empty())
        return false;
    const GlBlendKind blend = RunBlend();
    if (blend == GlBlendKind::Other) return false;
    auto* view = static_cast<CGlRenderTargetView*>(m_state.rtv[0].Get());
    CGlTexture* target = view != nullptr ? view->Gl() : nullptr;
    // The run blends on the target's bytes, which fits only a single-sampled target of four 8-bit
    // channels.
    if (target == nullptr || view->mip != 0 || target->Desc().format != GpuFormat::R8G8B8A8_Unorm ||
        target->Desc().sampleCount != 1)
        return false;
    // With no state object bound, the descriptor's default values stand in, here and for depth, so
    // that JoinsRun compares like with like.
    GpuRasterizerDesc raster;
    if (m_state.raster) raster = static_cast<CGlRasterizerState*>(m_state.raster.Get())->m_desc;
    if (raster.fillMode != GpuFillMode::Solid) return false;
    GpuDepthStencilDesc depth;
    if (m_state.depth) depth = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
    // The joined draw makes one depth test for all passes. That matches separate draws only if no
    // pass changes what the next one is tested against, so stencil use and depth writes are
    // refused.
    if (m_state.dsv && (depth.stencilEnable || (depth.depthEnable && depth.depthWriteAll))) return false;
    // Has to come before the position transform and matrix layout of the program are used below.
    GlDraw_FindQuadFacts(m_shared->gl, m_program);
    const uint8_t* matrix = GlDraw_MatrixBytes(*m_program, m_state.constantBuffers);
    uint8_t positions[kGlQuadVertices][12];
    if (!m_program->hasPositionTransform || matrix == nullptr || !RunBlocksBound(*m_program) ||
        !RunPositions(*m_program, startVertex, positions) || !IsSplitRectangle(positions) ||
        !CoversMostOfTarget(positions, matrix, m_program->matrixRowMajor))
        return false;
    HeldRun& run = m_run;
    run = HeldRun{};
    KeepRunState(&run.passes[0], m_program, blend, startVertex);
    std::memcpy(run.positions, positions, sizeof positions);
    run.count = 1;
    run.target = m_state.rtv[0];
    run.dsv = m_state.dsv;
    run.viewport = m_state.viewport;
    run.scissor = m_state.scissor;
    run.raster = raster;
    run.depth = depth;
    std::memcpy(run.matrix, matrix, 64);
    run.rowMajor = m_program->matrixRowMajor;
    // From here on, whoever settles the held draw reaches DrawRun through this holder.
    m_shared->heldDraw = &m_runHolder;
    return true;
}

// Tries to add the draw to the held run. Every test, including the build of the longer program,
// comes before m_run is touched, so on false the held run is still complete and can be drawn as it
// was.
bool CGlContext::JoinsRun(uint32_t vertexCount, uint32_t startVertex) {
    HeldRun& run = m_run;
    if (run.count == 0 || run.count >= kGlMostRunPasses || vertexCount != kGlQuadVertices ||
        m_state.rtv[0].Get() != run.target.Get() || m_state.dsv.Get() != run.dsv.Get())
        return false;
    // Nothing waits to be settled first on the target (the first pass settled it).
    CGlTexture* target = static_cast<CGlRenderTargetView*>(run.target.Get())->Gl();
    if (m_shared->deferredTarget != nullptr ||
        (m_shared->pendingTexture != nullptr &&
         (m_shared->pendingTexture == target ||
          (m_state.dsv && m_shared->pendingTexture == static_cast<CGlDepthStencilView*>(m_state.dsv.Get())->Gl()))))
        return false;
    const GlBlendKind blend = RunBlend();
    if (blend == GlBlendKind::Other || !GlDraw_SameViewport(m_state.viewport, run.viewport)) return false;
    GpuRasterizerDesc raster;
    if (m_state.raster) raster = static_cast<CGlRasterizerState*>(m_state.raster.Get())->m_desc;
    GpuDepthStencilDesc depth;
    if (m_state.depth) depth = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
    // The rectangles matter only when the scissor test is on; that the held run has the same
    // setting is checked with the raster state below.
    const bool sameScissor =
        !raster.scissorEnable || (m_state.scissor.left == run.scissor.left && m_state.scissor.top == run.scissor.top &&
                                  m_state.scissor.right == run.scissor.right && m_state.scissor.bottom == run.scissor.bottom);
    const auto& vs = *static_cast<CGlVertexShader*>(m_state.vs.Get());
    const auto& ps = *static_cast<CGlPixelShader*>(m_state.ps.Get());
    GlProgram* base =
        !GlDraw_SameRaster(raster, run.raster) || !sameScissor || (m_state.dsv && !GlDraw_SameDepth(depth, run.depth))
            ? nullptr
            : GlProgram_Get(*m_shared, vs, ps);
    // The program this draw takes for its blocks' values, as the draw itself would.
    GlProgram* program = base != nullptr ? GlProgram_ForValues(*m_shared, vs, ps, base, m_state.constantBuffers) : nullptr;
    if (program == nullptr || program->pixelText.empty() || program->vertexText.empty()) return false;
    GlDraw_FindQuadFacts(m_shared->gl, program);
    const uint8_t* matrix = GlDraw_MatrixBytes(*program, m_state.constantBuffers);
    uint8_t positions[kGlQuadVertices][12];
    // The matrix is compared by its 64 bytes and not by its buffer, so passes that keep equal
    // matrices in different buffers still join.
    if (!program->hasPositionTransform || matrix == nullptr || std::memcmp(matrix, run.matrix, 64) != 0 ||
        program->matrixRowMajor != run.rowMajor || !RunBlocksBound(*program) ||
        !RunPositions(*program, startVertex, positions) || std::memcmp(positions, run.positions, sizeof positions) != 0)
        return false;
    const GlProgram* programs[kGlMostRunPasses];
    GlBlendKind blends[kGlMostRunPasses];
    for (uint32_t k = 0; k < run.count; ++k) {
        programs[k] = run.passes[k].program;
        blends[k] = run.passes[k].blend;
    }
    programs[run.count] = program;
    blends[run.count] = blend;
    // Each added pass asks for a program of the new length, so a run of three builds the two-pass
    // program and then the three-pass one, and both count towards kMostRunPrograms.
    GlRunProgram* joined = GlRun_Program(*m_shared, programs, blends, run.count + 1);
    if (joined == nullptr) return false;
    // No pass samples the target it draws into.
    for (const GlRunProgram::Binding& s : joined->samplers) {
        // The joining pass is not in run.passes yet, so its views come from the current state. The
        // first pass is checked here as well, since nothing tested its views when it was held.
        const GpuRef<IGpuShaderResourceView>& view =
            s.pass == run.count ? m_state.srv[s.slot] : run.passes[s.pass].srv[s.slot];
        const auto* srv = static_cast<const CGlShaderResourceView*>(view.Get());
        // Separate draws would let a later pass sample what earlier ones wrote. In a joined draw
        // those results are not in the texture yet, so the sample would be stale.
        if (srv != nullptr && srv->Gl() == target) return false;
    }
    KeepRunState(&run.passes[run.count], program, blend, startVertex);
    run.program = joined;
    ++run.count;
    return true;
}

// Draws what is held and empties m_run. Viewport, scissor, raster, depth and target are not set
// here: they are still those of the first pass, and JoinsRun accepted only passes that agree with
// them.
void CGlContext::DrawRun() {
    HeldRun& run = m_run;
    const GlFunctions& gl = m_shared->gl;
    if (run.count == 1) {
        // The first pass alone: the GL state is still its own.
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.passes[0].start), static_cast<GLsizei>(kGlQuadVertices));
        run = HeldRun{};
        return;
    }
    const GlRunProgram& program = *run.program;
    gl.UseProgram(program.name);
    uint32_t enabled = 0;
    for (uint32_t k = 0; k < run.count; ++k) {
        const RunPass& pass = run.passes[k];
        const auto* buffer = static_cast<const CGlBuffer*>(pass.vertexBuffer.Get());
        const auto* layout = static_cast<const CGlInputLayout*>(pass.layout.Get());
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer->name);
        for (size_t i = 0; i < pass.program->inputs.size(); ++i) {
            const GlVertexInput& input = pass.program->inputs[i];
            const GLuint location = program.firstInput[k] + static_cast<GLuint>(i);
            const GlLayoutElement* element = nullptr;
            for (size_t e = 0; layout != nullptr && e < layout->elements.size() && element == nullptr; ++e)
                if (layout->elements[e].semantic == input.semantic && layout->elements[e].index == input.index)
                    element = &layout->elements[e];
            if (element == nullptr) {
                // An input that the layout does not supply reads the constant (0, 0, 0, 1). Its
                // bit stays clear in enabled, so the array is switched off below and the constant
                // is used.
                gl.VertexAttrib4f(location, 0, 0, 0, 1);
                continue;
            }
            // The start vertex is folded into the byte address, because passes may start at
            // different vertices while one DrawArrays has a single first vertex. With offset 0,
            // element offset 12, start 6 and stride 20 the address is 132, and the draw begins at
            // 0.
            const uintptr_t at = static_cast<uintptr_t>(pass.offset) + element->offset +
                                 static_cast<uintptr_t>(pass.start) * pass.stride;
            GlDraw_SetAttribute(gl, location, *element, input.integer, static_cast<GLsizei>(pass.stride), at);
            enabled |= 1u << location;
        }
    }
    for (GLuint i = 0; i < static_cast<GLuint>(kMostAttributes); ++i) {
        // Only arrays whose state differs from the last draw are switched. One left on from a
        // wider draw would keep reading a buffer this run did not set up.
        const bool want = (enabled & (1u << i)) != 0, had = (m_enabledAttributes & (1u << i)) != 0;
        if (want && !had) gl.EnableVertexAttribArray(i);
        if (!want && had) gl.DisableVertexAttribArray(i);
    }
    m_enabledAttributes = enabled;
    for (size_t i = 0; i < program.blocks.size(); ++i) {
        const GlRunProgram::Binding& b = program.blocks[i];
        const auto* buffer = static_cast<const CGlBuffer*>(run.passes[b.pass].constantBuffers[b.stage][b.slot].Get());
        // RunBlocksBound accepted every pass, so the blocks its program reads have a buffer with a
        // GL name. The index i must give the same binding point as in LinkRun.
        gl.BindBufferBase(GL_UNIFORM_BUFFER, kGlRunFirstBlock + static_cast<GLuint>(i), buffer->name);
    }
    for (size_t i = 0; i < program.samplers.size(); ++i) {
        const GlRunProgram::Binding& s = program.samplers[i];
        const RunPass& pass = run.passes[s.pass];
        const auto* view = static_cast<const CGlShaderResourceView*>(pass.srv[s.slot].Get());
        const auto* sampler = static_cast<const CGlSamplerState*>(pass.samplers[s.slot].Get());
        const GLuint unit = kGlRunFirstUnit + static_cast<GLuint>(i);
        gl.ActiveTexture(GL_TEXTURE0 + unit);
        // A slot with no view gets texture 0, so the unit does not keep a texture from an earlier
        // run.
        gl.BindTexture(GL_TEXTURE_2D, view != nullptr ? view->Gl()->name : 0);
        GLuint samplerName = m_defaultSampler;
        if (sampler != nullptr) {
            // For a texture with a single mip level, the sampler's variant for that case is used
            // if it has one.
            const bool oneLevel = view != nullptr && view->Gl()->Desc().mipLevels == 1;
            samplerName = oneLevel && sampler->singleLevelName != 0 ? sampler->singleLevelName : sampler->name;
        }
        gl.BindSampler(unit, samplerName);
    }
    // The program has already blended all passes over the target's bytes, so fixed-function
    // blending would apply a blend a second time.
    gl.Disable(GL_BLEND);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(kGlQuadVertices));
    g_runDraws += run.count;
    // The program, blend and vertex inputs are set again by the next draw.
    m_dirty |= kProgram | kBlend | kVertexInput;
    // Cleared because the GL program in use is now the run's; keeping the old pointers would let
    // the next draw take its program and inputs as still set.
    m_program = nullptr;
    m_inputProgram = nullptr;
    // Lets go of the kept bindings and sets the count to 0, so JoinsRun refuses until another
    // first pass is held.
    run = HeldRun{};
}

// Tells whether the held run can stay held while this resource is written. False means that a pass
// reads it as vertex or constant data, so the run must be drawn before the contents change.
bool CGlContext::KeepsRun(const IGpuResource* resource, bool noOverwriteMap) const {
    // A no-overwrite map promises to leave data already handed to draws untouched, so the held
    // passes still read what they were given.
    if (noOverwriteMap) return true;
    for (uint32_t k = 0; k < m_run.count; ++k) {
        const RunPass& pass = m_run.passes[k];
        if (resource == pass.vertexBuffer.Get()) return false;
        // Only slots the pass's program has blocks for are looked at; a buffer that is bound but
        // unused does not force the run out.
        for (const GlProgram::Block& block : pass.program->blocks) {
            const uint32_t stage = block.binding / 16, slot = block.binding % 16;
            if (stage < 2 && slot < 14 && resource == pass.constantBuffers[stage][slot].Get()) return false;
        }
    }
    return true;
}

void CGlContext::RunHolder::DrawHeld() { m_context->DrawRun(); }
