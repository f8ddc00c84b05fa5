// Recording back end of the GPU layer: devices that draw nothing but keep
// every object's description and memory (buffers and textures, so Map,
// UpdateSubresource, copies, colour clears and read-back behave), count every
// call, keep the last calls and draws in rings, and return results that tests
// inject (device removed, invalid call, occluded...). Runs without a GPU use
// it as the null back end.
//
// Cost: a call is a counter increment plus, while the call ring is on, one
// small record; a draw also snapshots the bound state into the draw ring.
// Vertex bytes are copied into draw records only when asked
// (SetCaptureVertices), so large batches stay cheap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/gpu_device.h"

enum class GpuCall : uint16_t {
    CreateDevice, GetImmediateContext, CreateTexture2D, CreateBuffer, CreateShaderResourceView,
    CreateRenderTargetView, CreateDepthStencilView, CreateBlendState, CreateDepthStencilState,
    CreateRasterizerState, CreateSamplerState, CreateVertexShader, CreatePixelShader, CreateInputLayout,
    CheckMultisampleQualityLevels, CheckFormatSupport, GetDeviceRemovedReason, CreateSwapChain,
    GetAdapterDesc, GetOutputDesktopRect,
    IASetVertexBuffers, IASetPrimitiveTopology, IASetInputLayout, VSSetShader, PSSetShader,
    VSSetConstantBuffers, PSSetConstantBuffers, PSSetShaderResources, PSSetSamplers, RSSetState,
    RSSetViewports, RSSetScissorRects, OMSetRenderTargets, OMSetBlendState, OMSetDepthStencilState, Draw,
    ClearRenderTargetView, ClearDepthStencilView, UpdateSubresource, CopySubresourceRegion, CopyResource,
    ResolveSubresource, Map, Unmap, ClearState, Flush,
    GetBuffer, ResizeBuffers, SetFullscreenState, GetFullscreenState, Present, WaitForVerticalBlank,
    Count
};
const char* GpuCall_Name(GpuCall call);

// One call. `object` is the id of the object the call is about (the created
// object, the resource updated, the view cleared, the first object bound...),
// 0 for none. `args` holds the call's small arguments (see Format).
struct GpuCallRecord {
    GpuCall call = GpuCall::Count;
    GpuResult result = GPU_OK;
    uint32_t object = 0;
    uint32_t args[4] = {0, 0, 0, 0};
};
// "Draw 6 0", "CreateTexture2D #12 64x32 fmt 28 -> 0x0", ...
std::string GpuCallRecord_Format(const GpuCallRecord& record);

// The state bound at one Draw: object ids (0 for none).
struct GpuDrawRecord {
    GpuPrimitiveTopology topology = GpuPrimitiveTopology::Undefined;
    uint32_t vertexCount = 0;
    uint32_t startVertex = 0;
    uint32_t vertexBuffer = 0, stride = 0, offset = 0;
    uint32_t inputLayout = 0, vertexShader = 0, pixelShader = 0;
    uint32_t blendState = 0, depthStencilState = 0, rasterizerState = 0, stencilRef = 0;
    uint32_t renderTargets[4] = {0, 0, 0, 0};
    uint32_t depthStencil = 0;
    uint32_t shaderResources[8] = {};
    uint32_t samplers[8] = {};
    uint32_t vsConstantBuffers[4] = {};
    uint32_t psConstantBuffers[4] = {};
    GpuViewport viewport;
    GpuRect scissor;
    std::vector<uint8_t> vertices;  // stride x vertexCount bytes, when captured
};

// The ids the recording back end gives its objects, and their memory.
uint32_t RecordingGpu_ObjectId(const IGpuObject* object);  // 0 for null or a foreign object
// Level-0 bytes of a recording texture or the bytes of a buffer; null when
// the object is not one, or holds no memory yet.
const std::vector<uint8_t>* RecordingGpu_Memory(const IGpuResource* resource);

// Shared by every device a recording system makes: the log, the counters,
// the injections and the device capabilities tests choose.
class CGpuRecorder {
public:
    CGpuRecorder();

    // --- log ---
    uint64_t CallCount(GpuCall call) const { return m_counts[static_cast<size_t>(call)]; }
    void ResetCounts();
    // The last calls, oldest first (at most the ring's size; 0 turns it off).
    std::vector<GpuCallRecord> Calls() const;
    std::vector<std::string> CallLines() const;  // formatted
    void SetCallRingSize(size_t size);
    // The last draws, oldest first.
    std::vector<GpuDrawRecord> Draws() const;
    const GpuDrawRecord* LastDraw() const;
    void SetDrawRingSize(size_t size);
    void SetCaptureVertices(bool on) { m_captureVertices = on; }
    bool CaptureVertices() const { return m_captureVertices; }
    void ClearLog();  // calls and draws; counters stay

    // --- injections ---
    // The next `count` calls of `call` (after `skip` more of them pass) return
    // `result`; a Create* call that fails leaves its out pointer null.
    void InjectResult(GpuCall call, GpuResult result, uint32_t count = 1, uint32_t skip = 0);
    void ClearInjections();
    // Removes the current device: from now on its creations and Present
    // return GPU_ERROR_DEVICE_REMOVED and GetDeviceRemovedReason `reason`.
    // New devices are healthy.
    void RemoveDevice(GpuResult reason = GPU_ERROR_DEVICE_REMOVED);

    // --- capabilities ---
    // Which driver types can create a device (both by default).
    void SetDriverAvailable(GpuDriverType type, bool available);
    // Highest feature level a device reaches (11_0 by default); whether the
    // runtime knows 11_1 (false: a list holding it fails with E_INVALIDARG).
    void SetMaxFeatureLevel(GpuFeatureLevel level) { m_maxLevel = level; }
    void SetKnowsLevel11_1(bool knows) { m_knows11_1 = knows; }
    // Sample counts with at least one quality level, per format (bit n: count
    // n; count 1 always). Empty by default: no multisampling.
    void SetMultisampleCounts(GpuFormat format, uint32_t countMask);
    // Output desktop rectangle (none by default: GPU_ERROR_NOT_FOUND).
    void SetOutputRect(const GpuRect* rect);
    // Result of WaitForVerticalBlank when none is injected.
    void SetVerticalBlankResult(GpuResult result) { m_vblankResult = result; }

    // --- used by the recording objects ---
    GpuResult Record(GpuCall call, uint32_t object, GpuResult result, uint32_t a0 = 0, uint32_t a1 = 0,
                     uint32_t a2 = 0, uint32_t a3 = 0);
    GpuResult TakeInjected(GpuCall call, GpuResult otherwise);
    void RecordDraw(GpuDrawRecord&& draw);
    uint32_t NextId() { return ++m_lastId; }
    uint64_t Generation() const { return m_generation; }  // rises with RemoveDevice
    GpuResult RemovedReason() const { return m_removedReason; }
    bool IsRemoved(uint64_t generation) const { return generation == m_removedGeneration; }
    bool DriverAvailable(GpuDriverType type) const;
    GpuFeatureLevel MaxLevel() const { return m_maxLevel; }
    bool KnowsLevel11_1() const { return m_knows11_1; }
    uint32_t MultisampleCounts(GpuFormat format) const;
    bool OutputRect(GpuRect* out) const;
    GpuResult VerticalBlankResult() const { return m_vblankResult; }
    void NoteDeviceCreated() { ++m_generation; }

private:
    struct Injection {
        GpuCall call;
        GpuResult result;
        uint32_t count;
        uint32_t skip;
    };
    uint64_t m_counts[static_cast<size_t>(GpuCall::Count)] = {};
    std::vector<GpuCallRecord> m_calls;
    size_t m_callHead = 0, m_callFill = 0;
    std::vector<GpuDrawRecord> m_draws;
    size_t m_drawHead = 0, m_drawFill = 0;
    bool m_captureVertices = false;
    std::vector<Injection> m_injections;
    uint32_t m_injectMask[3] = {0, 0, 0};  // calls with a pending injection
    uint32_t m_lastId = 0;
    uint64_t m_generation = 0;
    uint64_t m_removedGeneration = 0;
    GpuResult m_removedReason = GPU_OK;
    bool m_hardware = true, m_software = true;
    GpuFeatureLevel m_maxLevel = GpuFeatureLevel::Level_11_0;
    bool m_knows11_1 = true;
    std::vector<std::pair<GpuFormat, uint32_t>> m_msaa;
    bool m_hasOutput = false;
    GpuRect m_outputRect;
    GpuResult m_vblankResult = GPU_ERROR_UNSUPPORTED;
};

class CRecordingGpuSystem final : public IGpuSystem {
public:
    const char* Name() const override { return "recording"; }
    GpuResult CreateDevice(GpuDriverType driverType, uint32_t flags, const GpuFeatureLevel* levels,
                           uint32_t levelCount, GpuRef<IGpuDevice>* device, GpuFeatureLevel* level,
                           GpuRef<IGpuContext>* context) override;
    CGpuRecorder& Recorder() { return *m_recorder; }

private:
    // Shared with the devices made, so objects that outlive the system stay safe to use.
    std::shared_ptr<CGpuRecorder> m_recorder = std::make_shared<CGpuRecorder>();
};

// Installs a recording system for the life of the scope (tests).
class GpuRecordingScope {
public:
    GpuRecordingScope();
    ~GpuRecordingScope();
    GpuRecordingScope(const GpuRecordingScope&) = delete;
    GpuRecordingScope& operator=(const GpuRecordingScope&) = delete;
    CRecordingGpuSystem& System() { return m_system; }
    CGpuRecorder& Recorder() { return m_system.Recorder(); }

private:
    CRecordingGpuSystem m_system;
    IGpuSystem* m_previous;
};
