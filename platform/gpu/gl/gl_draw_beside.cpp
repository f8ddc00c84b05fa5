// The held pass kept through draws beside it: what a draw between the pass
// and its second can reach of the target (its vertices read back through its
// matrix and the viewport), the pass drawn first over that part in scissored
// bands, the draw made as it is; the pass's bound state given to GL again
// whenever it draws after such a draw (gl_draw_pair.cpp draws the rest).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gpu/gl/gl_device.h"
#include "platform/gpu/gl/gl_draw_bands.h"
#include "platform/gpu/gl/gl_draw_checks.h"

namespace {

bool g_splitsOn = true;

// Draws beside a held pass: at most this many, of at most this many vertices
// each, and the part of the target drawn apart at most half of it (each pixel
// there costs the pass and the second draw apart instead of the one pass).
constexpr uint32_t kMostBesideDraws = 16;
constexpr uint32_t kMostBoundedVertices = 1024;
constexpr int64_t kMostDrawnShareOf = 2;  // a half
// Pixels added on each side of a draw's rectangle beyond its vertices' own.
constexpr int32_t kBoundsMargin = 1;

}  // namespace

void GlContext_SetDrawSplits(bool on) { g_splitsOn = on; }

bool CGlContext::MayDrawApart(const GpuRect& part) const {
    return GlBands_Area(part) * kMostDrawnShareOf <= GlBands_Area(HeldTargetRect());
}

GpuRect CGlContext::HeldTargetRect() const {
    const GpuTexture2DDesc& desc = static_cast<CGlRenderTargetView*>(m_held.target.Get())->Gl()->Desc();
    return {0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
}

void CGlContext::SetDrawState(const DrawState& state) {
    m_state = state;
    m_dirty = kAll;
    m_inputProgram = nullptr;
}

bool CGlContext::ApplyHeldState() {
    const DrawState bound = m_state;
    SetDrawState(m_held.state);
    const bool applied = ApplyState() && m_program == m_held.program;
    SetDrawState(bound);
    return applied;
}

bool CGlContext::BoundsDraw(uint32_t vertexCount, uint32_t startVertex, GpuRect* out) {
    const HeldDraw& h = m_held;
    if (!g_splitsOn || m_state.topology != GpuPrimitiveTopology::TriangleList || !m_state.vs || !m_state.ps || !m_state.hasViewport ||
        m_state.rtv[0].Get() != h.target.Get() || vertexCount > kMostBoundedVertices)
        return false;
    for (int i = 1; i < 4; ++i)
        if (m_state.rtv[i]) return false;
    if (m_shared->deferredTarget != nullptr || m_shared->pendingFrame != nullptr) return false;
    // A draw that reads the target it writes is no draw beside the pass.
    const CGlTexture* target = static_cast<CGlRenderTargetView*>(h.target.Get())->Gl();
    for (const GpuRef<IGpuShaderResourceView>& view : m_state.srv)
        if (view && static_cast<CGlShaderResourceView*>(view.Get())->Gl() == target) return false;
    const GlFunctions& gl = m_shared->gl;
    GlProgram* program = BoundProgramWithFacts();
    if (program == nullptr) return false;
    const uint8_t* matrixBytes = program->hasPositionTransform ? GlDraw_MatrixBytes(*program, m_state.constantBuffers) : nullptr;
    const GlLayoutElement* position =
        matrixBytes != nullptr
            ? GlDraw_ElementFor(*program, static_cast<CGlInputLayout*>(m_state.layout.Get()), program->positionTransform.position)
            : nullptr;
    auto* buffer = static_cast<CGlBuffer*>(m_state.vertexBuffer.Get());
    if (position == nullptr || position->format != GpuFormat::R32G32B32_Float || buffer == nullptr ||
        buffer->name == 0 || buffer->mapped || m_state.stride == 0 || position->offset + 12 > m_state.stride)
        return false;
    const uint64_t first = static_cast<uint64_t>(m_state.offset) + static_cast<uint64_t>(startVertex) * m_state.stride;
    const uint64_t bytes = static_cast<uint64_t>(vertexCount) * m_state.stride;
    if (first + bytes > buffer->Desc().byteWidth) return false;
    m_boundsBytes.resize(static_cast<size_t>(bytes));
    gl.BindBuffer(GL_COPY_READ_BUFFER, buffer->name);
    gl.GetBufferSubData(GL_COPY_READ_BUFFER, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(bytes),
                        m_boundsBytes.data());
    gl.BindBuffer(GL_COPY_READ_BUFFER, 0);
    float m[16];
    std::memcpy(m, matrixBytes, sizeof m);
    // Window positions: x from the viewport's left, y from its top (as GL's
    // rows are numbered here: the vertex programs flip y).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (uint32_t v = 0; v < vertexCount; ++v) {
        float clip[4];
        if (!GlDraw_ClipOf(m_boundsBytes.data() + size_t(v) * m_state.stride + position->offset, m, program->matrixRowMajor, clip))
            return false;
        const float x = m_state.viewport.topLeftX + (clip[0] + 1) * 0.5f * m_state.viewport.width;
        const float y = m_state.viewport.topLeftY + (1 - clip[1]) * 0.5f * m_state.viewport.height;
        x0 = v == 0 ? x : std::min(x0, x);
        x1 = v == 0 ? x : std::max(x1, x);
        y0 = v == 0 ? y : std::min(y0, y);
        y1 = v == 0 ? y : std::max(y1, y);
    }
    const GpuRect whole = HeldTargetRect();
    GpuRect r{static_cast<int32_t>(std::floor(x0)) - kBoundsMargin, static_cast<int32_t>(std::floor(y0)) - kBoundsMargin,
              static_cast<int32_t>(std::ceil(x1)) + kBoundsMargin, static_cast<int32_t>(std::ceil(y1)) + kBoundsMargin};
    r.left = std::max(r.left, whole.left);
    r.top = std::max(r.top, whole.top);
    r.right = std::min(r.right, whole.right);
    r.bottom = std::min(r.bottom, whole.bottom);
    GpuRasterizerDesc raster;
    if (m_state.raster) raster = static_cast<CGlRasterizerState*>(m_state.raster.Get())->m_desc;
    if (raster.scissorEnable) {
        r.left = std::max(r.left, m_state.scissor.left);
        r.top = std::max(r.top, m_state.scissor.top);
        r.right = std::min(r.right, m_state.scissor.right);
        r.bottom = std::min(r.bottom, m_state.scissor.bottom);
    }
    *out = GlBands_Empty(r) ? GpuRect{} : r;
    return true;
}

bool CGlContext::DrawsBesideHeld(uint32_t vertexCount, uint32_t startVertex) {
    HeldDraw& h = m_held;
    if (h.program == nullptr || h.pair != nullptr || h.beside >= kMostBesideDraws) return false;
    GpuRect reach;
    if (!BoundsDraw(vertexCount, startVertex, &reach)) return false;
    const GpuRect grown = GlBands_Union(h.drawn, reach);
    if (!MayDrawApart(grown)) return false;
    if (!GlBands_Empty(grown) && std::memcmp(&grown, &h.drawn, sizeof grown) != 0) {
        if (!h.stateInGl && !ApplyHeldState()) return false;
        DrawHeldBands(grown, h.drawn);
        h.drawn = grown;
    }
    h.stateInGl = false;
    ++h.beside;
    DrawInOwnState(vertexCount, startVertex, GpuRect{});
    return true;
}

void CGlContext::DrawHeldBands(const GpuRect& outer, const GpuRect& inner) {
    const GlFunctions& gl = m_shared->gl;
    GpuRect bands[kGlMostBands];
    const uint32_t count = GlBands_Outside(outer, inner, bands);
    gl.Enable(GL_SCISSOR_TEST);
    for (uint32_t i = 0; i < count; ++i) {
        const GpuRect& b = bands[i];
        gl.Scissor(b.left, b.top, b.right - b.left, b.bottom - b.top);
        if (m_held.clearHeld) gl.ClearBufferfv(GL_COLOR, 0, m_held.clearColour);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(m_held.start), static_cast<GLsizei>(m_held.count));
    }
    m_dirty |= kScissor | kRaster;
}

bool CGlContext::DrawInOwnState(uint32_t vertexCount, uint32_t startVertex, const GpuRect& scissor) {
    if (m_state.dsv) {
        // A draw that may write depth or stencil ends the known clear state.
        GpuDepthStencilDesc ds;
        if (m_state.depth) ds = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
        if ((ds.depthEnable && ds.depthWriteAll) || (ds.stencilEnable && ds.stencilWriteMask != 0))
            static_cast<CGlDepthStencilView*>(m_state.dsv.Get())->Gl()->depthStencilCleared = false;
    }
    if (!ApplyState()) return false;
    const GlFunctions& gl = m_shared->gl;
    if (!GlBands_Empty(scissor)) {
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(scissor.left, scissor.top, scissor.right - scissor.left, scissor.bottom - scissor.top);
        m_dirty |= kScissor | kRaster;
    }
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
    return true;
}
