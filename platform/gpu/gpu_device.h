// GPU layer: a device, its immediate context and a swap chain, with textures
// and their views, buffers, state objects, shaders and input layouts, shaped
// after the Direct3D 11 device model the graphics code is written against.
// Back ends: OpenGL 3.3 core (platform/gpu/gl: an SDL2 window, or EGL
// surfaceless Mesa llvmpipe when there is no display) and a recording back end
// (platform/gpu/recording) that logs calls and injects failures for tests.
//
// Design principles
// - The engine validates its own requests; a back end still checks every
//   argument that could make it read or write out of bounds (sizes, boxes,
//   slots, counts) and answers such a call with GPU_E_INVALIDARG or by
//   ignoring it, never by crashing.
// - Errors come back as GpuResult codes, never as exceptions, console lines or
//   message boxes. A failed Create* leaves the out pointer null. The engine's
//   result check decides what a failure means.
// - A back end never calls upward into the engine and keeps no engine state.
// - Objects are reference counted (GpuRef holds one reference). A view holds a
//   reference on its texture; the context holds references on what is bound.
//   Objects may outlive their device: they become inert and release their
//   native resources only while the device's native context still exists.
// - Direct3D conventions hold end to end: row 0 of every texture is the top
//   row; viewports and scissor rectangles have a top-left origin; clip-space
//   depth runs 0..1; a triangle that is clockwise on screen is front-facing
//   unless the rasterizer state says otherwise; clears ignore the scissor
//   rectangle and the write masks; the swap chain's back buffer is presented
//   the right way up.
// - Main thread only. Creation calls may allocate; Draw and the binding calls
//   allocate nothing in the steady state.
//
// Shader programs for the OpenGL back end are GLSL 330 source texts handed in
// where Direct3D takes bytecode (see gpu_glsl_names.h for how vertex inputs,
// constant buffers and textures are named). Anything else fails to create.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- results

using GpuResult = int32_t;
constexpr GpuResult GPU_OK = 0;
constexpr GpuResult GPU_FALSE = 1;
constexpr GpuResult GPU_E_FAIL = static_cast<GpuResult>(0x80004005u);
constexpr GpuResult GPU_E_INVALIDARG = static_cast<GpuResult>(0x80070057u);
constexpr GpuResult GPU_E_OUTOFMEMORY = static_cast<GpuResult>(0x8007000Eu);
constexpr GpuResult GPU_E_NOTIMPL = static_cast<GpuResult>(0x80004001u);
constexpr GpuResult GPU_STATUS_OCCLUDED = static_cast<GpuResult>(0x087A0001u);
constexpr GpuResult GPU_ERROR_INVALID_CALL = static_cast<GpuResult>(0x887A0001u);
constexpr GpuResult GPU_ERROR_NOT_FOUND = static_cast<GpuResult>(0x887A0002u);
constexpr GpuResult GPU_ERROR_UNSUPPORTED = static_cast<GpuResult>(0x887A0004u);
constexpr GpuResult GPU_ERROR_DEVICE_REMOVED = static_cast<GpuResult>(0x887A0005u);
constexpr GpuResult GPU_ERROR_DEVICE_HUNG = static_cast<GpuResult>(0x887A0006u);
constexpr GpuResult GPU_ERROR_DEVICE_RESET = static_cast<GpuResult>(0x887A0007u);
constexpr GpuResult GPU_ERROR_WAS_STILL_DRAWING = static_cast<GpuResult>(0x887A000Au);
constexpr GpuResult GPU_ERROR_NOT_CURRENTLY_AVAILABLE = static_cast<GpuResult>(0x887A0022u);

inline bool Gpu_Succeeded(GpuResult r) { return r >= 0; }
inline bool Gpu_Failed(GpuResult r) { return r < 0; }

// ---------------------------------------------------------------- enums
// Numeric values follow the Direct3D 11 / DXGI ones, so values the engine
// stores (blend factors, comparisons...) map one to one.

enum class GpuFormat : uint32_t {
    Unknown = 0,
    R32G32B32A32_Float = 2,
    R32G32B32_Float = 6,
    R16G16B16A16_Float = 10,
    R32G32_Float = 16,
    R8G8B8A8_Unorm = 28,
    R8G8B8A8_Uint = 30,
    R32_Float = 41,
    D24_Unorm_S8_Uint = 45,
    R8G8_Unorm = 49,
    R16_Float = 54,
    R8_Unorm = 61,
    BC1_Unorm = 71,
    BC2_Unorm = 74,
    BC3_Unorm = 77,
    B8G8R8A8_Unorm = 87,
    B4G4R4A4_Unorm = 115,
};
// Bytes per pixel of an uncompressed format; for block formats the bytes of
// one 4x4 block (8 for BC1, 16 for BC2/BC3); 0 for Unknown.
uint32_t GpuFormat_BytesPerPixel(GpuFormat format);
bool GpuFormat_IsBlockCompressed(GpuFormat format);
// Bytes of one row of `width` pixels (for block formats: one row of blocks).
uint32_t GpuFormat_RowPitch(GpuFormat format, uint32_t width);
// Rows of `height` pixels (block formats: rows of blocks).
uint32_t GpuFormat_RowCount(GpuFormat format, uint32_t height);

enum class GpuFeatureLevel : uint32_t {
    Level_9_1 = 0x9100, Level_9_2 = 0x9200, Level_9_3 = 0x9300,
    Level_10_0 = 0xa000, Level_10_1 = 0xa100,
    Level_11_0 = 0xb000, Level_11_1 = 0xb100,
};

enum class GpuDriverType : uint32_t { Hardware = 1, Software = 5 };  // Software: WARP

enum class GpuUsage : uint32_t { Default = 0, Immutable = 1, Dynamic = 2, Staging = 3 };

// Bind flags.
constexpr uint32_t GPU_BIND_VERTEX_BUFFER = 0x1;
constexpr uint32_t GPU_BIND_INDEX_BUFFER = 0x2;
constexpr uint32_t GPU_BIND_CONSTANT_BUFFER = 0x4;
constexpr uint32_t GPU_BIND_SHADER_RESOURCE = 0x8;
constexpr uint32_t GPU_BIND_RENDER_TARGET = 0x20;
constexpr uint32_t GPU_BIND_DEPTH_STENCIL = 0x40;
// CPU access flags.
constexpr uint32_t GPU_CPU_ACCESS_WRITE = 0x10000;
constexpr uint32_t GPU_CPU_ACCESS_READ = 0x20000;
// Device creation flags.
constexpr uint32_t GPU_CREATE_DEVICE_BGRA_SUPPORT = 0x20;
// Clear flags of ClearDepthStencilView.
constexpr uint32_t GPU_CLEAR_DEPTH = 0x1;
constexpr uint32_t GPU_CLEAR_STENCIL = 0x2;
// Format support bits of CheckFormatSupport.
constexpr uint32_t GPU_FORMAT_SUPPORT_TEXTURE2D = 0x20;
constexpr uint32_t GPU_FORMAT_SUPPORT_SHADER_SAMPLE = 0x200;
constexpr uint32_t GPU_FORMAT_SUPPORT_RENDER_TARGET = 0x4000;
constexpr uint32_t GPU_FORMAT_SUPPORT_BLENDABLE = 0x8000;
// Colour write mask bits.
constexpr uint8_t GPU_COLOR_WRITE_ALL = 0xF;

enum class GpuMap : uint32_t { Read = 1, Write = 2, ReadWrite = 3, WriteDiscard = 4, WriteNoOverwrite = 5 };

enum class GpuPrimitiveTopology : uint32_t {
    Undefined = 0, PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4, TriangleStrip = 5
};

enum class GpuBlend : uint32_t {
    Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5, InvSrcAlpha = 6,
    DestAlpha = 7, InvDestAlpha = 8, DestColor = 9, InvDestColor = 10, SrcAlphaSat = 11,
    BlendFactor = 14, InvBlendFactor = 15
};
enum class GpuBlendOp : uint32_t { Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5 };
enum class GpuComparison : uint32_t {
    Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8
};
enum class GpuStencilOp : uint32_t {
    Keep = 1, Zero = 2, Replace = 3, IncrSat = 4, DecrSat = 5, Invert = 6, Incr = 7, Decr = 8
};
enum class GpuFillMode : uint32_t { Wireframe = 2, Solid = 3 };
enum class GpuCullMode : uint32_t { None = 1, Front = 2, Back = 3 };
enum class GpuTextureAddress : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4, MirrorOnce = 5 };

// Sampler filter codes: bit 0x1 linear mip, 0x4 linear magnification, 0x10
// linear minification; 0x55 anisotropic.
constexpr uint32_t GPU_FILTER_MIN_MAG_MIP_POINT = 0x0;
constexpr uint32_t GPU_FILTER_MIP_LINEAR = 0x1;
constexpr uint32_t GPU_FILTER_MAG_LINEAR = 0x4;
constexpr uint32_t GPU_FILTER_MIN_LINEAR = 0x10;
constexpr uint32_t GPU_FILTER_MIN_MAG_MIP_LINEAR = 0x15;
constexpr uint32_t GPU_FILTER_ANISOTROPIC = 0x55;

enum class GpuViewDimension : uint32_t { Texture2D = 0, Texture2DMS = 1 };

// ---------------------------------------------------------------- descriptions

struct GpuTexture2DDesc {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t mipLevels = 1;  // 0: the full chain
    uint32_t arraySize = 1;
    GpuFormat format = GpuFormat::Unknown;
    uint32_t sampleCount = 1;
    uint32_t sampleQuality = 0;
    GpuUsage usage = GpuUsage::Default;
    uint32_t bindFlags = 0;
    uint32_t cpuAccessFlags = 0;
    uint32_t miscFlags = 0;
};

struct GpuBufferDesc {
    uint32_t byteWidth = 0;
    GpuUsage usage = GpuUsage::Default;
    uint32_t bindFlags = 0;
    uint32_t cpuAccessFlags = 0;
};

struct GpuSubresourceData {
    const void* data = nullptr;
    uint32_t rowPitch = 0;
    uint32_t slicePitch = 0;
};

struct GpuMappedSubresource {
    void* data = nullptr;
    uint32_t rowPitch = 0;
    uint32_t depthPitch = 0;
};

// [left, right) x [top, bottom) x [front, back)
struct GpuBox {
    uint32_t left = 0, top = 0, front = 0;
    uint32_t right = 0, bottom = 0, back = 1;
};

struct GpuViewport {
    float topLeftX = 0, topLeftY = 0, width = 0, height = 0, minDepth = 0, maxDepth = 1;
};

struct GpuRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Views: null desc pointers mean "the whole texture in its own format".
struct GpuShaderResourceViewDesc {
    GpuFormat format = GpuFormat::Unknown;  // Unknown: the texture's
    GpuViewDimension dimension = GpuViewDimension::Texture2D;
    uint32_t mostDetailedMip = 0;
    uint32_t mipLevels = 0xFFFFFFFFu;  // all from mostDetailedMip
};
struct GpuRenderTargetViewDesc {
    GpuFormat format = GpuFormat::Unknown;
    GpuViewDimension dimension = GpuViewDimension::Texture2D;
    uint32_t mipSlice = 0;
};
struct GpuDepthStencilViewDesc {
    GpuFormat format = GpuFormat::Unknown;
    GpuViewDimension dimension = GpuViewDimension::Texture2D;
    uint32_t mipSlice = 0;
};

// Whether a view description fits its texture: the dimension matches the
// texture's sampling, the format (Unknown: not checked) is the texture's and
// the mip level exists. Both back ends check views with it.
bool GpuView_Fits(const GpuTexture2DDesc& texture, GpuViewDimension dimension, GpuFormat format, uint32_t mip);

struct GpuRenderTargetBlendDesc {
    bool blendEnable = false;
    GpuBlend srcBlend = GpuBlend::One;
    GpuBlend destBlend = GpuBlend::Zero;
    GpuBlendOp blendOp = GpuBlendOp::Add;
    GpuBlend srcBlendAlpha = GpuBlend::One;
    GpuBlend destBlendAlpha = GpuBlend::Zero;
    GpuBlendOp blendOpAlpha = GpuBlendOp::Add;
    uint8_t renderTargetWriteMask = GPU_COLOR_WRITE_ALL;
};
struct GpuBlendDesc {
    bool alphaToCoverageEnable = false;
    bool independentBlendEnable = false;
    GpuRenderTargetBlendDesc renderTarget[8];
};

struct GpuDepthStencilOpDesc {
    GpuStencilOp stencilFailOp = GpuStencilOp::Keep;
    GpuStencilOp stencilDepthFailOp = GpuStencilOp::Keep;
    GpuStencilOp stencilPassOp = GpuStencilOp::Keep;
    GpuComparison stencilFunc = GpuComparison::Always;
};
struct GpuDepthStencilDesc {
    bool depthEnable = true;
    bool depthWriteAll = true;  // depth write mask: all (true) or zero
    GpuComparison depthFunc = GpuComparison::Less;
    bool stencilEnable = false;
    uint8_t stencilReadMask = 0xFF;
    uint8_t stencilWriteMask = 0xFF;
    GpuDepthStencilOpDesc frontFace;
    GpuDepthStencilOpDesc backFace;
};

struct GpuRasterizerDesc {
    GpuFillMode fillMode = GpuFillMode::Solid;
    GpuCullMode cullMode = GpuCullMode::Back;
    bool frontCounterClockwise = false;
    int32_t depthBias = 0;
    float depthBiasClamp = 0;
    float slopeScaledDepthBias = 0;
    bool depthClipEnable = true;
    bool scissorEnable = false;
    bool multisampleEnable = false;
    bool antialiasedLineEnable = false;
};

struct GpuSamplerDesc {
    uint32_t filter = GPU_FILTER_MIN_MAG_MIP_LINEAR;
    GpuTextureAddress addressU = GpuTextureAddress::Clamp;
    GpuTextureAddress addressV = GpuTextureAddress::Clamp;
    GpuTextureAddress addressW = GpuTextureAddress::Clamp;
    float mipLODBias = 0;
    uint32_t maxAnisotropy = 1;
    GpuComparison comparisonFunc = GpuComparison::Never;
    float borderColor[4] = {0, 0, 0, 0};
    float minLOD = -3.402823466e+38f;
    float maxLOD = 3.402823466e+38f;
};

struct GpuInputElementDesc {
    const char* semanticName = nullptr;  // compared without regard to case
    uint32_t semanticIndex = 0;
    GpuFormat format = GpuFormat::Unknown;
    uint32_t inputSlot = 0;          // only slot 0 is drawn from
    uint32_t alignedByteOffset = 0;
    uint32_t perInstance = 0;        // 0: per-vertex data (the only kind drawn)
    uint32_t instanceDataStepRate = 0;
};

struct GpuSwapChainDesc {
    uint32_t width = 0;
    uint32_t height = 0;
    GpuFormat format = GpuFormat::B8G8R8A8_Unorm;
    uint32_t bufferCount = 1;
    void* window = nullptr;  // IWindowSystem::NativeHandle(); null: off-screen
    bool windowed = true;
    uint32_t flags = 0;
};

struct GpuAdapterDesc {
    char description[128] = {};
    uint32_t vendorId = 0;
    uint64_t dedicatedVideoMemory = 0;
};

// ---------------------------------------------------------------- objects

class IGpuObject {
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;  // deletes the object at zero
    // The back end's own record of the object when `backend` is that back
    // end's tag (the address of a value it owns), null otherwise: lets a back
    // end recognise its objects without run-time type look-ups.
    virtual void* QueryBackend(const void* backend) {
        (void)backend;
        return nullptr;
    }
protected:
    virtual ~IGpuObject() = default;
};

// Holds one reference; the GPU layer's ComPtr.
template <class T>
class GpuRef {
public:
    GpuRef() = default;
    GpuRef(std::nullptr_t) {}
    // Adopts a reference the caller already owns.
    static GpuRef Adopt(T* p) { GpuRef r; r.m_p = p; return r; }
    // Takes a new reference.
    explicit GpuRef(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    GpuRef(const GpuRef& o) : m_p(o.m_p) { if (m_p) m_p->AddRef(); }
    GpuRef(GpuRef&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    template <class U>
    GpuRef(const GpuRef<U>& o) : m_p(o.Get()) { if (m_p) m_p->AddRef(); }
    ~GpuRef() { Reset(); }
    GpuRef& operator=(const GpuRef& o) { GpuRef(o).Swap(*this); return *this; }
    GpuRef& operator=(GpuRef&& o) noexcept { GpuRef(static_cast<GpuRef&&>(o)).Swap(*this); return *this; }
    GpuRef& operator=(std::nullptr_t) { Reset(); return *this; }
    void Reset() { T* p = m_p; m_p = nullptr; if (p) p->Release(); }
    void Swap(GpuRef& o) noexcept { T* t = m_p; m_p = o.m_p; o.m_p = t; }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Releases what is held and hands out the slot for a Create* call.
    T** ReleaseAndGetAddressOf() { Reset(); return &m_p; }
    T* Detach() { T* p = m_p; m_p = nullptr; return p; }
private:
    T* m_p = nullptr;
};

enum class GpuResourceKind : uint32_t { Buffer = 1, Texture2D = 3 };

class IGpuResource : public IGpuObject {
public:
    virtual GpuResourceKind Kind() const = 0;
};
class IGpuTexture2D : public IGpuResource {
public:
    virtual const GpuTexture2DDesc& Desc() const = 0;
};
class IGpuBuffer : public IGpuResource {
public:
    virtual const GpuBufferDesc& Desc() const = 0;
};
class IGpuShaderResourceView : public IGpuObject {
public:
    virtual IGpuTexture2D* Texture() const = 0;  // no reference added
};
class IGpuRenderTargetView : public IGpuObject {
public:
    virtual IGpuTexture2D* Texture() const = 0;
};
class IGpuDepthStencilView : public IGpuObject {
public:
    virtual IGpuTexture2D* Texture() const = 0;
};
class IGpuBlendState : public IGpuObject {
public:
    virtual const GpuBlendDesc& Desc() const = 0;
};
class IGpuDepthStencilState : public IGpuObject {
public:
    virtual const GpuDepthStencilDesc& Desc() const = 0;
};
class IGpuRasterizerState : public IGpuObject {
public:
    virtual const GpuRasterizerDesc& Desc() const = 0;
};
class IGpuSamplerState : public IGpuObject {
public:
    virtual const GpuSamplerDesc& Desc() const = 0;
};
class IGpuVertexShader : public IGpuObject {};
class IGpuPixelShader : public IGpuObject {};
class IGpuInputLayout : public IGpuObject {};

// ---------------------------------------------------------------- context

class IGpuContext : public IGpuObject {
public:
    // Input assembler. Only vertex buffer slot 0 is used for drawing.
    virtual void IASetVertexBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers,
                                    const uint32_t* strides, const uint32_t* offsets) = 0;
    virtual void IASetPrimitiveTopology(GpuPrimitiveTopology topology) = 0;
    virtual void IASetInputLayout(IGpuInputLayout* layout) = 0;

    // Shader stages. Constant-buffer slots 0..13, resource and sampler slots 0..7.
    virtual void VSSetShader(IGpuVertexShader* shader) = 0;
    virtual void PSSetShader(IGpuPixelShader* shader) = 0;
    virtual void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) = 0;
    virtual void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, IGpuBuffer* const* buffers) = 0;
    virtual void PSSetShaderResources(uint32_t startSlot, uint32_t count, IGpuShaderResourceView* const* views) = 0;
    virtual void PSSetSamplers(uint32_t startSlot, uint32_t count, IGpuSamplerState* const* samplers) = 0;

    // Rasterizer and output merger. Up to 4 colour targets. A state of null is
    // the Direct3D default state.
    virtual void RSSetState(IGpuRasterizerState* state) = 0;
    virtual void RSSetViewports(uint32_t count, const GpuViewport* viewports) = 0;
    virtual void RSSetScissorRects(uint32_t count, const GpuRect* rects) = 0;
    virtual void OMSetRenderTargets(uint32_t count, IGpuRenderTargetView* const* views, IGpuDepthStencilView* depth) = 0;
    virtual void OMSetBlendState(IGpuBlendState* state, const float blendFactor[4], uint32_t sampleMask) = 0;
    virtual void OMSetDepthStencilState(IGpuDepthStencilState* state, uint32_t stencilRef) = 0;

    virtual void Draw(uint32_t vertexCount, uint32_t startVertex) = 0;

    // Clears: the whole view, ignoring scissor and write masks.
    virtual void ClearRenderTargetView(IGpuRenderTargetView* view, const float rgba[4]) = 0;
    virtual void ClearDepthStencilView(IGpuDepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil) = 0;

    // Resources. Subresource = mip level (array size is 1). A null box is the
    // whole subresource. rowPitch is the byte distance between source rows.
    virtual void UpdateSubresource(IGpuResource* dst, uint32_t dstSubresource, const GpuBox* box,
                                   const void* data, uint32_t rowPitch, uint32_t depthPitch) = 0;
    virtual void CopySubresourceRegion(IGpuResource* dst, uint32_t dstSubresource, uint32_t dstX, uint32_t dstY,
                                       uint32_t dstZ, IGpuResource* src, uint32_t srcSubresource,
                                       const GpuBox* srcBox) = 0;
    virtual void CopyResource(IGpuResource* dst, IGpuResource* src) = 0;
    virtual void ResolveSubresource(IGpuResource* dst, uint32_t dstSubresource, IGpuResource* src,
                                    uint32_t srcSubresource, GpuFormat format) = 0;
    // Staging textures: Read. Dynamic buffers: WriteDiscard / WriteNoOverwrite.
    virtual GpuResult Map(IGpuResource* resource, uint32_t subresource, GpuMap type, uint32_t flags,
                          GpuMappedSubresource* out) = 0;
    virtual void Unmap(IGpuResource* resource, uint32_t subresource) = 0;

    virtual void ClearState() = 0;  // unbinds everything, default states
    virtual void Flush() = 0;
};

// ---------------------------------------------------------------- swap chain

class IGpuSwapChain : public IGpuObject {
public:
    virtual const GpuSwapChainDesc& Desc() const = 0;
    // The back buffer (index 0); the caller gets a reference.
    virtual GpuResult GetBuffer(uint32_t index, GpuRef<IGpuTexture2D>* out) = 0;
    // Every reference to the old back buffer must be released first
    // (GPU_ERROR_INVALID_CALL otherwise). width/height 0: the window's size.
    virtual GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, GpuFormat format,
                                    uint32_t flags) = 0;
    virtual GpuResult SetFullscreenState(bool fullscreen) = 0;
    virtual GpuResult GetFullscreenState(bool* fullscreen) = 0;
    virtual GpuResult Present(uint32_t syncInterval, uint32_t flags) = 0;
    // One wait for the vertical blank of the output holding the window.
    // GPU_ERROR_UNSUPPORTED where no such wait exists (pacing then sleeps).
    virtual GpuResult WaitForVerticalBlank() = 0;
};

// ---------------------------------------------------------------- device

class IGpuDevice : public IGpuObject {
public:
    virtual const char* Name() const = 0;  // back end and renderer, for logs
    virtual GpuFeatureLevel FeatureLevel() const = 0;
    virtual GpuDriverType DriverType() const = 0;
    // Whether the back end shades and clips vertices on the calling thread (a
    // CPU rasteriser), so that geometry which draws nothing is worth leaving
    // out before the draw. Not a Direct3D facility: false unless a back end
    // knows.
    virtual bool ShadesVerticesOnCpu() const { return false; }
    // The immediate context (a new reference).
    virtual void GetImmediateContext(GpuRef<IGpuContext>* out) = 0;

    virtual GpuResult CreateTexture2D(const GpuTexture2DDesc& desc, const GpuSubresourceData* initial,
                                      GpuRef<IGpuTexture2D>* out) = 0;
    virtual GpuResult CreateBuffer(const GpuBufferDesc& desc, const GpuSubresourceData* initial,
                                   GpuRef<IGpuBuffer>* out) = 0;
    virtual GpuResult CreateShaderResourceView(IGpuTexture2D* texture, const GpuShaderResourceViewDesc* desc,
                                               GpuRef<IGpuShaderResourceView>* out) = 0;
    virtual GpuResult CreateRenderTargetView(IGpuTexture2D* texture, const GpuRenderTargetViewDesc* desc,
                                             GpuRef<IGpuRenderTargetView>* out) = 0;
    virtual GpuResult CreateDepthStencilView(IGpuTexture2D* texture, const GpuDepthStencilViewDesc* desc,
                                             GpuRef<IGpuDepthStencilView>* out) = 0;
    virtual GpuResult CreateBlendState(const GpuBlendDesc& desc, GpuRef<IGpuBlendState>* out) = 0;
    virtual GpuResult CreateDepthStencilState(const GpuDepthStencilDesc& desc, GpuRef<IGpuDepthStencilState>* out) = 0;
    virtual GpuResult CreateRasterizerState(const GpuRasterizerDesc& desc, GpuRef<IGpuRasterizerState>* out) = 0;
    virtual GpuResult CreateSamplerState(const GpuSamplerDesc& desc, GpuRef<IGpuSamplerState>* out) = 0;
    virtual GpuResult CreateVertexShader(const void* code, size_t size, GpuRef<IGpuVertexShader>* out) = 0;
    virtual GpuResult CreatePixelShader(const void* code, size_t size, GpuRef<IGpuPixelShader>* out) = 0;
    // Fails (GPU_E_INVALIDARG) when an input of the vertex program has no element.
    virtual GpuResult CreateInputLayout(const GpuInputElementDesc* elements, uint32_t count,
                                        const void* vertexCode, size_t vertexCodeSize,
                                        GpuRef<IGpuInputLayout>* out) = 0;

    virtual GpuResult CheckMultisampleQualityLevels(GpuFormat format, uint32_t sampleCount, uint32_t* levels) = 0;
    virtual GpuResult CheckFormatSupport(GpuFormat format, uint32_t* support) = 0;
    // GPU_OK while the device works; the removal reason after a loss.
    virtual GpuResult GetDeviceRemovedReason() = 0;

    // The DXGI side, folded into the device.
    virtual GpuResult CreateSwapChain(const GpuSwapChainDesc& desc, GpuRef<IGpuSwapChain>* out) = 0;
    virtual GpuResult GetAdapterDesc(GpuAdapterDesc* out) = 0;
    // Desktop rectangle of the adapter's first output; GPU_ERROR_NOT_FOUND without one.
    virtual GpuResult GetOutputDesktopRect(GpuRect* out) = 0;
};

// ---------------------------------------------------------------- systems

// A back end: makes devices. D3D11CreateDevice's shape: the driver type, the
// creation flags and the feature levels to try, in order; levels may be null
// for the default list (11_0 down to 9_1). A level the back end does not know
// (such as 11_1 on an older runtime) makes the call fail with
// GPU_E_INVALIDARG, as Direct3D 11.0 does.
class IGpuSystem {
public:
    virtual ~IGpuSystem() = default;
    virtual const char* Name() const = 0;
    virtual GpuResult CreateDevice(GpuDriverType driverType, uint32_t flags, const GpuFeatureLevel* levels,
                                   uint32_t levelCount, GpuRef<IGpuDevice>* device, GpuFeatureLevel* level,
                                   GpuRef<IGpuContext>* context) = 0;
};

// The back end in use. The first call without one installed picks OpenGL
// (hardware through the SDL window, software through EGL surfaceless
// llvmpipe) when EGL or SDL can give it a context, else the recording back
// end, which accepts every call and draws nothing.
IGpuSystem& GpuSystem_Get();
// Installs a back end (tests; not owned); null puts back the automatic
// choice. Returns the back end installed before (null: the automatic one).
IGpuSystem* GpuSystem_Set(IGpuSystem* system);
// Name of the automatic choice's back end once made ("opengl", "recording").
const char* GpuSystem_AutomaticName();
// Convenience for D3D11CreateDevice's call site: GpuSystem_Get().CreateDevice.
GpuResult Gpu_CreateDevice(GpuDriverType driverType, uint32_t flags, const GpuFeatureLevel* levels,
                           uint32_t levelCount, GpuRef<IGpuDevice>* device, GpuFeatureLevel* level,
                           GpuRef<IGpuContext>* context);
