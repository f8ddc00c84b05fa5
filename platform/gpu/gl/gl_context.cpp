// The OpenGL back end's immediate context: Direct3D-style bindings are kept
// and turned into GL state at the next draw, only where they changed.
#include <cstring>

#include "platform/gpu/gl/gl_device.h"

namespace {
// The two blend-factor cases read the constant colour that ApplyBlend sets with BlendColor. There
// is no default case; a value outside the enumeration falls through to GL_ZERO.
GLenum GlBlend(GpuBlend b) {
    switch (b) {
        case GpuBlend::Zero: return GL_ZERO;
        case GpuBlend::One: return GL_ONE;
        case GpuBlend::SrcColor: return GL_SRC_COLOR;
        case GpuBlend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case GpuBlend::SrcAlpha: return GL_SRC_ALPHA;
        case GpuBlend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case GpuBlend::DestAlpha: return GL_DST_ALPHA;
        case GpuBlend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case GpuBlend::DestColor: return GL_DST_COLOR;
        case GpuBlend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
        case GpuBlend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
        case GpuBlend::BlendFactor: return GL_CONSTANT_COLOR;
        case GpuBlend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
    }
    return GL_ZERO;
}

GLenum GlBlendOp(GpuBlendOp op) {
    switch (op) {
        case GpuBlendOp::Subtract: return GL_FUNC_SUBTRACT;
        case GpuBlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case GpuBlendOp::Min: return GL_MIN;
        case GpuBlendOp::Max: return GL_MAX;
        default: return GL_FUNC_ADD;
    }
}

GLenum GlCompare(GpuComparison c) {
    switch (c) {
        case GpuComparison::Never: return GL_NEVER;
        case GpuComparison::Less: return GL_LESS;
        case GpuComparison::Equal: return GL_EQUAL;
        case GpuComparison::LessEqual: return GL_LEQUAL;
        case GpuComparison::Greater: return GL_GREATER;
        case GpuComparison::NotEqual: return GL_NOTEQUAL;
        case GpuComparison::GreaterEqual: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

// The names cross over between the two interfaces: the saturating operations are GL's plain INCR
// and DECR, while the plain ones here wrap around and need GL's WRAP forms. Exchanging them would
// turn 255 + 1 from 0 into 255.
GLenum GlStencilOp(GpuStencilOp op) {
    switch (op) {
        case GpuStencilOp::Zero: return GL_ZERO;
        case GpuStencilOp::Replace: return GL_REPLACE;
        case GpuStencilOp::IncrSat: return GL_INCR;
        case GpuStencilOp::DecrSat: return GL_DECR;
        case GpuStencilOp::Invert: return GL_INVERT;
        case GpuStencilOp::Incr: return GL_INCR_WRAP;
        case GpuStencilOp::Decr: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

// Topologies without a case, Undefined after ClearState among them, are drawn as points.
GLenum GlTopology(GpuPrimitiveTopology t) {
    switch (t) {
        case GpuPrimitiveTopology::LineList: return GL_LINES;
        case GpuPrimitiveTopology::LineStrip: return GL_LINE_STRIP;
        case GpuPrimitiveTopology::TriangleList: return GL_TRIANGLES;
        case GpuPrimitiveTopology::TriangleStrip: return GL_TRIANGLE_STRIP;
        default: return GL_POINTS;
    }
}

// An object of this device, or null for null and for other devices' objects.
template <class T>
T* Own(IGpuObject* object, const GlSharedPtr& shared) {
    if (object == nullptr) return nullptr;
    auto* gl = dynamic_cast<T*>(object);
    // The cast turns away objects of another type or back end. Comparing the shared state turns
    // away objects of another device, whose GL names could mean something else here.
    return gl != nullptr && gl->Shared() == shared ? gl : nullptr;
}

template <class T, class I>
void Bind(GpuRef<I>& slot, I* object, const GlSharedPtr& shared) {
    // An object that is not this device's empties the slot, just as null does; the previous
    // binding is not kept.
    slot = GpuRef<I>(Own<T>(object, shared));
}

// Both attachments are set on each call, with 0 for a null texture, because the framebuffer is
// reused and would otherwise keep what the last clear attached. It stays bound afterwards, so
// callers must mark kTargets.
void AttachScratch(const GlFunctions& gl, GLenum target, GLuint fbo, const CGlTexture* colour, uint32_t colourLevel,
                   const CGlTexture* depth, uint32_t depthLevel) {
    gl.BindFramebuffer(target, fbo);
    gl.FramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour != nullptr ? colour->name : 0,
                            static_cast<GLint>(colourLevel));
    gl.FramebufferTexture2D(target, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth != nullptr ? depth->name : 0,
                            static_cast<GLint>(depthLevel));
}

// When false, the binding helpers and ApplyTargets make their GL calls even if nothing changed.
// They still record what they bound, so the switch can be turned back on at any time. It is shared
// by all contexts.
bool g_bindingsKept = true;
}  // namespace

void GlContext_SetBindingsKept(bool on) { g_bindingsKept = on; }
bool GlContext_BindingsKept() { return g_bindingsKept; }

CGlContext::CGlContext(GlSharedPtr shared) : CGlObject(std::move(shared)) {}

CGlContext::~CGlContext() {
    // The shared state may point at this object or at its m_runHolder member, both of which are
    // about to disappear, so the pointer is cleared before anything else.
    if (m_shared->heldDraw == this || m_shared->heldDraw == &m_runHolder) m_shared->heldDraw = nullptr;
    m_shared->DropDeferredCopy();
    // GL names can only be deleted with the GL context current; if that fails they are left alone.
    if (!m_shared->MakeCurrent()) return;
    const GlFunctions& gl = m_shared->gl;
    if (m_vao != 0) gl.DeleteVertexArrays(1, &m_vao);
    if (m_fbo != 0) gl.DeleteFramebuffers(1, &m_fbo);
    if (m_defaultSampler != 0) gl.DeleteSamplers(1, &m_defaultSampler);
}

bool CGlContext::Init() {
    if (!m_shared->MakeCurrent()) return false;
    const GlFunctions& gl = m_shared->gl;
    gl.GenVertexArrays(1, &m_vao);
    // Core-profile GL needs a vertex array object bound before attributes can be set up, and
    // ApplyVertexInput works on this one.
    gl.BindVertexArray(m_vao);
    gl.GenFramebuffers(1, &m_fbo);
    // Stands in for slots with no sampler bound. Linear filtering with clamped edges matches
    // Direct3D's default sampler state.
    gl.GenSamplers(1, &m_defaultSampler);
    gl.SamplerParameteri(m_defaultSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.SamplerParameteri(m_defaultSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.SamplerParameteri(m_defaultSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(m_defaultSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Taking over the current epoch means ApplyState starts from scratch only when the shared
    // epoch moves after this point.
    m_epoch = m_shared->stateEpoch;
    return m_vao != 0 && m_fbo != 0 && m_defaultSampler != 0;
}

// ---------------------------------------------------------------- bindings

void CGlContext::IASetVertexBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers,
                                    const uint32_t* strides, const uint32_t* offsets) {
    // Only slot 0 exists here. A call that starts at another slot is ignored whole, and buffers
    // after the first are not looked at.
    if (startSlot != 0 || count == 0 || buffers == nullptr) return;
    Bind<CGlBuffer>(m_state.vertexBuffer, buffers[0], m_shared);
    m_state.stride = strides != nullptr ? strides[0] : 0;
    m_state.offset = offsets != nullptr ? offsets[0] : 0;
    m_dirty |= kVertexInput;
}

// Needs no dirty bit: the topology is not GL state but an argument of the draw call itself.
void CGlContext::IASetPrimitiveTopology(GpuPrimitiveTopology topology) { m_state.topology = topology; }

void CGlContext::IASetInputLayout(IGpuInputLayout* layout) {
    Bind<CGlInputLayout>(m_state.layout, layout, m_shared);
    m_dirty |= kVertexInput;
}

void CGlContext::VSSetShader(IGpuVertexShader* shader) {
    // Binding the same shader again would only cost a program lookup. The second test keeps null
    // from counting as a match, so a null shader always goes through the full path.
    if (Own<CGlVertexShader>(shader, m_shared) == m_state.vs.Get() && m_state.vs) return;
    Bind<CGlVertexShader>(m_state.vs, shader, m_shared);
    // Attribute locations and uniform blocks both belong to the linked program, so a new vertex
    // shader means setting up the inputs and the blocks again.
    m_dirty |= kProgram | kVertexInput | kConstantBuffers;
}

void CGlContext::PSSetShader(IGpuPixelShader* shader) {
    if (Own<CGlPixelShader>(shader, m_shared) == m_state.ps.Get() && m_state.ps) return;
    Bind<CGlPixelShader>(m_state.ps, shader, m_shared);
    // Vertex input is not marked, yet a changed program is still noticed, since ApplyVertexInput
    // compares the program it last set up with the current one.
    m_dirty |= kProgram | kConstantBuffers;
}

void CGlContext::VSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) {
    // Slots from 14 on are dropped: a start of 12 with a count of 4 fills slots 12 and 13. Row 0
    // of the table belongs to the vertex stage and row 1 to the pixel stage, the numbering
    // ApplyState gets from a block's binding.
    for (uint32_t i = 0; buffers != nullptr && i < count && startSlot + i < 14; ++i)
        Bind<CGlBuffer>(m_state.constantBuffers[0][startSlot + i], buffers[i], m_shared);
    m_dirty |= kConstantBuffers;
}

void CGlContext::PSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) {
    for (uint32_t i = 0; buffers != nullptr && i < count && startSlot + i < 14; ++i)
        Bind<CGlBuffer>(m_state.constantBuffers[1][startSlot + i], buffers[i], m_shared);
    m_dirty |= kConstantBuffers;
}

void CGlContext::PSSetShaderResources(uint32_t startSlot, uint32_t count, IGpuShaderResourceView* const* views) {
    // Marking the textures also makes ApplyState choose the samplers again, because that choice
    // depends on the number of mip levels of the texture in the same unit.
    for (uint32_t i = 0; views != nullptr && i < count && startSlot + i < 8; ++i)
        Bind<CGlShaderResourceView>(m_state.srv[startSlot + i], views[i], m_shared);
    m_dirty |= kTextures;
}

void CGlContext::PSSetSamplers(uint32_t startSlot, uint32_t count, IGpuSamplerState* const* samplers) {
    for (uint32_t i = 0; samplers != nullptr && i < count && startSlot + i < 8; ++i)
        Bind<CGlSamplerState>(m_state.samplers[startSlot + i], samplers[i], m_shared);
    m_dirty |= kSamplers;
}

void CGlContext::RSSetState(IGpuRasterizerState* state) {
    Bind<CGlRasterizerState>(m_state.raster, state, m_shared);
    m_dirty |= kRaster;
}

void CGlContext::RSSetViewports(uint32_t count, const GpuViewport* viewports) {
    // Without a viewport ApplyState refuses the draw, so a call with a count of zero stops drawing
    // until a viewport is set again.
    m_state.hasViewport = count > 0 && viewports != nullptr;
    if (m_state.hasViewport) m_state.viewport = viewports[0];
    m_dirty |= kViewport;
}

void CGlContext::RSSetScissorRects(uint32_t count, const GpuRect* rects) {
    // No rectangle means an empty one, so with the scissor test on nothing is drawn.
    m_state.scissor = count > 0 && rects != nullptr ? rects[0] : GpuRect{};
    m_dirty |= kScissor;
}

void CGlContext::OMSetRenderTargets(uint32_t count, IGpuRenderTargetView* const* views, IGpuDepthStencilView* depth) {
    // The call replaces the whole set: slots from count on are emptied. With a count of 1, targets
    // 1 to 3 are unbound even if an earlier call had filled them.
    for (uint32_t i = 0; i < 4; ++i)
        Bind<CGlRenderTargetView>(m_state.rtv[i], i < count && views != nullptr ? views[i] : nullptr, m_shared);
    Bind<CGlDepthStencilView>(m_state.dsv, depth, m_shared);
    m_dirty |= kTargets;
}

void CGlContext::OMSetBlendState(IGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) {
    (void)sampleMask;
    Bind<CGlBlendState>(m_state.blend, state, m_shared);
    // A null factor means 1 in each channel, as in Direct3D.
    for (int i = 0; i < 4; ++i) m_state.blendFactor[i] = blendFactor != nullptr ? blendFactor[i] : 1.0f;
    m_dirty |= kBlend;
}

void CGlContext::OMSetDepthStencilState(IGpuDepthStencilState* state, uint32_t stencilRef) {
    Bind<CGlDepthStencilState>(m_state.depth, state, m_shared);
    m_state.stencilRef = stencilRef;
    m_dirty |= kDepthStencil;
}

void CGlContext::ClearState() {
    m_state.vertexBuffer = nullptr;
    m_state.stride = m_state.offset = 0;
    m_state.topology = GpuPrimitiveTopology::Undefined;
    m_state.layout = nullptr;
    m_state.vs = nullptr;
    m_state.ps = nullptr;
    // The program pointers go with the shaders; ApplyState finds them again once both shaders are
    // bound.
    m_program = nullptr;
    m_baseProgram = nullptr;
    for (auto& stage : m_state.constantBuffers)
        for (auto& b : stage) b = nullptr;
    for (auto& v : m_state.srv) v = nullptr;
    for (auto& s : m_state.samplers) s = nullptr;
    m_state.raster = nullptr;
    m_state.hasViewport = false;
    m_state.scissor = GpuRect{};
    for (auto& r : m_state.rtv) r = nullptr;
    m_state.dsv = nullptr;
    m_state.blend = nullptr;
    m_state.depth = nullptr;
    m_state.stencilRef = 0;
    // The slots above were emptied without marking their own groups, so everything is marked here.
    // The record in m_bound stays, because GL itself still has those objects bound.
    m_dirty = kAll;
}

void CGlContext::Flush() {
    if (m_shared->MakeCurrent()) m_shared->gl.Flush();
}

// ---------------------------------------------------------------- drawing

void CGlContext::ApplyTargets() {
    // Attaches the bound views to this context's own framebuffer and leaves the outcome in
    // m_targetsComplete. Attachments that match the record in m_bound are left alone, as changing
    // or checking a framebuffer is costly.
    const GlFunctions& gl = m_shared->gl;
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    GLenum buffers[4];
    bool any = false, changed = false;
    for (int i = 0; i < 4; ++i) {
        auto* view = static_cast<CGlRenderTargetView*>(m_state.rtv[i].Get());
        const CGlTexture* texture = view != nullptr ? view->Gl() : nullptr;
        const GLuint name = texture != nullptr ? texture->name : 0;
        // Textures are compared by serial and not by GL name, because GL may give a deleted
        // texture's name to a new one. 0 stands for an empty slot.
        const uint64_t key = name != 0 ? texture->serial : 0;
        const GLint level = view != nullptr ? static_cast<GLint>(view->mip) : 0;
        // An empty slot keeps its place in the list: views in slots 0 and 2 give attachment 0,
        // none, attachment 2, none. Output i of the shader therefore reaches slot i.
        buffers[i] = name != 0 ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
        any = any || name != 0;
        if (g_bindingsKept && m_bound.colour[i] == key && m_bound.colourLevel[i] == level) continue;
        gl.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, name, level);
        m_bound.colour[i] = key;
        m_bound.colourLevel[i] = level;
        changed = true;
    }
    auto* depth = static_cast<CGlDepthStencilView*>(m_state.dsv.Get());
    const GLuint depthName = depth != nullptr ? depth->Gl()->name : 0;
    const uint64_t depthKey = depthName != 0 ? depth->Gl()->serial : 0;
    const GLint depthLevel = depth != nullptr ? static_cast<GLint>(depth->mip) : 0;
    if (!g_bindingsKept || m_bound.depth != depthKey || m_bound.depthLevel != depthLevel) {
        gl.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthName, depthLevel);
        m_bound.depth = depthKey;
        m_bound.depthLevel = depthLevel;
        changed = true;
    }
    // The same attachments keep their draw buffers and completeness.
    if (!changed) {
        m_targetsComplete = m_bound.complete;
        return;
    }
    gl.DrawBuffers(4, buffers);
    // With neither a colour nor a depth view the targets count as incomplete, and ApplyState
    // refuses the draw. The answer is kept for the next call with the same attachments.
    m_targetsComplete = (any || depth != nullptr) &&
                        gl.CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    m_bound.complete = m_targetsComplete;
}

// When the key matches, the active texture unit is not changed either, so code after this call
// must not rely on which unit is active.
void CGlContext::BindUnitTexture(GLuint unit, uint64_t key, GLuint name) {
    if (g_bindingsKept && m_bound.texture[unit] == key) return;
    const GlFunctions& gl = m_shared->gl;
    gl.ActiveTexture(GL_TEXTURE0 + unit);
    gl.BindTexture(GL_TEXTURE_2D, name);
    m_bound.texture[unit] = key;
}

void CGlContext::BindUnitSampler(GLuint unit, uint64_t key, GLuint name) {
    if (g_bindingsKept && m_bound.sampler[unit] == key) return;
    // Samplers are bound by plain unit number, without the GL_TEXTURE0 base and without touching
    // the active unit.
    m_shared->gl.BindSampler(unit, name);
    m_bound.sampler[unit] = key;
}

// The key identifies the buffer and not its contents, so writing new values into a bound buffer
// needs no new binding.
void CGlContext::BindBlock(GLuint binding, uint64_t key, GLuint name) {
    if (g_bindingsKept && m_bound.block[binding] == key) return;
    m_shared->gl.BindBufferBase(GL_UNIFORM_BUFFER, binding, name);
    m_bound.block[binding] = key;
}

void CGlContext::ApplyBlend() {
    const GlFunctions& gl = m_shared->gl;
    GpuRenderTargetBlendDesc rt;  // Direct3D's default: no blending, every channel written
    // The description of target 0 is used for all the bound targets, since the GL calls below are
    // the ones that set them together.
    if (m_state.blend) rt = static_cast<CGlBlendState*>(m_state.blend.Get())->m_desc.renderTarget[0];
    if (rt.blendEnable)
        gl.Enable(GL_BLEND);
    else
        gl.Disable(GL_BLEND);
    gl.BlendFuncSeparate(GlBlend(rt.srcBlend), GlBlend(rt.destBlend), GlBlend(rt.srcBlendAlpha),
                         GlBlend(rt.destBlendAlpha));
    gl.BlendEquationSeparate(GlBlendOp(rt.blendOp), GlBlendOp(rt.blendOpAlpha));
    uint8_t mask = rt.renderTargetWriteMask;
    // The mask bits are red 1, green 2, blue 4 and alpha 8, so a mask of 7 leaves the alpha
    // channel as it was. ApplyClearMasks has to derive the same values.
    gl.ColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    gl.BlendColor(m_state.blendFactor[0], m_state.blendFactor[1], m_state.blendFactor[2], m_state.blendFactor[3]);
}

void CGlContext::ApplyDepthStencil() {
    const GlFunctions& gl = m_shared->gl;
    // With no state object bound, the default-built description is applied, so the settings of an
    // earlier state do not linger in GL.
    GpuDepthStencilDesc d;
    if (m_state.depth) d = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
    if (d.depthEnable)
        gl.Enable(GL_DEPTH_TEST);
    else
        gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(d.depthWriteAll ? GL_TRUE : GL_FALSE);
    gl.DepthFunc(GlCompare(d.depthFunc));
    if (d.stencilEnable)
        gl.Enable(GL_STENCIL_TEST);
    else
        gl.Disable(GL_STENCIL_TEST);
    // The stencil buffer has 8 bits, so the reference is cut to its low byte: 0x1FF becomes 0xFF.
    GLint ref = static_cast<GLint>(m_state.stencilRef & 0xFF);
    gl.StencilFuncSeparate(GL_FRONT, GlCompare(d.frontFace.stencilFunc), ref, d.stencilReadMask);
    gl.StencilFuncSeparate(GL_BACK, GlCompare(d.backFace.stencilFunc), ref, d.stencilReadMask);
    gl.StencilOpSeparate(GL_FRONT, GlStencilOp(d.frontFace.stencilFailOp), GlStencilOp(d.frontFace.stencilDepthFailOp),
                         GlStencilOp(d.frontFace.stencilPassOp));
    gl.StencilOpSeparate(GL_BACK, GlStencilOp(d.backFace.stencilFailOp), GlStencilOp(d.backFace.stencilDepthFailOp),
                         GlStencilOp(d.backFace.stencilPassOp));
    gl.StencilMask(d.stencilWriteMask);
}

void CGlContext::ApplyRaster() {
    const GlFunctions& gl = m_shared->gl;
    GpuRasterizerDesc r;
    if (m_state.raster) r = static_cast<CGlRasterizerState*>(m_state.raster.Get())->m_desc;
    gl.PolygonMode(GL_FRONT_AND_BACK, r.fillMode == GpuFillMode::Wireframe ? GL_LINE : GL_FILL);
    if (r.cullMode == GpuCullMode::None) {
        gl.Disable(GL_CULL_FACE);
    } else {
        gl.Enable(GL_CULL_FACE);
        // The cull mode carries over by name; the difference in winding is settled once, by the
        // front-face setting below.
        gl.CullFace(r.cullMode == GpuCullMode::Front ? GL_FRONT : GL_BACK);
    }
    // Vertex programs flip y, which mirrors the winding GL sees.
    gl.FrontFace(r.frontCounterClockwise ? GL_CW : GL_CCW);
    // The two settings are opposites: Direct3D's flag asks for clipping at the near and far
    // planes, while GL's clamp switches that clipping off.
    if (r.depthClipEnable)
        gl.Disable(GL_DEPTH_CLAMP);
    else
        gl.Enable(GL_DEPTH_CLAMP);
    if (r.scissorEnable)
        gl.Enable(GL_SCISSOR_TEST);
    else
        gl.Disable(GL_SCISSOR_TEST);
    if (r.depthBias != 0 || r.slopeScaledDepthBias != 0.0f) {
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        // GL takes the slope factor first and the constant bias second.
        gl.PolygonOffset(r.slopeScaledDepthBias, static_cast<float>(r.depthBias));
    } else {
        gl.Disable(GL_POLYGON_OFFSET_FILL);
    }
}

// Puts back just what the clears override: the scissor test and the colour, depth and stencil
// write masks. This spares the full blend, depth and raster setup after each clear. A clear that
// overrides more state must have that state restored here too.
void CGlContext::ApplyClearMasks() {
    const GlFunctions& gl = m_shared->gl;
    GpuRasterizerDesc r;
    if (m_state.raster) r = static_cast<CGlRasterizerState*>(m_state.raster.Get())->m_desc;
    if (r.scissorEnable)
        gl.Enable(GL_SCISSOR_TEST);
    else
        gl.Disable(GL_SCISSOR_TEST);
    GpuRenderTargetBlendDesc rt;
    if (m_state.blend) rt = static_cast<CGlBlendState*>(m_state.blend.Get())->m_desc.renderTarget[0];
    const uint8_t mask = rt.renderTargetWriteMask;
    gl.ColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    GpuDepthStencilDesc d;
    if (m_state.depth) d = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
    gl.DepthMask(d.depthWriteAll ? GL_TRUE : GL_FALSE);
    gl.StencilMask(d.stencilWriteMask);
}

void CGlContext::ApplyVertexInput() {
    const GlFunctions& gl = m_shared->gl;
    auto* buffer = static_cast<CGlBuffer*>(m_state.vertexBuffer.Get());
    auto* layout = static_cast<CGlInputLayout*>(m_state.layout.Get());
    GLuint bufferName = buffer != nullptr ? buffer->name : 0;
    uint64_t layoutSerial = layout != nullptr ? layout->serial : 0;
    // Runs for each draw that gets this far, whatever the dirty bits say, so this comparison is
    // what saves the attribute calls. The program counts because its locations decide which
    // element goes where.
    if (m_inputProgram == m_program && m_inputLayoutSerial == layoutSerial && m_inputBuffer == bufferName &&
        m_inputStride == m_state.stride && m_inputOffset == m_state.offset)
        return;
    m_inputProgram = m_program;
    m_inputLayoutSerial = layoutSerial;
    m_inputBuffer = bufferName;
    m_inputStride = m_state.stride;
    m_inputOffset = m_state.offset;
    gl.BindBuffer(GL_ARRAY_BUFFER, bufferName);
    uint32_t enabled = 0;
    // Stops at 16 locations, the number that the enable loop below goes through.
    for (size_t location = 0; location < m_program->inputs.size() && location < 16; ++location) {
        const GlVertexInput& input = m_program->inputs[location];
        const GlLayoutElement* element = nullptr;
        // Without a layout or a buffer no element is looked for, and each input of the program
        // gets the constant value.
        if (layout != nullptr && bufferName != 0) {
            for (const GlLayoutElement& e : layout->elements) {
                if (e.semantic == input.semantic && e.index == input.index) {
                    element = &e;
                    break;
                }
            }
        }
        GLuint loc = static_cast<GLuint>(location);
        if (element == nullptr) {
            // An input the layout does not supply reads 0, 0, 0, 1 for each vertex. Its array must
            // be off for this value to count, which the loop below sees to, as its bit in enabled
            // stays clear.
            gl.VertexAttrib4f(loc, 0, 0, 0, 1);
            continue;
        }
        // The address is the binding's offset plus the element's: a buffer bound at 64 with an
        // element at 12 starts at byte 76. It refers to the buffer bound to GL_ARRAY_BUFFER above,
        // so that binding must come first.
        GlDraw_SetAttribute(gl, loc, *element, input.integer, static_cast<GLsizei>(m_state.stride),
                            static_cast<uintptr_t>(m_state.offset) + element->offset);
        enabled |= 1u << location;
    }
    // Only differences from the previous setup reach GL: going from locations 0 and 1 to locations
    // 0 and 2 enables 2 and disables 1.
    for (GLuint i = 0; i < 16; ++i) {
        bool want = (enabled & (1u << i)) != 0, had = (m_enabledAttributes & (1u << i)) != 0;
        if (want && !had) gl.EnableVertexAttribArray(i);
        if (!want && had) gl.DisableVertexAttribArray(i);
    }
    m_enabledAttributes = enabled;
}

// Brings GL in line with the kept bindings, one dirty group at a time, and returns false when the
// draw must not happen. A group's bit is cleared after its work, so groups not reached by an early
// return are still waiting at the next draw.
bool CGlContext::ApplyState() {
    const GlFunctions& gl = m_shared->gl;
    // A moved epoch means the GL state may no longer be what this context last set. Each group is
    // marked, the remembered units are forgotten, and the null program makes the comparison in
    // ApplyVertexInput fail.
    if (m_epoch != m_shared->stateEpoch) {
        m_epoch = m_shared->stateEpoch;
        m_dirty = kAll;
        m_inputProgram = nullptr;
        m_bound.ForgetUnits();
    }
    if (!m_state.vs || !m_state.ps || !m_state.hasViewport) return false;
    const auto& vs = *static_cast<CGlVertexShader*>(m_state.vs.Get());
    const auto& ps = *static_cast<CGlPixelShader*>(m_state.ps.Get());
    if (m_dirty & kProgram) {
        m_baseProgram = GlProgram_Get(*m_shared, vs, ps);
        // Dropping the chosen program makes the comparison below see a change, so UseProgram is
        // called even if the same program is chosen again.
        m_program = nullptr;
        // kProgram is still set here, so the lookup is tried again at the next draw.
        if (m_baseProgram == nullptr) return false;
        gl.BindVertexArray(m_vao);
        m_dirty &= ~kProgram;
    }
    if (m_baseProgram == nullptr) return false;
    // The blocks' values now may let a variant with zero inputs folded in draw.
    GlProgram* chosen = GlProgram_ForValues(*m_shared, vs, ps, m_baseProgram, m_state.constantBuffers);
    // The choice is made for each draw, since the values in the constant buffers can change
    // without a new binding. Another variant may have other uniform blocks, hence the mark on the
    // constant buffers; that group must therefore come after this step.
    if (chosen != m_program) {
        m_program = chosen;
        gl.UseProgram(m_program->name);
        m_dirty |= kConstantBuffers;
    }
    if (m_dirty & kTargets) {
        ApplyTargets();
        m_dirty &= ~kTargets;
    }
    // The bit was cleared above but the result stays, so later draws to the same incomplete
    // targets are refused without asking GL again.
    if (!m_targetsComplete) return false;
    if (m_dirty & kConstantBuffers) {
        for (const GlProgram::Block& block : m_program->blocks) {
            // A block's binding packs the stage and the slot as stage * 16 + slot: 18 is slot 2 of
            // the pixel stage. Slots 14 and 15 have no place in the table and read as missing.
            uint32_t stage = block.binding / 16, slot = block.binding % 16;
            auto* buffer = slot < 14 ? static_cast<CGlBuffer*>(m_state.constantBuffers[stage][slot].Get()) : nullptr;
            if (buffer != nullptr && buffer->name != 0 &&
                static_cast<GLint>(buffer->Desc().byteWidth) >= block.dataSize) {
                BindBlock(block.binding, buffer->serial, buffer->name);
                continue;
            }
            // Missing or too short: the program reads zeros, as Direct3D gives.
            if (m_shared->zeroBuffer == 0 || m_shared->zeroBufferSize < block.dataSize) {
                // One zero buffer serves all missing blocks. It holds at least 65536 bytes and is
                // refilled under the same name when a larger block turns up, so bindings recorded
                // with kZeroBufferKey stay valid.
                if (m_shared->zeroBuffer == 0) gl.GenBuffers(1, &m_shared->zeroBuffer);
                GLint size = block.dataSize > 65536 ? block.dataSize : 65536;
                std::vector<uint8_t> zero(static_cast<size_t>(size), 0);
                // Filling it through the copy target leaves the uniform buffer bindings alone.
                gl.BindBuffer(GL_COPY_WRITE_BUFFER, m_shared->zeroBuffer);
                gl.BufferData(GL_COPY_WRITE_BUFFER, size, zero.data(), GL_STATIC_DRAW);
                m_shared->zeroBufferSize = size;
            }
            BindBlock(block.binding, kZeroBufferKey, m_shared->zeroBuffer);
        }
        m_dirty &= ~kConstantBuffers;
    }
    // The sampler of a unit depends on the texture bound there (one level or more).
    const bool samplersChanged = (m_dirty & (kSamplers | kTextures)) != 0;
    if (m_dirty & kTextures) {
        for (GLuint unit = 0; unit < 8; ++unit) {
            const auto* view = static_cast<CGlShaderResourceView*>(m_state.srv[unit].Get());
            // An empty slot binds texture 0 with key 0, so a texture from an earlier draw does not
            // stay readable in that unit.
            BindUnitTexture(unit, view != nullptr ? view->Gl()->serial : 0, view != nullptr ? view->Gl()->name : 0);
        }
        m_dirty &= ~kTextures;
    }
    if (samplersChanged) {
        for (GLuint unit = 0; unit < 8; ++unit) {
            auto* sampler = static_cast<CGlSamplerState*>(m_state.samplers[unit].Get());
            auto* view = static_cast<CGlShaderResourceView*>(m_state.srv[unit].Get());
            GLuint name = m_defaultSampler;
            uint64_t key = kDefaultSamplerKey;
            if (sampler != nullptr) {
                const bool oneLevel = view != nullptr && view->Gl()->Desc().mipLevels == 1;
                // The separate sampler for one-level textures is used only if the state object has
                // one; otherwise the normal sampler serves.
                const bool single = oneLevel && sampler->singleLevelName != 0;
                name = single ? sampler->singleLevelName : sampler->name;
                // One state object can stand for two GL samplers, so the key has to tell them
                // apart: serial 5 gives 10 for the normal one and 11 for the one-level one.
                key = sampler->serial * 2 + (single ? 1 : 0);
            }
            BindUnitSampler(unit, key, name);
        }
        m_dirty &= ~kSamplers;
    }
    if (m_dirty & kViewport) {
        const GpuViewport& v = m_state.viewport;
        // The indexed call keeps fractions of a pixel. Without it the values are cut to whole
        // numbers, so a left edge of 10.5 becomes 10.
        if (m_shared->hasViewportFloat)
            gl.ViewportIndexedf(0, v.topLeftX, v.topLeftY, v.width, v.height);
        else
            gl.Viewport(static_cast<GLint>(v.topLeftX), static_cast<GLint>(v.topLeftY), static_cast<GLsizei>(v.width),
                        static_cast<GLsizei>(v.height));
        gl.DepthRange(v.minDepth, v.maxDepth);
        m_dirty &= ~kViewport;
    }
    if (m_dirty & kScissor) {
        // A rectangle with its edges reversed becomes empty. GL rejects a negative size and would
        // keep the previous scissor box.
        GLint width = m_state.scissor.right > m_state.scissor.left ? m_state.scissor.right - m_state.scissor.left : 0;
        GLint height = m_state.scissor.bottom > m_state.scissor.top ? m_state.scissor.bottom - m_state.scissor.top : 0;
        gl.Scissor(m_state.scissor.left, m_state.scissor.top, width, height);
        m_dirty &= ~kScissor;
    }
    if (m_dirty & kBlend) {
        ApplyBlend();
        m_dirty &= ~kBlend;
    }
    if (m_dirty & kDepthStencil) {
        ApplyDepthStencil();
        m_dirty &= ~kDepthStencil;
    }
    if (m_dirty & kRaster) {
        ApplyRaster();
        m_dirty &= ~kRaster;
    }
    if (m_dirty & kClearMasks) {
        ApplyClearMasks();
        m_dirty &= ~kClearMasks;
    }
    // Comes after the choice of the program, because it walks that program's inputs.
    ApplyVertexInput();
    m_dirty &= ~kVertexInput;
    return true;
}

// First offers the draw to work that is already held, then settles what is pending, cuts the
// vertex range to the buffer and applies the state. Only then is the draw either held for later or
// sent to GL. The order matters: the tries on held work come before the plain MakeCurrent, and the
// holding tests come after ApplyState has accepted the draw.
void CGlContext::Draw(uint32_t vertexCount, uint32_t startVertex) {
    if (vertexCount == 0) return;
    if (m_shared->heldDraw == this && m_shared->MakeCurrentKeepingHeld() && DrawsPairWithHeld(vertexCount, startVertex)) {
        ForgetBoundUnits();  // the pass binds a unit of its own
        return;
    }
    if (m_shared->heldDraw == this && m_held.program != nullptr && DrawsBesideHeld(vertexCount, startVertex)) return;
    // A clear held alone stays held for a draw over its view that may be held over it in turn.
    const bool keepsClear = m_shared->heldDraw == this && m_held.count == 0 && m_held.clearHeld &&
                            m_state.rtv[0].Get() == m_held.clearView.Get() && m_shared->deferredTarget == nullptr &&
                            m_shared->pendingFrame == nullptr;
    if (m_shared->heldDraw == &m_runHolder && m_shared->MakeCurrentKeepingHeld() && JoinsRun(vertexCount, startVertex))
        return;
    // Without a current GL context the draw is dropped.
    if (!(keepsClear ? m_shared->MakeCurrentKeepingHeld() : m_shared->MakeCurrent())) return;
    for (const GpuRef<IGpuRenderTargetView>& view : m_state.rtv)
        if (view) m_shared->ShowPendingFrameBefore(static_cast<CGlRenderTargetView*>(view.Get())->Gl());
    SettleDeferredWork(m_state.dsv ? static_cast<CGlDepthStencilView*>(m_state.dsv.Get())->Gl() : nullptr);
    if (m_state.dsv) {
        // A draw that may write depth or stencil ends the known clear state.
        GpuDepthStencilDesc ds;
        // ClearDepthStencilView skips a clear that repeats the known one, so a flag left set after
        // a depth or stencil write would lose a needed clear. It is dropped even if the draw is
        // refused further down, which costs at most one extra clear.
        if (m_state.depth) ds = static_cast<CGlDepthStencilState*>(m_state.depth.Get())->m_desc;
        if ((ds.depthEnable && ds.depthWriteAll) || (ds.stencilEnable && ds.stencilWriteMask != 0))
            static_cast<CGlDepthStencilView*>(m_state.dsv.Get())->Gl()->depthStencilCleared = false;
    }
    auto* buffer = static_cast<CGlBuffer*>(m_state.vertexBuffer.Get());
    if (buffer != nullptr && buffer->mapped) return;  // drawing from a mapped buffer is refused
    if (buffer != nullptr && m_state.stride > 0) {
        // Never let the driver read past the end of the buffer: draw what fits.
        uint64_t size = buffer->Desc().byteWidth;
        // Counts whole vertices after the offset: 1000 bytes, an offset of 40 and a stride of 24
        // give 40. A draw of 20 vertices from vertex 30 is then cut to 10.
        uint64_t fits = m_state.offset < size ? (size - m_state.offset) / m_state.stride : 0;
        // This return also keeps the subtraction in the next line from wrapping below zero.
        if (startVertex >= fits) return;
        if (vertexCount > fits - startVertex) vertexCount = static_cast<uint32_t>(fits - startVertex);
    }
    if (!ApplyState()) return;
    bool held = HoldsAsFirstOfPair(vertexCount, startVertex);
    // A clear still held is made under the draw unless the pair's pass leaves it out;
    // only then may the draw start a run, which reads the target's texels.
    if (m_shared->heldDraw == this && m_held.clearHeld && !m_held.clearLeftOut) MakeHeldClearUnderDraw();
    if (!held) held = HoldsAsFirstOfRun(vertexCount, startVertex);
    // The targets no longer hold just the clear colour. This applies to a held draw too, since its
    // pixels belong to the target even though GL has not drawn them yet.
    for (const GpuRef<IGpuRenderTargetView>& view : m_state.rtv)
        if (view) static_cast<CGlRenderTargetView*>(view.Get())->Gl()->colourCleared = false;
    if (held) return;
    m_shared->gl.DrawArrays(GlTopology(m_state.topology), static_cast<GLint>(startVertex),
                            static_cast<GLsizei>(vertexCount));
}

// ---------------------------------------------------------------- clears

void CGlContext::ClearRenderTargetView(IGpuRenderTargetView* view, const float rgba[4]) {
    auto* rtv = Own<CGlRenderTargetView>(view, m_shared);
    if (rtv == nullptr || rgba == nullptr || !m_shared->MakeCurrent()) return;
    SettleDeferredWork(rtv->Gl());
    // Level 0 of an RGBA8 texture cleared whole now holds the clear's bytes,
    // converted as the rasteriser converts a colour (the scaled value rounded).
    CGlTexture* texture = rtv->Gl();
    // The recorded colour is kept only for the one format whose bytes are worked out below; clears
    // of other formats or levels leave the texture without a known colour.
    texture->colourCleared = rtv->mip == 0 && texture->Desc().format == GpuFormat::R8G8B8A8_Unorm;
    for (int i = 0; i < 4 && texture->colourCleared; ++i) {
        const float c = rgba[i];
        // Written as a negated range test so that NaN fails it as well and leaves no known colour.
        if (!(c >= 0.0f && c <= 1.0f)) {
            texture->colourCleared = false;
        } else {
            // Near 32768 neighbouring floats are 1/256 apart, so the addition rounds c * 255 into
            // the lowest byte of the float's bits. A value of 0.5 gives 128 and 1.0 gives 255.
            const float scaled = c * (255.0f / 256.0f) + 32768.0f;
            uint32_t bits = 0;
            std::memcpy(&bits, &scaled, 4);
            texture->clearedColour[i] = static_cast<uint8_t>(bits & 0xFFu);
        }
    }
    // A clear that is held makes no GL call now, but the colour recorded above already describes
    // the texture.
    if (HoldsClear(rtv, BoundTargetSlot(view), rgba)) return;
    MakeClear(rtv, rgba);
}

void CGlContext::MakeClear(CGlRenderTargetView* rtv, const float rgba[4]) {
    const GlFunctions& gl = m_shared->gl;
    // A view bound as a target is cleared through the bound targets' own
    // framebuffer: a software rasteriser then keeps the clear and the draws
    // after it in one pass (a framebuffer of other attachments ends the pass).
    const int slot = BoundTargetSlot(rtv);
    GLint drawBuffer = 0;
    if (slot >= 0 && ApplyTargetsForClear()) {
        // ApplyTargets gives draw buffer i the attachment i, so the slot number is also the draw
        // buffer to clear. The scratch framebuffer has a single one, number 0.
        drawBuffer = slot;
    } else {
        if (m_shared->drawFbo == 0) gl.GenFramebuffers(1, &m_shared->drawFbo);
        AttachScratch(gl, GL_DRAW_FRAMEBUFFER, m_shared->drawFbo, rtv->Gl(), rtv->mip, nullptr, 0);
        GLenum buffer = GL_COLOR_ATTACHMENT0;
        gl.DrawBuffers(1, &buffer);
        // The scratch framebuffer stays bound, so the next draw has to bind this context's own
        // again.
        m_dirty |= kTargets;
    }
    // GL clears obey the scissor test and the write masks, while a Direct3D clear covers the whole
    // view. Both are overridden here, and kClearMasks below has them restored before the next
    // draw.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Integer textures need the unsigned clear call. Fractions are cut off and negative values
    // become 0: 3.7 clears to 3 and -1 to 0.
    if (rtv->Gl()->info.integer) {
        GLuint values[4];
        for (int i = 0; i < 4; ++i) values[i] = rgba[i] > 0 ? static_cast<GLuint>(rgba[i]) : 0;
        gl.ClearBufferuiv(GL_COLOR, drawBuffer, values);
    } else {
        gl.ClearBufferfv(GL_COLOR, drawBuffer, rgba);
    }
    m_dirty |= kClearMasks;
}

// Looks for the view object itself, not its texture. A second view of a bound texture gives -1 and
// is cleared through the scratch framebuffer.
int CGlContext::BoundTargetSlot(IGpuRenderTargetView* view) const {
    for (int i = 0; i < 4; ++i) {
        if (view != nullptr && m_state.rtv[i].Get() == view) return i;
    }
    return -1;
}

bool CGlContext::ApplyTargetsForClear() {
    ApplyTargets();
    if (!m_targetsComplete) {
        // The bound set as a whole cannot be used, though the single view may still be cleared
        // alone. The mark stays for the next draw, and false sends the caller to the scratch
        // framebuffer.
        m_dirty |= kTargets;
        return false;
    }
    m_dirty &= ~kTargets;
    return true;
}

void CGlContext::ClearDepthStencilView(IGpuDepthStencilView* view, uint32_t clearFlags, float depth,
                                       uint8_t stencil) {
    auto* dsv = Own<CGlDepthStencilView>(view, m_shared);
    if (dsv == nullptr || (clearFlags & (GPU_CLEAR_DEPTH | GPU_CLEAR_STENCIL)) == 0) return;
    // Values outside 0 to 1 are brought to the nearer end, so the comparison with the recorded
    // depth below uses the value that is really cleared.
    const float d = depth < 0 ? 0 : (depth > 1 ? 1 : depth);
    CGlTexture* texture = dsv->Gl();
    // Only a clear of both depth and stencil on a texture with one level leaves the whole texture
    // in a known state. Anything less must not be remembered as such, or a later full clear could
    // be skipped wrongly.
    const bool whole = (clearFlags & GPU_CLEAR_DEPTH) && (clearFlags & GPU_CLEAR_STENCIL) &&
                       texture->Desc().mipLevels == 1;
    // Nothing has written it since the same clear: no GL work, so a held clear or draw stays held.
    if (whole && texture->depthStencilCleared && texture->clearedDepth == d && texture->clearedStencil == stencil)
        return;
    // Comes before the record is changed, so a clear that cannot be made leaves no claim that it
    // was.
    if (!m_shared->MakeCurrent()) return;
    texture->depthStencilCleared = whole;
    texture->clearedDepth = d;
    texture->clearedStencil = stencil;
    SettleDeferredWork(texture);
    const GlFunctions& gl = m_shared->gl;
    // The bound depth view: cleared through the bound targets' framebuffer
    // (one pass with the draws, as for colour above).
    if (view == nullptr || m_state.dsv.Get() != view || !ApplyTargetsForClear()) {
        if (m_shared->drawFbo == 0) gl.GenFramebuffers(1, &m_shared->drawFbo);
        AttachScratch(gl, GL_DRAW_FRAMEBUFFER, m_shared->drawFbo, nullptr, 0, dsv->Gl(), dsv->mip);
        // There is no colour attachment in this case, so colour output is switched off for the
        // scratch framebuffer.
        GLenum none = GL_NONE;
        gl.DrawBuffers(1, &none);
        m_dirty |= kTargets;
    }
    gl.Disable(GL_SCISSOR_TEST);
    // With depth writes off, as a bound state may have left them, GL would leave the depth values
    // as they are; the stencil mask limits a stencil clear in the same way.
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFF);
    if ((clearFlags & GPU_CLEAR_DEPTH) && (clearFlags & GPU_CLEAR_STENCIL)) {
        // Clears both parts in one call, as they share one attachment.
        gl.ClearBufferfi(GL_DEPTH_STENCIL, 0, d, stencil);
    } else if (clearFlags & GPU_CLEAR_DEPTH) {
        gl.ClearBufferfv(GL_DEPTH, 0, &d);
    } else {
        GLint s = stencil;
        gl.ClearBufferiv(GL_STENCIL, 0, &s);
    }
    m_dirty |= kClearMasks;
}
