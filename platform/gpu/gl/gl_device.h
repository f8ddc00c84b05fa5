// The OpenGL back end's device, immediate context and swap chain (internal
// to platform/gpu/gl).
#pragma once

#include "platform/gpu/gl/gl_draw_checks.h"
#include "platform/gpu/gl/gl_objects.h"
#include "platform/gpu/gl/gl_x11_window.h"

class CGlDevice;

class CGlContext final : public CGlObject<IGpuContext>, private IGlHeldDraw {
public:
    explicit CGlContext(GlSharedPtr shared);
    ~CGlContext() override;
    bool Init();  // the context's own GL objects

    void IASetVertexBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers, const uint32_t* strides,
                            const uint32_t* offsets) override;
    void IASetPrimitiveTopology(GpuPrimitiveTopology topology) override;
    void IASetInputLayout(IGpuInputLayout* layout) override;
    void VSSetShader(IGpuVertexShader* shader) override;
    void PSSetShader(IGpuPixelShader* shader) override;
    void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) override;
    void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) override;
    void PSSetShaderResources(uint32_t startSlot, uint32_t count, IGpuShaderResourceView* const* views) override;
    void PSSetSamplers(uint32_t startSlot, uint32_t count, IGpuSamplerState* const* samplers) override;
    void RSSetState(IGpuRasterizerState* state) override;
    void RSSetViewports(uint32_t count, const GpuViewport* viewports) override;
    void RSSetScissorRects(uint32_t count, const GpuRect* rects) override;
    void OMSetRenderTargets(uint32_t count, IGpuRenderTargetView* const* views, IGpuDepthStencilView* depth) override;
    void OMSetBlendState(IGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) override;
    void OMSetDepthStencilState(IGpuDepthStencilState* state, uint32_t stencilRef) override;
    void Draw(uint32_t vertexCount, uint32_t startVertex) override;
    void ClearRenderTargetView(IGpuRenderTargetView* view, const float rgba[4]) override;
    void ClearDepthStencilView(IGpuDepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil) override;
    void UpdateSubresource(IGpuResource* dst, uint32_t dstSubresource, const GpuBox* box, const void* data,
                           uint32_t rowPitch, uint32_t depthPitch) override;
    void CopySubresourceRegion(IGpuResource* dst, uint32_t dstSubresource, uint32_t dstX, uint32_t dstY, uint32_t dstZ,
                               IGpuResource* src, uint32_t srcSubresource, const GpuBox* srcBox) override;
    void CopyResource(IGpuResource* dst, IGpuResource* src) override;
    // Before work that writes or reads back `touched` and `alsoTouched`:
    // shows a presented frame still waiting for its read-back from either,
    // and carries out a deferred copy into a back buffer (before any work
    // that could read or change either texture of the copy).
    void SettleDeferredWork(const IGpuResource* touched, const IGpuResource* alsoTouched = nullptr);
    void ResolveSubresource(IGpuResource* dst, uint32_t dstSubresource, IGpuResource* src, uint32_t srcSubresource,
                            GpuFormat format) override;
    GpuResult Map(IGpuResource* resource, uint32_t subresource, GpuMap type, uint32_t flags,
                  GpuMappedSubresource* out) override;
    void Unmap(IGpuResource* resource, uint32_t subresource) override;
    void ClearState() override;
    void Flush() override;

private:
    enum Dirty : uint32_t {
        kProgram = 0x1, kVertexInput = 0x2, kTargets = 0x4, kViewport = 0x8, kScissor = 0x10, kBlend = 0x20,
        kDepthStencil = 0x40, kRaster = 0x80, kTextures = 0x100, kSamplers = 0x200, kConstantBuffers = 0x400,
        kClearMasks = 0x800,  // the scissor test and the write masks a clear sets
        kAll = 0xFFF
    };
    bool ApplyState();
    // Two draws as one pass (gl_draw_pair.cpp): whether the draw whose state
    // ApplyState has just set is held back as the first of a pair; whether
    // this draw, with one held, is drawn together with it now (its first
    // quad; any triangles after it then drawn over the pass); the held draw
    // drawn on its own (GL still has its state), and forgotten.
    bool HoldsAsFirstOfPair(uint32_t vertexCount, uint32_t startVertex);
    bool BlendsNormallyOverHeld(GpuDepthStencilDesc& depth) const;
    bool DrawsPairWithHeld(uint32_t vertexCount, uint32_t startVertex);
    // Whether this draw, a flash of one colour over the whole target, is blended into the held pass.
    bool DrawsFlashOverHeldPair(uint32_t vertexCount, uint32_t startVertex);
    // The held pass kept through draws beside it (gl_draw_beside.cpp): the
    // rectangle of the held target's pixels `vertexCount` vertices from
    // `startVertex` may write in the bound state, rounded outward (false when
    // it cannot be known); whether this draw, with a pass held, is drawn now
    // with the pass drawn first over the rectangle it reaches; the held pass's
    // state given to GL again; the held pass drawn over the part of `outer`
    // outside `inner` in scissored bands (GL holding its state), its clear
    // made first in each while the clear is held; the draw of the bound state
    // made as it is, `scissor` (if not empty) in place of its own.
    bool BoundsDraw(uint32_t vertexCount, uint32_t startVertex, GpuRect* out);
    bool DrawsBesideHeld(uint32_t vertexCount, uint32_t startVertex);
    bool ApplyHeldState();
    void DrawHeldBands(const GpuRect& outer, const GpuRect& inner);
    bool DrawInOwnState(uint32_t vertexCount, uint32_t startVertex, const GpuRect& scissor);
    GpuRect HeldTargetRect() const;
    bool MayDrawApart(const GpuRect& part) const;  // whether the pass and its second may be drawn apart over `part`
    void DrawHeld() override;
    void ReleaseHeld();
    // A clear of a bound target's colour held back as a draw is (see
    // HeldDraw::clearHeld): whether ClearRenderTargetView holds it; the clear
    // made through whatever framebuffer holds the view now, or (ApplyState
    // having just set a draw's state over the view at slot 0) under that draw.
    bool HoldsClear(CGlRenderTargetView* view, int slot, const float rgba[4]);
    void MakeClear(CGlRenderTargetView* view, const float rgba[4]);
    void MakeHeldClearUnderDraw();
    // Whether the work on `resource` leaves a held draw as it is: mapping a
    // buffer without overwriting what draws use, and writing a buffer the
    // held draw does not read.
    bool KeepsHeld(const IGpuResource* resource, bool noOverwriteMap) const;
    // A run of passes drawn as one (gl_draw_run.cpp): what a pass held or
    // joined keeps of the draw's state; whether the draw whose state
    // ApplyState has just set is held as the first of a run; whether this
    // draw joins the held run; the run drawn (the first pass alone with its
    // GL state, or every pass through the run's program), and forgotten.
    struct RunPass {
        GlProgram* program = nullptr;  // the program the draw takes (as written or a variant)
        GlBlendKind blend = GlBlendKind::Other;
        uint32_t start = 0;
        GpuRef<IGpuBuffer> vertexBuffer;
        GpuRef<IGpuInputLayout> layout;
        uint32_t stride = 0, offset = 0;
        GpuRef<IGpuBuffer> constantBuffers[2][14];
        GpuRef<IGpuShaderResourceView> srv[kGlTextureSlots];
        GpuRef<IGpuSamplerState> samplers[kGlTextureSlots];
    };
    GlBlendKind RunBlend() const;  // the draw's blend, Other when the draw cannot be part of a run
    void KeepRunState(RunPass* pass, GlProgram* program, GlBlendKind blend, uint32_t start) const;
    bool RunPositions(const GlProgram& program, uint32_t start, uint8_t (&positions)[kGlQuadVertices][12]) const;
    bool RunBlocksBound(const GlProgram& program) const;  // every block bound to a buffer long enough
    bool HoldsAsFirstOfRun(uint32_t vertexCount, uint32_t startVertex);
    bool JoinsRun(uint32_t vertexCount, uint32_t startVertex);
    void DrawRun();
    // KeepsHeld for a held run: a mapping without overwriting, or a buffer no pass reads.
    bool KeepsRun(const IGpuResource* resource, bool noOverwriteMap) const;
    void ApplyTargets();
    // The slot `view` is bound at as a render target, or -1.
    int BoundTargetSlot(IGpuRenderTargetView* view) const;
    // Binds the bound targets' framebuffer for a clear; false when it is
    // incomplete (the clear then goes through a framebuffer of its own).
    bool ApplyTargetsForClear();
    void ApplyVertexInput();
    void ApplyBlend();
    void ApplyDepthStencil();
    void ApplyRaster();
    // The scissor test and the colour, depth and stencil write masks of the
    // bound states, which a clear leaves changed.
    void ApplyClearMasks();
    // Texture-to-texture and texture-to-staging copies of a region.
    bool CopyTextureRegion(CGlTexture* dst, uint32_t dstLevel, uint32_t dstX, uint32_t dstY, CGlTexture* src,
                           uint32_t srcLevel, uint32_t left, uint32_t top, uint32_t width, uint32_t height);
    void UploadTexture(CGlTexture* texture, uint32_t level, uint32_t left, uint32_t top, uint32_t width,
                       uint32_t height, const uint8_t* data, uint32_t rowPitch);

    // What GL holds bound for this context's draws, so that calls binding it
    // again are left out. Objects are told apart by serials, which are never
    // reused (a GL name freed by a deleted object may name a new one). Only
    // ApplyTargets sets the framebuffer's attachments; the units and binding
    // points are forgotten when scratch work moves the state epoch on, or
    // when work of the device's own binds there (ForgetBoundUnits).
    static constexpr uint64_t kUnknownBinding = ~0ull;      // no serial is this
    static constexpr uint64_t kZeroBufferKey = ~0ull - 1;    // nor this
    static constexpr uint64_t kDefaultSamplerKey = 1;        // a sampler's key is its serial * 2 (+ 1)
    struct GlBound {
        uint64_t colour[4] = {kUnknownBinding, kUnknownBinding, kUnknownBinding, kUnknownBinding};
        GLint colourLevel[4] = {0, 0, 0, 0};
        uint64_t depth = kUnknownBinding;
        GLint depthLevel = 0;
        bool complete = false;
        uint64_t texture[8];  // the texture's serial at each unit, 0 for none
        uint64_t sampler[8];  // the sampler's serial * 2, + 1 for its single-level twin
        uint64_t block[32];   // the buffer's serial at each block binding point
        GlBound() { ForgetUnits(); }
        void ForgetUnits() {
            for (uint64_t& t : texture) t = kUnknownBinding;
            for (uint64_t& t : sampler) t = kUnknownBinding;
            for (uint64_t& t : block) t = kUnknownBinding;
        }
    };
    // Binds `name` (known by `key`) at `unit` or binding point unless GL holds it there already.
    void BindUnitTexture(GLuint unit, uint64_t key, GLuint name);
    void BindUnitSampler(GLuint unit, uint64_t key, GLuint name);
    void BindBlock(GLuint binding, uint64_t key, GLuint name);
    void ForgetBoundUnits() { m_bound.ForgetUnits(); }
    GlBound m_bound;

    uint32_t m_dirty = kAll;
    uint64_t m_epoch = 0;
    GLuint m_vao = 0;
    GLuint m_fbo = 0;  // draw framebuffer of the bound targets
    bool m_targetsComplete = false;
    GLuint m_defaultSampler = 0;

    GlProgram* m_program = nullptr;      // the program drawing: the pair's, or a variant of it
    GlProgram* m_baseProgram = nullptr;  // the pair's program as written
    // The bound state a draw is made in (`m_state`), kept with a held pass so
    // that GL can be given it again after other draws (ApplyHeldState).
    struct DrawState {
        GpuRef<IGpuBuffer> vertexBuffer;
        uint32_t stride = 0, offset = 0;
        GpuPrimitiveTopology topology = GpuPrimitiveTopology::Undefined;
        GpuRef<IGpuInputLayout> layout;
        GpuRef<IGpuVertexShader> vs;
        GpuRef<IGpuPixelShader> ps;
        GpuRef<IGpuBuffer> constantBuffers[2][14];
        GpuRef<IGpuShaderResourceView> srv[8];
        GpuRef<IGpuSamplerState> samplers[8];
        GpuRef<IGpuRasterizerState> raster;
        GpuViewport viewport;
        bool hasViewport = false;
        GpuRect scissor;
        GpuRef<IGpuRenderTargetView> rtv[4];
        GpuRef<IGpuDepthStencilView> dsv;
        GpuRef<IGpuBlendState> blend;
        float blendFactor[4] = {1, 1, 1, 1};
        GpuRef<IGpuDepthStencilState> depth;
        uint32_t stencilRef = 0;
    };
    DrawState m_state;
    // The program of the bound shaders with its quad facts found (null when it cannot be made).
    GlProgram* BoundProgramWithFacts();
    void SetDrawState(const DrawState& state);  // no GL work: everything is applied again by the next draw
    // What the vertex attributes were last set up from.
    const void* m_inputProgram = nullptr;
    uint64_t m_inputLayoutSerial = 0;
    GLuint m_inputBuffer = 0;
    uint32_t m_inputStride = 0, m_inputOffset = 0;
    uint32_t m_enabledAttributes = 0;
    // The draw held as the first of a pair, with what the second must match.
    struct HeldDraw {
        uint32_t count = 0, start = 0;
        GlProgram* program = nullptr;
        GpuRef<IGpuRenderTargetView> target;
        GpuRef<IGpuDepthStencilView> dsv;
        uint8_t under[4] = {0, 0, 0, 0};
        GpuViewport viewport;
        GpuRect scissor;
        GpuRasterizerDesc raster;
        GpuDepthStencilDesc depth;
        GpuRef<IGpuBlendState> blend;
        GpuRef<IGpuBuffer> vertexBuffer;
        GpuRef<IGpuInputLayout> layout;
        uint32_t stride = 0, offset = 0;
        uint8_t matrix[64] = {};
        GpuRef<IGpuBuffer> constantBuffers[2][14];
        // Once the second draw has come: the pass's program, set up in GL and
        // held in turn for a flash over it, the input of the texel's
        // coordinate and the buffer it reads.
        GlProgram* pair = nullptr;
        GLuint pairLocation = 0;
        GpuRef<IGpuBuffer> texelVertexBuffer;
        // The bound state it was held in, the part of the target it is
        // already drawn over (empty: none), whether GL still holds its state
        // (no draw made beside it yet), and the draws made beside it.
        DrawState state;
        GpuRect drawn;
        bool stateInGl = true;
        uint32_t beside = 0;
        // A clear of `clearView`'s colour not made yet (count 0: nothing held
        // but it). Left out when the held draw's pass is taken and writes
        // every pixel of the target (clearLeftOut); made first otherwise.
        bool clearHeld = false, clearLeftOut = false;
        GpuRef<IGpuRenderTargetView> clearView;
        float clearColour[4] = {0, 0, 0, 0};
    };
    HeldDraw m_held;
    std::vector<uint8_t> m_boundsBytes;  // the vertices BoundsDraw reads back
    // The run held, with what every joining draw must match.
    struct HeldRun {
        RunPass passes[kGlMostRunPasses];
        uint32_t count = 0;
        GlRunProgram* program = nullptr;  // the run's program, once two passes are held
        GpuRef<IGpuRenderTargetView> target;
        GpuRef<IGpuDepthStencilView> dsv;
        GpuViewport viewport;
        GpuRect scissor;
        GpuRasterizerDesc raster;
        GpuDepthStencilDesc depth;
        uint8_t matrix[64] = {};
        bool rowMajor = false;
        uint8_t positions[kGlQuadVertices][12] = {};
    };
    HeldRun m_run;
    class RunHolder final : public IGlHeldDraw {
    public:
        explicit RunHolder(CGlContext* context) : m_context(context) {}
        void DrawHeld() override;

    private:
        CGlContext* m_context;
    };
    RunHolder m_runHolder{this};
};

class CGlSwapChain final : public CGlObject<IGpuSwapChain>, private IGlPendingFrame {
public:
    CGlSwapChain(GlSharedPtr shared, GpuRef<IGpuDevice> device, const GpuSwapChainDesc& desc);
    ~CGlSwapChain() override;
    const GpuSwapChainDesc& Desc() const override { return m_desc; }
    GpuResult GetBuffer(uint32_t index, GpuRef<IGpuTexture2D>* out) override;
    GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, GpuFormat format,
                            uint32_t flags) override;
    GpuResult SetFullscreenState(bool fullscreen) override;
    GpuResult GetFullscreenState(bool* fullscreen) override;
    GpuResult Present(uint32_t syncInterval, uint32_t flags) override;
    GpuResult WaitForVerticalBlank() override;
    GpuResult MakeBackBuffer();

private:
    // The SDL window the description names, or null when it names none.
    SDL_Window* Window();
    // Reads the frame into the window's surface and shows it, once the draws
    // before the fence `drawn` (null: every draw) are done; false when the
    // window has no surface.
    bool PresentToWindowSurface(GLuint shown, GLsync drawn = nullptr);
    // Reads the frame into shared memory of our own X connection and puts it
    // onto the window without waiting; false when that cannot be done here.
    bool PresentToX11Window(SDL_Window* window);
    // Reads the frame bound for reading into 32-bit B, G, R, A pixels.
    void ReadFrame(void* pixels, uint32_t rowPixels);
    // Waits until the frame about to be read is drawn: the draws before the
    // fence `drawn`, or (null) every draw given so far. llvmpipe's own read
    // does not wait for a texture the context has moved on from.
    void WaitForShownFrame(GLsync drawn);
    void ForgetShownFence();
    // When our own X connection already shows the window: the frame (the
    // back buffer, or the texture a deferred copy would have filled it from)
    // is read back only before work that writes that texture or reads it
    // back, or the next present, so a CPU rasteriser draws the frame while
    // the game's next step runs and draws elsewhere, instead of the step
    // waiting for it. False when the frame must be shown now.
    bool ShowLater(CGlTexture* shown);
    // Shows the back buffer presented last, read back later than its present.
    void ShowPendingFrame() override;
    GpuRef<IGpuDevice> m_device;
    GpuSwapChainDesc m_desc;
    GpuRef<CGlTexture> m_backBuffer;
    GpuRef<CGlTexture> m_pendingShown;  // the frame ShowLater left for ShowPendingFrame
    GLsync m_pendingDrawn = nullptr;    // signalled once that frame's draws are done
    bool m_fullscreen = false;
    std::vector<uint8_t> m_pixels;  // read-back of the back buffer for window surfaces
    std::unique_ptr<CGlX11Window> m_x11;  // our own X connection to the window, when it has one
    // The window and size our own X connection failed for: not tried again.
    SDL_Window* m_x11RefusedWindow = nullptr;
    uint32_t m_x11RefusedWidth = 0, m_x11RefusedHeight = 0;
    uint32_t m_windowId = 0;  // SDL's id of the window last found (0: none yet)
};

class CGlDevice final : public CGlObject<IGpuDevice> {
public:
    CGlDevice(GlSharedPtr shared, GpuDriverType type, GpuFeatureLevel level);
    ~CGlDevice() override;
    bool Init();
    const char* Name() const override { return m_name.c_str(); }
    GpuFeatureLevel FeatureLevel() const override { return m_level; }
    GpuDriverType DriverType() const override { return m_type; }
    bool ShadesVerticesOnCpu() const override;
    void GetImmediateContext(GpuRef<IGpuContext>* out) override;
    GpuResult CreateTexture2D(const GpuTexture2DDesc& desc, const GpuSubresourceData* initial,
                              GpuRef<IGpuTexture2D>* out) override;
    GpuResult CreateBuffer(const GpuBufferDesc& desc, const GpuSubresourceData* initial,
                           GpuRef<IGpuBuffer>* out) override;
    GpuResult CreateShaderResourceView(IGpuTexture2D* texture, const GpuShaderResourceViewDesc* desc,
                                       GpuRef<IGpuShaderResourceView>* out) override;
    GpuResult CreateRenderTargetView(IGpuTexture2D* texture, const GpuRenderTargetViewDesc* desc,
                                     GpuRef<IGpuRenderTargetView>* out) override;
    GpuResult CreateDepthStencilView(IGpuTexture2D* texture, const GpuDepthStencilViewDesc* desc,
                                     GpuRef<IGpuDepthStencilView>* out) override;
    GpuResult CreateBlendState(const GpuBlendDesc& desc, GpuRef<IGpuBlendState>* out) override;
    GpuResult CreateDepthStencilState(const GpuDepthStencilDesc& desc, GpuRef<IGpuDepthStencilState>* out) override;
    GpuResult CreateRasterizerState(const GpuRasterizerDesc& desc, GpuRef<IGpuRasterizerState>* out) override;
    GpuResult CreateSamplerState(const GpuSamplerDesc& desc, GpuRef<IGpuSamplerState>* out) override;
    GpuResult CreateVertexShader(const void* code, size_t size, GpuRef<IGpuVertexShader>* out) override;
    GpuResult CreatePixelShader(const void* code, size_t size, GpuRef<IGpuPixelShader>* out) override;
    GpuResult CreateInputLayout(const GpuInputElementDesc* elements, uint32_t count, const void* vertexCode,
                                size_t vertexCodeSize, GpuRef<IGpuInputLayout>* out) override;
    GpuResult CheckMultisampleQualityLevels(GpuFormat format, uint32_t sampleCount, uint32_t* levels) override;
    GpuResult CheckFormatSupport(GpuFormat format, uint32_t* support) override;
    GpuResult GetDeviceRemovedReason() override { return GPU_OK; }
    GpuResult CreateSwapChain(const GpuSwapChainDesc& desc, GpuRef<IGpuSwapChain>* out) override;
    GpuResult GetAdapterDesc(GpuAdapterDesc* out) override;
    GpuResult GetOutputDesktopRect(GpuRect* out) override;

private:
    GpuDriverType m_type;
    GpuFeatureLevel m_level;
    std::string m_name;
    CGlContext* m_context = nullptr;  // owned reference
};

// Highest feature level the context's limits reach.
GpuFeatureLevel GlDevice_LevelFor(GLint maxTextureSize);
