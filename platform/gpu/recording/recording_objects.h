// The recording back end's objects, device, context and swap chain
// (internal to platform/gpu/recording).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/recording/recording_gpu.h"

// The tag recording objects answer QueryBackend with.
const void* RecordingGpu_Tag();
// One address per recording class, to tell them apart without RTTI.
template <class T>
const void* RecTypeKey() {
    // Only the address matters, not the value. Each T gets its own static, and since this is a
    // template the language gives it one address across all translation units, so a key taken in
    // one source file matches one taken in another.
    static const char key = 0;
    return &key;
}

// The object id and the concrete class, shared by every recording object.
class CRecIdentity {
public:
    // Ids from CGpuRecorder::NextId start at 1, because it increments before returning. That
    // leaves 0 free to mean "no object" in call and draw records.
    explicit CRecIdentity(uint32_t id) : m_id(id) {}
    // CRecObject::Release deletes through a base class, so the destructor has to be virtual for
    // the concrete class's members, such as texture memory and held references, to be destroyed.
    virtual ~CRecIdentity() = default;
    uint32_t Id() const { return m_id; }
    virtual const void* TypeKey() const = 0;

private:
    uint32_t m_id;
};

// The recording object behind an interface pointer, when it is a T.
template <class T>
T* RecCast(IGpuObject* object) {
    // Unbinding passes null pointers, so null has to be answered here, before the virtual call on
    // the object.
    if (object == nullptr) return nullptr;
    // The void pointer must be turned back into CRecIdentity*, the exact type that
    // CRecObject::QueryBackend put in. Casting it straight to T would give a wrong address, since
    // the identity is not the first base.
    auto* identity = static_cast<CRecIdentity*>(object->QueryBackend(RecordingGpu_Tag()));
    // The downcast is valid only once the keys match. RecCast<CRecTexture> on a CRecBuffer finds
    // two different keys and returns null. The match is exact and knows nothing of inheritance,
    // which suffices because the concrete classes are final.
    return identity != nullptr && identity->TypeKey() == RecTypeKey<T>() ? static_cast<T*>(identity) : nullptr;
}

// Goes in the public part of each concrete class, with that class's own name: another name would
// let RecCast cast to the wrong type. A class that omits it stays abstract, as TypeKey is pure in
// CRecIdentity, and cannot be created.
#define VANTOR_REC_TYPE(Class) \
    const void* TypeKey() const override { return RecTypeKey<Class>(); }

// Joins a public interface to the recording identity and supplies the reference count, so concrete
// classes add only their own data. Objects must be created with new, since the last Release
// deletes them.
template <class Interface>
class CRecObject : public Interface, public CRecIdentity {
public:
    explicit CRecObject(uint32_t id) : CRecIdentity(id) {}
    void* QueryBackend(const void* backend) override {
        // The cast to CRecIdentity* shifts the pointer to the second base before it becomes void*.
        // RecCast relies on that, so returning plain `this` would break every cast. Any other tag
        // gets null.
        return backend == RecordingGpu_Tag() ? static_cast<CRecIdentity*>(this) : nullptr;
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override {
        // The count is kept in a local because m_refs no longer exists after the delete. The
        // atomic decrement also ensures that just one of several releasing threads sees 0 and
        // deletes.
        uint32_t left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    uint32_t RefCount() const { return m_refs; }

private:
    // An object is born with one reference, which belongs to whoever created it. Taking a further
    // one without giving this one back keeps the count from ever reaching 0.
    std::atomic<uint32_t> m_refs{1};
};

// A mip level is in one of three states: never touched, which reads as zeros; a pending fill,
// known only by its texel; or real bytes in memory. Code that needs the bytes has to go through
// Level or LevelIfAny so that a pending fill is not missed.
class CRecTexture final : public CRecObject<IGpuTexture2D> {
public:
    VANTOR_REC_TYPE(CRecTexture)
    CRecTexture(uint32_t id, const GpuTexture2DDesc& desc);
    GpuResourceKind Kind() const override { return GpuResourceKind::Texture2D; }
    const GpuTexture2DDesc& Desc() const override { return m_desc; }
    uint32_t MipWidth(uint32_t level) const;
    uint32_t MipHeight(uint32_t level) const;
    // The pitch follows the width of the level itself, not that of level 0, so rows of different
    // levels must not be stepped with the same pitch.
    uint32_t RowPitch(uint32_t level) const { return GpuFormat_RowPitch(m_desc.format, MipWidth(level)); }
    // Memory of one mip level, allocated (zeroed) on first use; a pending
    // fill is written out first.
    std::vector<uint8_t>& Level(uint32_t level);
    const std::vector<uint8_t>* LevelIfAny(uint32_t level) const;
    // Fills a whole level with one texel of `bpp` (1-16) bytes. The fill is
    // kept pending until the level's memory is next asked for, so a target
    // cleared every frame and never read back costs no memory traffic.
    void FillLevel(uint32_t level, const uint8_t* texel, uint32_t bpp);
    // Whether every texel of the level is the same `bpp` bytes (a pending
    // fill, or memory never touched: zeros), and which, into `texel`.
    bool UniformTexel(uint32_t level, uint8_t* texel, uint32_t bpp) const;
    // Makes a level the copy of the same level of `source` (same size and
    // format): a pending fill or untouched memory is copied as such, so a
    // cleared target copied every frame costs no memory traffic either.
    void CopyLevelFrom(const CRecTexture& source, uint32_t level);

private:
    // `bpp` and `texel` mean something only while `pending` is true. Just the first `bpp` bytes of
    // `texel` count: a 4-byte format uses texel[0] to texel[3]. The array's 16 bytes are the upper
    // limit for a fill.
    struct PendingFill {
        bool pending = false;
        uint32_t bpp = 0;
        uint8_t texel[16] = {};
    };
    // Const because const readers need it too; it can still change the level because m_levels and
    // m_fills are mutable.
    void WritePendingFill(uint32_t level) const;

    GpuTexture2DDesc m_desc;
    // Written out lazily by the const readers too.
    mutable std::vector<std::vector<uint8_t>> m_levels;
    // Indexed by mip level, in step with m_levels.
    mutable std::vector<PendingFill> m_fills;
};

// The bytes are allocated and zeroed at construction, unlike texture levels, which wait for their
// first use.
class CRecBuffer final : public CRecObject<IGpuBuffer> {
public:
    VANTOR_REC_TYPE(CRecBuffer)
    CRecBuffer(uint32_t id, const GpuBufferDesc& desc) : CRecObject(id), m_desc(desc), m_bytes(desc.byteWidth) {}
    GpuResourceKind Kind() const override { return GpuResourceKind::Buffer; }
    const GpuBufferDesc& Desc() const override { return m_desc; }
    // Holds desc.byteWidth bytes. Callers may write into the vector but should not resize it, as
    // that would break the match with Desc() and invalidate pointers already taken into it.
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    GpuBufferDesc m_desc;
    std::vector<uint8_t> m_bytes;
};

// One template serves the three view kinds. The type key covers the interface as well, so RecCast
// to CRecRenderTargetView returns null for a shader resource view even if both show the same
// texture.
template <class Interface>
class CRecView final : public CRecObject<Interface> {
public:
    VANTOR_REC_TYPE(CRecView)
    CRecView(uint32_t id, CRecTexture* texture, uint32_t mip)
        : CRecObject<Interface>(id), m_texture(texture), m_mip(mip) {}
    IGpuTexture2D* Texture() const override { return m_texture.Get(); }
    // Needs no RecCast, because the constructor accepts nothing but a CRecTexture and m_texture is
    // not changed afterwards.
    CRecTexture* Rec() const { return static_cast<CRecTexture*>(m_texture.Get()); }
    uint32_t Mip() const { return m_mip; }

private:
    // Keeps the texture alive for as long as the view exists, even after its creator has released
    // it.
    GpuRef<IGpuTexture2D> m_texture;
    uint32_t m_mip;
};
using CRecShaderResourceView = CRecView<IGpuShaderResourceView>;
using CRecRenderTargetView = CRecView<IGpuRenderTargetView>;
using CRecDepthStencilView = CRecView<IGpuDepthStencilView>;

// Keeps its own copy of the description, so Desc() does not depend on the caller's struct. The key
// depends on both template arguments, which keeps blend, depth-stencil, rasterizer and sampler
// states apart.
template <class Interface, class DescType>
class CRecState final : public CRecObject<Interface> {
public:
    VANTOR_REC_TYPE(CRecState)
    CRecState(uint32_t id, const DescType& desc) : CRecObject<Interface>(id), m_desc(desc) {}
    const DescType& Desc() const override { return m_desc; }

private:
    DescType m_desc;
};

// Carries an identity and nothing else: the constructor takes just the id, so the object holds no
// shader code. The pixel shader and input layout below work the same way.
class CRecVertexShader final : public CRecObject<IGpuVertexShader> {
public:
    VANTOR_REC_TYPE(CRecVertexShader)
    CRecVertexShader(uint32_t id) : CRecObject(id) {}
};
class CRecPixelShader final : public CRecObject<IGpuPixelShader> {
public:
    VANTOR_REC_TYPE(CRecPixelShader)
    CRecPixelShader(uint32_t id) : CRecObject(id) {}
};
class CRecInputLayout final : public CRecObject<IGpuInputLayout> {
public:
    VANTOR_REC_TYPE(CRecInputLayout)
    CRecInputLayout(uint32_t id) : CRecObject(id) {}
};

// The context and the swap chain point to the device and the device points to the context, so one
// of them has to be declared ahead.
class CRecDevice;

// A binding of the context: the object and its id, taken once at bind time.
template <class T>
struct CRecSlot {
    GpuRef<T> ref;
    uint32_t id = 0;
    T* Get() const { return ref.Get(); }
    explicit operator bool() const { return static_cast<bool>(ref); }
    // Both fields must go together. With the reference gone but the id left behind, a draw record
    // would name an object that is no longer bound.
    void Clear() {
        ref = nullptr;
        id = 0;
    }
};

// Holds the bound state between calls, in slots that keep references, so a bound object stays
// alive after its creator releases it. A Draw record is a snapshot of this state by id.
class CRecContext final : public CRecObject<IGpuContext> {
public:
    VANTOR_REC_TYPE(CRecContext)
    CRecContext(uint32_t id, CRecDevice* device, std::shared_ptr<CGpuRecorder> recorder);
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
    void ResolveSubresource(IGpuResource* dst, uint32_t dstSubresource, IGpuResource* src, uint32_t srcSubresource,
                            GpuFormat format) override;
    // The one context method that returns a GpuResult; for the others, an injected failure has no
    // return value through which to reach the caller.
    GpuResult Map(IGpuResource* resource, uint32_t subresource, GpuMap type, uint32_t flags,
                  GpuMappedSubresource* out) override;
    void Unmap(IGpuResource* resource, uint32_t subresource) override;
    void ClearState() override;
    void Flush() override;

    // The context can outlive its device when someone else still holds a reference to it. This
    // must run before the device is destroyed, or m_device would dangle.
    void DeviceGone() { m_device = nullptr; }

private:
    CRecDevice* m_device;  // not owned; null once the device is gone
    // Shared ownership keeps the log usable for a context that outlives both its device and the
    // system. m_recorder below is a plain pointer and keeps nothing alive.
    std::shared_ptr<CGpuRecorder> m_recorderOwner;
    CGpuRecorder* m_recorder;
    CRecSlot<IGpuBuffer> m_vertexBuffer;
    // These belong to the buffer in m_vertexBuffer and have to change with it. There is room for
    // one vertex stream, as in GpuDrawRecord.
    uint32_t m_stride = 0, m_offset = 0;
    GpuPrimitiveTopology m_topology = GpuPrimitiveTopology::Undefined;
    CRecSlot<IGpuInputLayout> m_layout;
    CRecSlot<IGpuVertexShader> m_vs;
    CRecSlot<IGpuPixelShader> m_ps;
    // Fourteen slots can be bound per stage, but GpuDrawRecord has room for four ids, so a buffer
    // in slot 4 or above cannot appear in a draw record.
    CRecSlot<IGpuBuffer> m_vsCB[14];
    CRecSlot<IGpuBuffer> m_psCB[14];
    CRecSlot<IGpuShaderResourceView> m_srv[8];
    CRecSlot<IGpuSamplerState> m_samplers[8];
    CRecSlot<IGpuRasterizerState> m_raster;
    GpuViewport m_viewport;
    GpuRect m_scissor;
    CRecSlot<IGpuRenderTargetView> m_rtv[4];
    CRecSlot<IGpuDepthStencilView> m_dsv;
    CRecSlot<IGpuBlendState> m_blend;
    CRecSlot<IGpuDepthStencilState> m_depth;
    // Set along with the depth-stencil state but not part of that object, so two draws with the
    // same state id may still differ here.
    uint32_t m_stencilRef = 0;
};

class CRecSwapChain final : public CRecObject<IGpuSwapChain> {
public:
    VANTOR_REC_TYPE(CRecSwapChain)
    CRecSwapChain(uint32_t id, CRecDevice* device, CGpuRecorder* recorder, const GpuSwapChainDesc& desc);
    const GpuSwapChainDesc& Desc() const override { return m_desc; }
    GpuResult GetBuffer(uint32_t index, GpuRef<IGpuTexture2D>* out) override;
    GpuResult ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, GpuFormat format,
                            uint32_t flags) override;
    GpuResult SetFullscreenState(bool fullscreen) override;
    GpuResult GetFullscreenState(bool* fullscreen) override;
    GpuResult Present(uint32_t syncInterval, uint32_t flags) override;
    GpuResult WaitForVerticalBlank() override;

    // Reads the flag directly, without the call that GetFullscreenState stands for.
    bool Fullscreen() const { return m_fullscreen; }

private:
    void MakeBackBuffer();
    // Holds the device alive, which in turn keeps m_device and m_recorder valid. Declared first,
    // it is destroyed last, after the back buffer has been released. The device has no pointer
    // back to the chain, so no ownership cycle arises.
    GpuRef<IGpuDevice> m_deviceRef;
    CRecDevice* m_device;
    CGpuRecorder* m_recorder;
    GpuSwapChainDesc m_desc;
    // A single texture, whatever buffer count the description gives.
    GpuRef<CRecTexture> m_backBuffer;
    bool m_fullscreen = false;
};

class CRecDevice final : public CRecObject<IGpuDevice> {
public:
    VANTOR_REC_TYPE(CRecDevice)
    CRecDevice(uint32_t id, std::shared_ptr<CGpuRecorder> recorder, GpuDriverType type, GpuFeatureLevel level);
    ~CRecDevice() override;
    const char* Name() const override { return "recording"; }
    GpuFeatureLevel FeatureLevel() const override { return m_level; }
    GpuDriverType DriverType() const override { return m_type; }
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
    GpuResult GetDeviceRemovedReason() override;
    GpuResult CreateSwapChain(const GpuSwapChainDesc& desc, GpuRef<IGpuSwapChain>* out) override;
    GpuResult GetAdapterDesc(GpuAdapterDesc* out) override;
    GpuResult GetOutputDesktopRect(GpuRect* out) override;

    bool Removed() const;
    // Valid only while the device lives; code that may outlast it needs the shared pointer
    // instead.
    CGpuRecorder* Recorder() const { return m_recorder; }
    // Result of a creation call: an injected result, or device removed.
    GpuResult CreationResult(GpuCall call, GpuResult otherwise);

private:
    std::shared_ptr<CGpuRecorder> m_recorderOwner;
    CGpuRecorder* m_recorder;
    GpuDriverType m_type;
    GpuFeatureLevel m_level;
    // CGpuRecorder::IsRemoved tests for equality: once generation 3 is removed, a device holding 3
    // counts as removed and one holding 4 does not. The recorder's removed generation starts at 0,
    // so a device holding 0 would count as removed from the start; NoteDeviceCreated has to raise
    // the number first.
    uint64_t m_generation;
    // A plain pointer that stands for one reference, so the device has to give it back with
    // Release. The context's pointer to the device is not counted; if it were, the two would keep
    // each other alive forever.
    CRecContext* m_context;  // owned reference
};

// Texel packing for colour clears: the bytes of `rgba` in `format`; false
// for formats that have no such packing (block formats, depth).
bool RecordingGpu_PackColour(GpuFormat format, const float rgba[4], uint8_t* out);
