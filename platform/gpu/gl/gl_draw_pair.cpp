// Two full-target draws drawn as one pass on llvmpipe: a draw over a target
// that holds one cleared colour is held back, and when the next draw is a
// plain texel of the same quad drawn over it with the same states (as its
// first quad: the triangles after it are then drawn over the pass), one
// program shades both, converting and blending as the target's two blends
// would (GlShader_PairTexts); anything else draws the held draw first. The
// clear of the target's colour before such a draw is held too, and left out
// when the pass covers every pixel of the target (it never reads the target).
// A draw between the two whose pixels lie within a known rectangle keeps the
// pass held: the pass is drawn first over the part of the target such draws
// reach (scissored), and the one pass, when the second draw comes, over the
// rest, the second draw alone over that part.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpu/gl/gl_device.h"
#include "platform/gpu/gl/gl_draw_bands.h"
#include "platform/gpu/gl/gl_draw_checks.h"

namespace {

uint64_t g_pairedDraws = 0;
uint64_t g_flashedDraws = 0;
uint64_t g_clearsLeftOut = 0;
bool g_pairsOn = true;
uint64_t g_splitPairs = 0;

constexpr uint32_t kPairVertices = kGlQuadVertices;
constexpr GLuint kPairTexelUnit = 7;   // the unit of `vx_pair_texel_s7`
constexpr size_t kMostPairs = 4;       // programs made for the colours under one first program
constexpr uint32_t kMostQuadsSearched = 64;  // quads of a second draw searched for the pair's

bool IsNormalBlend(const GpuRenderTargetBlendDesc& b) { return GlDraw_BlendKind(b) == GlBlendKind::Normal; }

// Whether six positions through `matrix` (row major or not) are a quad's two
// triangles (a, b, c, c, d, a, as quads are stored) of an upright rectangle,
// with w at 1 and depth within 0..1 (nothing clipped), whose edges lie on or
// beyond the clip space's -1 and 1 or at most a quarter of a pixel of a
// `width` x `height` target inside them: it covers every pixel centre of the
// target.
bool CoversWholeTarget(const uint8_t (&positions)[kPairVertices][12], const uint8_t* matrix, bool rowMajor,
                       uint32_t width, uint32_t height) {
    float m[16];
    std::memcpy(m, matrix, sizeof m);
    float clip[kPairVertices][2];
    for (uint32_t v = 0; v < kPairVertices; ++v) {
        float out[4];
        if (!GlDraw_ClipOf(positions[v], m, rowMajor, out)) return false;
        clip[v][0] = out[0];
        clip[v][1] = out[1];
    }
    const auto same = [&](uint32_t a, uint32_t b) { return clip[a][0] == clip[b][0] && clip[a][1] == clip[b][1]; };
    if (!same(2, 3) || !same(0, 5)) return false;
    // a, b, c, d: b beside a, c under b, d beside c and under a.
    const float(&a)[2] = clip[0], (&b)[2] = clip[1], (&c)[2] = clip[2], (&d)[2] = clip[4];
    const bool upright = (a[1] == b[1] && b[0] == c[0] && c[1] == d[1] && d[0] == a[0]) ||
                         (a[0] == b[0] && b[1] == c[1] && c[0] == d[0] && d[1] == a[1]);
    if (!upright) return false;
    const float x0 = std::min(a[0], c[0]), x1 = std::max(a[0], c[0]);
    const float y0 = std::min(a[1], c[1]), y1 = std::max(a[1], c[1]);
    constexpr float kQuarterPixel = 0.25f;
    const float inX = 2 * kQuarterPixel / static_cast<float>(width), inY = 2 * kQuarterPixel / static_cast<float>(height);
    return x0 <= -1 + inX && x1 >= 1 - inX && y0 <= -1 + inY && y1 >= 1 - inY;
}

// Whether every channel a texture of `format` gives a shader lies within 0..1
// (the normalised integer formats).
bool SamplesInUnitRange(GpuFormat format) {
    switch (format) {
        case GpuFormat::R8G8B8A8_Unorm:
        case GpuFormat::B8G8R8A8_Unorm:
        case GpuFormat::R8G8_Unorm:
        case GpuFormat::R8_Unorm:
        case GpuFormat::B4G4R4A4_Unorm:
        case GpuFormat::BC1_Unorm:
        case GpuFormat::BC2_Unorm:
        case GpuFormat::BC3_Unorm:
            return true;
        default:
            return false;
    }
}

// The program of a pair for `first` over `under`, made on first use; null when it cannot be made.
GlProgram* PairProgram(CGlShared& shared, GlProgram* first, const uint8_t under[4], bool texelInUnitRange,
                       bool flash) {
    uint32_t key = 0;
    std::memcpy(&key, under, 4);
    for (GlProgram* made : first->pairs)
        if (made->pairUnder == key && made->pairTexelInUnitRange == texelInUnitRange && made->pairFlash == flash)
            return made->linked ? made : nullptr;
    if (first->pairs.size() >= kMostPairs) return nullptr;
    auto* pair = new GlProgram;
    pair->vertexSerial = first->vertexSerial;
    pair->pixelSerial = first->pixelSerial;
    pair->zeroMask = first->zeroMask;
    pair->carriesBlocks = first->carriesBlocks;
    pair->pixelBlocks = first->pixelBlocks;
    pair->pairFirst = first;
    pair->pairUnder = key;
    pair->pairTexelInUnitRange = texelInUnitRange;
    pair->pairFlash = flash;
    shared.programs.push_back(pair);
    first->pairs.push_back(pair);
    GlPairTexts texts;
    if (!GlShader_PairTexts(first->vertexText, first->pixelText, under, texelInUnitRange, flash, &texts))
        return nullptr;
    const GlFunctions& gl = shared.gl;
    GLuint vertex = 0, pixel = 0;
    std::vector<GlVertexInput> inputs = first->inputs;
    inputs.push_back({"vx_pair_texcoord", "VX_PAIR_TEXCOORD", 0, false});
    if (GlShader_Compile(shared, GL_VERTEX_SHADER, texts.vertex.data(), texts.vertex.size(), &vertex) &&
        GlShader_Compile(shared, GL_FRAGMENT_SHADER, texts.pixel.data(), texts.pixel.size(), &pixel))
        GlProgram_Link(shared, pair, vertex, pixel, inputs);
    if (vertex != 0) gl.DeleteShader(vertex);
    if (pixel != 0) gl.DeleteShader(pixel);
    shared.DrainErrors();
    // The pair's blocks must be bound where the first program's are.
    if (pair->linked && pair->blocks.size() != first->blocks.size()) pair->linked = false;
    for (size_t i = 0; pair->linked && i < pair->blocks.size(); ++i)
        if (pair->blocks[i].binding != first->blocks[i].binding) pair->linked = false;
    if (pair->linked && flash) {
        pair->pairFlashLocation = gl.GetUniformLocation(pair->name, "vx_pair_flash");
        if (pair->pairFlashLocation < 0) pair->linked = false;
    }
    return pair->linked ? pair : nullptr;
}

}  // namespace

uint64_t GlContext_PairedDraws() { return g_pairedDraws; }
uint64_t GlContext_FlashedDraws() { return g_flashedDraws; }
uint64_t GlContext_ClearsLeftOut() { return g_clearsLeftOut; }
void GlContext_SetDrawPairs(bool on) { g_pairsOn = on; }
uint64_t GlContext_SplitPairs() { return g_splitPairs; }

bool CGlContext::HoldsAsFirstOfPair(uint32_t vertexCount, uint32_t startVertex) {
    if (!g_pairsOn || !m_shared->blendsLikeLlvmpipe || vertexCount != kPairVertices ||
        m_state.topology != GpuPrimitiveTopology::TriangleList || m_program == nullptr || m_program->pixelText.empty())
        return false;
    for (int i = 1; i < 4; ++i)
        if (m_state.rtv[i]) return false;
    auto* view = static_cast<CGlRenderTargetView*>(m_state.rtv[0].Get());
    CGlTexture* target = view != nullptr ? view->Gl() : nullptr;
    if (target == nullptr || view->mip != 0 || !target->colourCleared) return false;
    const GpuTexture2DDesc& desc = target->Desc();
    const GpuViewport whole{0, 0, static_cast<float>(desc.width), static_cast<float>(desc.height), m_state.viewport.minDepth,
                            m_state.viewport.maxDepth};
    if (!GlDraw_SameViewport(m_state.viewport, whole)) return false;
    GpuRasterizerDesc raster;
    if (m_state.raster) raster = static_cast<CGlRasterizerState*>(m_state.raster.Get())->m_desc;
    const bool scissorsNothing = m_state.scissor.left <= 0 && m_state.scissor.top <= 0 &&
                                 m_state.scissor.right >= static_cast<int32_t>(desc.width) &&
                                 m_state.scissor.bottom >= static_cast<int32_t>(desc.height);
    if ((raster.scissorEnable && !scissorsNothing) || raster.fillMode != GpuFillMode::Solid) return false;
    if (!m_state.blend || !IsNormalBlend(static_cast<CGlBlendState*>(m_state.blend.Get())->m_desc.renderTarget[0])) return false;
    GpuDepthStencilDesc depth;
    if (m_state.depth) depth = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
    if (m_state.dsv && (depth.stencilEnable || (depth.depthEnable && depth.depthWriteAll))) return false;
    auto* buffer = static_cast<CGlBuffer*>(m_state.vertexBuffer.Get());
    if (buffer == nullptr || buffer->mapped || m_state.stride == 0) return false;
    GlDraw_FindQuadFacts(m_shared->gl, m_program);
    if (!m_program->hasPositionTransform || GlDraw_MatrixBytes(*m_program, m_state.constantBuffers) == nullptr) return false;
    HeldDraw& h = m_held;
    // A clear held before it is left out if the pass is taken only when every
    // pixel of the target is drawn: nothing culled, no depth or stencil test,
    // the quad over every pixel centre.
    if (h.clearHeld) {
        const GlLayoutElement* position =
            GlDraw_ElementFor(*m_program, static_cast<CGlInputLayout*>(m_state.layout.Get()), m_program->positionTransform.position);
        uint8_t positions[kPairVertices][12];
        h.clearLeftOut = h.clearView.Get() == m_state.rtv[0].Get() && raster.cullMode == GpuCullMode::None &&
                         (!m_state.dsv || (!depth.depthEnable && !depth.stencilEnable)) && position != nullptr &&
                         GlDraw_ReadPositions(m_shared->gl, buffer, m_state.offset, m_state.stride, startVertex, *position, positions) &&
                         CoversWholeTarget(positions, GlDraw_MatrixBytes(*m_program, m_state.constantBuffers),
                                           m_program->matrixRowMajor, desc.width, desc.height);
    }
    h.count = vertexCount;
    h.start = startVertex;
    h.state = m_state;
    h.drawn = GpuRect{};
    h.stateInGl = true;
    h.beside = 0;
    h.program = m_program;
    h.target = m_state.rtv[0];
    h.dsv = m_state.dsv;
    std::memcpy(h.under, target->clearedColour, 4);
    h.viewport = m_state.viewport;
    h.scissor = m_state.scissor;
    h.raster = raster;
    h.depth = depth;
    h.blend = m_state.blend;
    h.vertexBuffer = m_state.vertexBuffer;
    h.layout = m_state.layout;
    h.stride = m_state.stride;
    h.offset = m_state.offset;
    std::memcpy(h.matrix, GlDraw_MatrixBytes(*m_program, m_state.constantBuffers), 64);
    for (uint32_t stage = 0; stage < 2; ++stage)
        for (uint32_t slot = 0; slot < 14; ++slot) h.constantBuffers[stage][slot] = m_state.constantBuffers[stage][slot];
    m_shared->heldDraw = this;
    return true;
}

// The draw about to be made goes over the held draw's target alone, through
// its view and rasteriser state, with normal blending, and nothing waits to be
// settled on the target first (the held draw settled it); its depth state is
// given back for the caller's own test.
GlProgram* CGlContext::BoundProgramWithFacts() {
    const auto& vs = *static_cast<CGlVertexShader*>(m_state.vs.Get());
    const auto& ps = *static_cast<CGlPixelShader*>(m_state.ps.Get());
    GlProgram* program = GlProgram_Get(*m_shared, vs, ps);
    if (program != nullptr) GlDraw_FindQuadFacts(m_shared->gl, program);
    return program;
}

bool CGlContext::BlendsNormallyOverHeld(GpuDepthStencilDesc& depth) const {
    const HeldDraw& h = m_held;
    if (m_state.topology != GpuPrimitiveTopology::TriangleList || m_state.rtv[0].Get() != h.target.Get() || m_state.dsv.Get() != h.dsv.Get() ||
        !m_state.vs || !m_state.ps || !m_state.hasViewport)
        return false;
    for (int i = 1; i < 4; ++i)
        if (m_state.rtv[i]) return false;
    if (m_shared->deferredTarget != nullptr || m_shared->pendingFrame != nullptr) return false;
    if (!GlDraw_SameViewport(m_state.viewport, h.viewport) || !m_state.blend ||
        !IsNormalBlend(static_cast<CGlBlendState*>(m_state.blend.Get())->m_desc.renderTarget[0]))
        return false;
    GpuRasterizerDesc raster;
    if (m_state.raster) raster = static_cast<CGlRasterizerState*>(m_state.raster.Get())->m_desc;
    if (m_state.depth) depth = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
    const bool sameScissor = !raster.scissorEnable ||
                             (m_state.scissor.left == h.scissor.left && m_state.scissor.top == h.scissor.top &&
                              m_state.scissor.right == h.scissor.right && m_state.scissor.bottom == h.scissor.bottom);
    return GlDraw_SameRaster(raster, h.raster) && sameScissor;
}

bool CGlContext::DrawsPairWithHeld(uint32_t vertexCount, uint32_t startVertex) {
    HeldDraw& h = m_held;
    if (h.program == nullptr) return false;  // a clear held alone
    if (h.pair != nullptr) return DrawsFlashOverHeldPair(vertexCount, startVertex);
    // A quad of the second draw is the pair's: its first, or (the pass kept
    // through draws beside it) a later one, the triangles before it drawn
    // beside the pass; any triangles after it are drawn over the pass.
    GpuDepthStencilDesc depth;
    if (vertexCount < kPairVertices || !BlendsNormallyOverHeld(depth)) return false;
    if (m_state.dsv && !GlDraw_SameDepth(depth, h.depth)) return false;
    const GlFunctions& gl = m_shared->gl;
    GlProgram* second = BoundProgramWithFacts();
    if (second == nullptr) return false;
    if (!second->singleTexel || !second->hasPositionTransform) return false;
    // The same quad through the same matrix: the same positions, and so the same pixels and interpolation.
    const uint8_t* matrix = GlDraw_MatrixBytes(*second, m_state.constantBuffers);
    if (matrix == nullptr || std::memcmp(matrix, h.matrix, 64) != 0 ||
        second->matrixRowMajor != h.program->matrixRowMajor)
        return false;
    auto* layout = static_cast<CGlInputLayout*>(m_state.layout.Get());
    auto* heldLayout = static_cast<CGlInputLayout*>(h.layout.Get());
    const GlLayoutElement* position = GlDraw_ElementFor(*second, layout, second->positionTransform.position);
    const GlLayoutElement* heldPosition =
        GlDraw_ElementFor(*h.program, heldLayout, h.program->positionTransform.position);
    const GlLayoutElement* texcoord = GlDraw_ElementFor(*second, layout, second->texcoordInput);
    if (position == nullptr || heldPosition == nullptr || texcoord == nullptr ||
        texcoord->format != GpuFormat::R32G32_Float)
        return false;
    auto* buffer = static_cast<CGlBuffer*>(m_state.vertexBuffer.Get());
    uint8_t mine[kPairVertices][12], held[kPairVertices][12];
    if (!GlDraw_ReadPositions(gl, static_cast<CGlBuffer*>(h.vertexBuffer.Get()), h.offset, h.stride, h.start,
                              *heldPosition, held))
        return false;
    const uint32_t quads = std::min(vertexCount / kPairVertices, kMostQuadsSearched);
    uint32_t before = 0;  // the triangles' vertices before the pair's quad
    for (;; before += kPairVertices) {
        if (before / kPairVertices >= quads) return false;
        if (!GlDraw_ReadPositions(gl, buffer, m_state.offset, m_state.stride, startVertex + before, *position, mine)) return false;
        if (std::memcmp(mine, held, sizeof mine) == 0) break;
    }
    const uint32_t frameStart = startVertex + before;
    // The texel's coordinate for vertex i of the held draw's numbering.
    const int64_t texcoordBase = static_cast<int64_t>(m_state.offset) + texcoord->offset +
                                 (static_cast<int64_t>(frameStart) - static_cast<int64_t>(h.start)) * m_state.stride;
    if (texcoordBase < 0) return false;
    auto* texel = static_cast<CGlShaderResourceView*>(m_state.srv[second->texelSlot].Get());
    if (texel == nullptr || texel->Gl() == static_cast<CGlRenderTargetView*>(h.target.Get())->Gl()) return false;
    const bool texelInUnitRange = SamplesInUnitRange(texel->Gl()->Desc().format);
    // The triangles before the pair's quad reach a known part of the target.
    GpuRect grown = h.drawn;
    if (before > 0) {
        GpuRect reach;
        if (!BoundsDraw(before, startVertex, &reach)) return false;
        grown = GlBands_Union(h.drawn, reach);
        if (!MayDrawApart(grown)) return false;
    }
    GlProgram* pair = PairProgram(*m_shared, h.program, h.under, texelInUnitRange, false);
    if (pair == nullptr) return false;
    const bool last = vertexCount == before + kPairVertices;
    // Made now, so that a flash over the pass need not make it while the pass is held.
    if (last) PairProgram(*m_shared, h.program, h.under, texelInUnitRange, true);
    const GLuint location = static_cast<GLuint>(pair->inputs.size() - 1);
    if (location >= 16) return false;

    const bool split = before > 0 || !GlBands_Empty(h.drawn);
    if (split) {
        // The pass over the part the triangles before the quad reach, then
        // those triangles as they are, then the quad alone over every part
        // the pass is drawn over: the one pass is drawn over the rest.
        const bool grows = !GlBands_Empty(grown) && std::memcmp(&grown, &h.drawn, sizeof grown) != 0;
        if (grows && !h.stateInGl && !ApplyHeldState()) return false;  // nothing drawn yet
        if (grows) {
            DrawHeldBands(grown, h.drawn);
            h.drawn = grown;
        }
        h.stateInGl = false;
        const bool drawnBefore = before == 0 || DrawInOwnState(before, startVertex, GpuRect{});
        const bool quadDrawn =
            drawnBefore && (GlBands_Empty(h.drawn) || DrawInOwnState(kPairVertices, frameStart, h.drawn));
        if (!quadDrawn || !ApplyHeldState()) {
            // The draw cannot be made in its state (nor could it whole): the pass is drawn over the rest alone.
            m_shared->heldDraw = nullptr;
            DrawHeld();
            return true;
        }
        h.stateInGl = true;
        ++g_splitPairs;
    }
    // The held draw's state is the GL state: add the texel and its coordinate, and draw without blending.
    m_shared->heldDraw = nullptr;
    if (h.clearHeld) {
        // The pass writes every pixel of the target without reading it.
        h.clearHeld = false;
        h.clearView = GpuRef<IGpuRenderTargetView>();
        ++g_clearsLeftOut;
    }
    gl.UseProgram(pair->name);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer->name);
    gl.VertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(m_state.stride),
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(texcoordBase)));
    gl.EnableVertexAttribArray(location);
    gl.ActiveTexture(GL_TEXTURE0 + kPairTexelUnit);
    gl.BindTexture(GL_TEXTURE_2D, texel->Gl()->name);
    auto* sampler = static_cast<CGlSamplerState*>(m_state.samplers[second->texelSlot].Get());
    GLuint samplerName = m_defaultSampler;
    if (sampler != nullptr) {
        const bool oneLevel = texel->Gl()->Desc().mipLevels == 1;
        samplerName = oneLevel && sampler->singleLevelName != 0 ? sampler->singleLevelName : sampler->name;
    }
    gl.BindSampler(kPairTexelUnit, samplerName);
    gl.Disable(GL_BLEND);
    ++g_pairedDraws;
    // Every binding the pass changes is made again by the next draw.
    m_dirty |= kProgram | kBlend | kTextures | kSamplers | kConstantBuffers | kVertexInput;
    m_program = nullptr;
    m_inputProgram = nullptr;
    m_enabledAttributes &= ~(1u << location);
    if (last) {
        // Held in turn, set up in GL: a flash over the whole target may follow.
        h.pair = pair;
        h.pairLocation = location;
        h.texelVertexBuffer = m_state.vertexBuffer;
        m_shared->heldDraw = this;
        return true;
    }
    if (GlBands_Empty(h.drawn))
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(h.start), static_cast<GLsizei>(kPairVertices));
    else
        DrawHeldBands(HeldTargetRect(), h.drawn);
    gl.DisableVertexAttribArray(location);
    ReleaseHeld();
    ForgetBoundUnits();  // the pass bound a unit of its own
    Draw(vertexCount - before - kPairVertices, frameStart + kPairVertices);
    return true;
}

bool CGlContext::DrawsFlashOverHeldPair(uint32_t vertexCount, uint32_t startVertex) {
    HeldDraw& h = m_held;
    GpuDepthStencilDesc depth;
    if (vertexCount != kPairVertices || !BlendsNormallyOverHeld(depth)) return false;
    // Its depth differs from the pass's: no depth or stencil test may see it.
    if (m_state.dsv && (depth.depthEnable || depth.stencilEnable)) return false;
    const GlFunctions& gl = m_shared->gl;
    GlProgram* flash = BoundProgramWithFacts();
    if (flash == nullptr) return false;
    if (!flash->singleColour || !flash->hasPositionTransform) return false;
    const uint8_t* matrix = GlDraw_MatrixBytes(*flash, m_state.constantBuffers);
    auto* layout = static_cast<CGlInputLayout*>(m_state.layout.Get());
    const GlLayoutElement* position = GlDraw_ElementFor(*flash, layout, flash->positionTransform.position);
    const GlLayoutElement* colour = GlDraw_ElementFor(*flash, layout, flash->colourInput);
    if (matrix == nullptr || position == nullptr || colour == nullptr) return false;
    // One colour at every vertex of a quad over every pixel: each pixel gets
    // that colour, whatever the interpolation.
    auto* buffer = static_cast<CGlBuffer*>(m_state.vertexBuffer.Get());
    uint8_t positions[kPairVertices][12], colours[kPairVertices][4];
    if (!GlDraw_ReadPositions(gl, buffer, m_state.offset, m_state.stride, startVertex, *position, positions) ||
        !GlDraw_ReadElements(gl, buffer, m_state.offset, m_state.stride, startVertex, *colour, GpuFormat::R8G8B8A8_Unorm, colours))
        return false;
    for (uint32_t v = 1; v < kPairVertices; ++v)
        if (std::memcmp(colours[v], colours[0], 4) != 0) return false;
    const GpuTexture2DDesc& desc = static_cast<CGlRenderTargetView*>(h.target.Get())->Gl()->Desc();
    if (!CoversWholeTarget(positions, matrix, flash->matrixRowMajor, desc.width, desc.height)) return false;
    GlProgram* pass = PairProgram(*m_shared, h.program, h.under, h.pair->pairTexelInUnitRange, true);
    if (pass == nullptr) return false;

    // The held pass's state is still the GL state but for its program.
    m_shared->heldDraw = nullptr;
    uint32_t bytes = 0;
    std::memcpy(&bytes, colours[0], 4);
    gl.UseProgram(pass->name);
    gl.Uniform1i(pass->pairFlashLocation, static_cast<GLint>(bytes));
    if (GlBands_Empty(h.drawn))
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(h.start), static_cast<GLsizei>(kPairVertices));
    else
        DrawHeldBands(HeldTargetRect(), h.drawn);
    gl.DisableVertexAttribArray(h.pairLocation);
    ++g_flashedDraws;
    m_dirty |= kProgram;
    m_program = nullptr;
    m_inputProgram = nullptr;
    const GpuRect drawnApart = h.drawn;
    ReleaseHeld();
    // Over the part the pass and the second draw were drawn apart, the flash is drawn as it is.
    if (!GlBands_Empty(drawnApart)) {
        ForgetBoundUnits();  // the pass bound a unit of its own
        DrawInOwnState(kPairVertices, startVertex, drawnApart);
    }
    return true;
}

void CGlContext::DrawHeld() {
    const GlFunctions& gl = m_shared->gl;
    if (m_held.count == 0) {
        // A clear alone.
        GpuRef<IGpuRenderTargetView> view = m_held.clearView;
        float colour[4];
        std::memcpy(colour, m_held.clearColour, sizeof colour);
        ReleaseHeld();
        MakeClear(static_cast<CGlRenderTargetView*>(view.Get()), colour);
        return;
    }
    // Draws made beside the pass: GL is given its state again, and the pass
    // drawn over what it is not drawn over yet.
    if (!m_held.stateInGl && !ApplyHeldState()) {
        ReleaseHeld();
        return;
    }
    if (!GlBands_Empty(m_held.drawn)) {
        DrawHeldBands(HeldTargetRect(), m_held.drawn);
        if (m_held.pair != nullptr) gl.DisableVertexAttribArray(m_held.pairLocation);
        ReleaseHeld();
        return;
    }
    if (m_held.clearHeld) {
        // The draw blends over the cleared colour: the clear is made under it,
        // in the draw's state (its target at slot 0, every channel written).
        gl.Disable(GL_SCISSOR_TEST);
        gl.ClearBufferfv(GL_COLOR, 0, m_held.clearColour);
        if (m_held.raster.scissorEnable) gl.Enable(GL_SCISSOR_TEST);
    }
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(m_held.start), static_cast<GLsizei>(m_held.count));
    if (m_held.pair != nullptr) gl.DisableVertexAttribArray(m_held.pairLocation);
    ReleaseHeld();
}

void CGlContext::ReleaseHeld() {
    m_held = HeldDraw{};
}

bool CGlContext::KeepsHeld(const IGpuResource* resource, bool noOverwriteMap) const {
    if (resource == nullptr || resource->Kind() != GpuResourceKind::Buffer) return false;
    if (m_shared->heldDraw == &m_runHolder) return KeepsRun(resource, noOverwriteMap);
    if (m_shared->heldDraw != this) return false;
    if (noOverwriteMap || m_held.program == nullptr) return true;  // a held clear reads no buffer
    if (resource == m_held.vertexBuffer.Get() || resource == m_held.texelVertexBuffer.Get()) return false;
    for (const GlProgram::Block& block : m_held.program->blocks) {
        const uint32_t stage = block.binding / 16, slot = block.binding % 16;
        if (stage < 2 && slot < 14 && resource == m_held.constantBuffers[stage][slot].Get()) return false;
    }
    return true;
}

bool CGlContext::HoldsClear(CGlRenderTargetView* view, int slot, const float rgba[4]) {
    // Only a clear that a pass of a pair may be drawn over: the target's
    // bytes known, bound alone at slot 0 of a complete framebuffer.
    if (!g_pairsOn || !m_shared->blendsLikeLlvmpipe || !view->Gl()->colourCleared || slot != 0 ||
        m_shared->heldDraw != nullptr || view->Gl()->info.integer)
        return false;
    for (int i = 1; i < 4; ++i)
        if (m_state.rtv[i]) return false;
    if (!ApplyTargetsForClear()) return false;
    m_held = HeldDraw{};
    m_held.clearHeld = true;
    m_held.clearView = GpuRef<IGpuRenderTargetView>(view);
    std::memcpy(m_held.clearColour, rgba, sizeof m_held.clearColour);
    m_shared->heldDraw = this;
    return true;
}

void CGlContext::MakeHeldClearUnderDraw() {
    const GlFunctions& gl = m_shared->gl;
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearBufferfv(GL_COLOR, 0, m_held.clearColour);
    ApplyClearMasks();
    m_held.clearHeld = m_held.clearLeftOut = false;
    m_held.clearView = GpuRef<IGpuRenderTargetView>();
    if (m_held.count == 0) {
        m_shared->heldDraw = nullptr;
        ReleaseHeld();
    }
}
