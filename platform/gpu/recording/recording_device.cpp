// The recording back end's device, textures and swap chain: descriptions are
// checked as Direct3D 11 checks them, memory is kept, nothing is drawn.
#include <algorithm>
#include <cstring>

#include "platform/gpu/gpu_glsl_names.h"
#include "platform/gpu/gpu_glsl_scan.h"
#include "platform/gpu/gpu_validate.h"
#include "platform/gpu/recording/recording_objects.h"

namespace {
// Folds only ASCII a to z, so the result does not depend on the locale. The loop stops at the end
// of the shorter string, and the last comparison is true only when both ended there: "TEX" against
// "TEXCOORD" compares the terminator with 'C' and fails.
bool SameNoCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 'a' + 'A') : *a;
        char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 'a' + 'A') : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

template <class T>
T* Rec(IGpuObject* object) {
    return RecCast<T>(object);
}
}  // namespace

// ---------------------------------------------------------------- texture

CRecTexture::CRecTexture(uint32_t id, const GpuTexture2DDesc& desc) : CRecObject(id), m_desc(desc) {
    // One slot per mip level, with no bytes yet. An empty level stands for an all-zero one until
    // Level() or a pending fill gives it memory.
    m_levels.resize(desc.mipLevels);
    m_fills.resize(desc.mipLevels);
}

// Each level halves the width, rounding down, and never goes below 1: a width of 5 gives 5, 2, 1,
// 1.
uint32_t CRecTexture::MipWidth(uint32_t level) const {
    uint32_t w = m_desc.width >> level;
    return w > 0 ? w : 1;
}

uint32_t CRecTexture::MipHeight(uint32_t level) const {
    uint32_t h = m_desc.height >> level;
    return h > 0 ? h : 1;
}

// Gives writable bytes for a level, allocating them as zeros on first use. The index is not
// checked, so the caller must keep it below the mip count.
std::vector<uint8_t>& CRecTexture::Level(uint32_t level) {
    // A pending fill has to land before the caller gets the bytes. Left pending, it would later
    // overwrite whatever the caller wrote.
    WritePendingFill(level);
    std::vector<uint8_t>& bytes = m_levels[level];
    if (bytes.empty())
        bytes.assign(static_cast<size_t>(RowPitch(level)) * GpuFormat_RowCount(m_desc.format, MipHeight(level)), 0);
    return bytes;
}

// Read-only counterpart of Level() that does not allocate for an untouched level. A null result
// means either a level out of range or one that was never written and so reads as zeros. Although
// const, it can still turn a pending fill into real bytes.
const std::vector<uint8_t>* CRecTexture::LevelIfAny(uint32_t level) const {
    if (level >= m_levels.size()) return nullptr;
    WritePendingFill(level);
    if (m_levels[level].empty()) return nullptr;
    return &m_levels[level];
}

// Only notes the texel; the bytes are written when somebody asks for them. Repeated fills of one
// level therefore cost one small copy each, and the last one wins. While the fill is pending, any
// bytes in m_levels are stale.
void CRecTexture::FillLevel(uint32_t level, const uint8_t* texel, uint32_t bpp) {
    // The size check keeps the copy below inside the fixed texel array; a size of zero would later
    // be a divisor in WritePendingFill.
    if (level >= m_fills.size() || bpp == 0 || bpp > sizeof(PendingFill::texel)) return;
    PendingFill& fill = m_fills[level];
    fill.pending = true;
    fill.bpp = bpp;
    std::memcpy(fill.texel, texel, bpp);
}

// Answers whether the level is known to hold a single repeated texel, without touching its memory.
// A false result means "not known": a level with real bytes gives false even if they are all
// equal.
bool CRecTexture::UniformTexel(uint32_t level, uint8_t* texel, uint32_t bpp) const {
    if (level >= m_fills.size()) return false;
    const PendingFill& fill = m_fills[level];
    if (fill.pending) {
        // The stored texel can only be handed out in its own size. A 4-byte fill queried with a
        // bpp of 8 gives false, although the level is uniform.
        if (fill.bpp != bpp) return false;
        std::memcpy(texel, fill.texel, bpp);
        return true;
    }
    // No pending fill and no bytes means the level was never written or was emptied by a copy, so
    // it counts as filled with zero texels.
    if (!m_levels[level].empty()) return false;
    std::memset(texel, 0, bpp);
    return true;
}

// Copies one level in its cheapest form: a pending fill stays a fill, an empty level stays empty,
// and only real bytes are copied. Sizes and formats are not compared, so the two textures must
// agree on them.
void CRecTexture::CopyLevelFrom(const CRecTexture& source, uint32_t level) {
    if (level >= m_fills.size() || level >= source.m_fills.size()) return;
    const PendingFill& fill = source.m_fills[level];
    if (fill.pending) {
        // Bytes this level already has stay allocated and are overwritten when the fill is written
        // out.
        m_fills[level] = fill;
        return;
    }
    // A fill still pending here is older than the copy and would otherwise be written over the
    // copied bytes later.
    m_fills[level].pending = false;
    const std::vector<uint8_t>& bytes = source.m_levels[level];
    // Cleared, not freed: the level's memory is kept for its next use.
    if (bytes.empty()) {
        m_levels[level].clear();
    } else {
        m_levels[level] = bytes;
    }
}

// Writes the level's pending fill into its memory by doubling copies.
void CRecTexture::WritePendingFill(uint32_t level) const {
    if (level >= m_fills.size() || !m_fills[level].pending) return;
    PendingFill& fill = m_fills[level];
    // The flag drops first, so from here on the level's bytes are what counts.
    fill.pending = false;
    std::vector<uint8_t>& bytes = m_levels[level];
    if (bytes.empty())
        bytes.assign(static_cast<size_t>(RowPitch(level)) * GpuFormat_RowCount(m_desc.format, MipHeight(level)), 0);
    // Rounded down to whole texels, so no partial texel is written at the end. A level smaller
    // than one texel keeps its bytes unchanged.
    const size_t total = bytes.size() / fill.bpp * fill.bpp;
    if (total == 0) return;
    std::memcpy(bytes.data(), fill.texel, fill.bpp);
    size_t filled = fill.bpp;
    // Each pass copies the part already filled, so source and target never overlap. A 4-byte texel
    // in a 40-byte level grows as 4, 8, 16, 32, and the last pass adds the remaining 8.
    while (filled < total) {
        const size_t chunk = std::min(filled, total - filled);
        std::memcpy(bytes.data() + filled, bytes.data(), chunk);
        filled += chunk;
    }
}

// ---------------------------------------------------------------- device

CRecDevice::CRecDevice(uint32_t id, std::shared_ptr<CGpuRecorder> recorder, GpuDriverType type,
                       GpuFeatureLevel level)
    : CRecObject(id), m_recorderOwner(std::move(recorder)), m_recorder(m_recorderOwner.get()), m_type(type),
      m_level(level), m_generation(m_recorder->Generation()) {
    // The context has an id of its own and shares ownership of the recorder, since a caller may
    // hold the context longer than the device.
    m_context = new CRecContext(m_recorder->NextId(), this, m_recorderOwner);
}

CRecDevice::~CRecDevice() {
    // The context is told before the device drops its reference, because that release may destroy
    // it, and a context that survives must not go on relying on this device.
    m_context->DeviceGone();
    m_context->Release();
}

// Judged by the generation noted at construction, so a removal is tied to a generation of devices
// and not to the recorder as a whole.
bool CRecDevice::Removed() const { return m_recorder->IsRemoved(m_generation); }

// Settles the outcome of a creation call: an injected result replaces the validation result, and
// removal of the device overrides both. The injection is taken before the removal test, so it is
// used up even when the caller sees the removal error.
GpuResult CRecDevice::CreationResult(GpuCall call, GpuResult otherwise) {
    GpuResult result = m_recorder->TakeInjected(call, otherwise);
    if (Removed()) result = GPU_ERROR_DEVICE_REMOVED;
    return result;
}

// The device keeps its own reference and the caller gets another. The call neither enters the log
// nor uses up an injection.
void CRecDevice::GetImmediateContext(GpuRef<IGpuContext>* out) {
    *out = GpuRef<IGpuContext>(m_context);
}

GpuResult CRecDevice::CreateTexture2D(const GpuTexture2DDesc& in, const GpuSubresourceData* initial,
                                      GpuRef<IGpuTexture2D>* out) {
    out->Reset();
    // The validator receives the address of this copy, so the caller's description stays as given.
    // From here on the texture, the mip loop and the log all use the copy.
    GpuTexture2DDesc desc = in;
    // Formats without a texel size here (and three-channel floats) are not offered.
    bool valid = GpuFormat_BytesPerPixel(desc.format) != 0 && desc.format != GpuFormat::R32G32B32_Float &&
                 GpuValidate_Texture2D(&desc, initial);
    // Bit n of the mask stands for n samples, so 4 samples test 0x10. The limit of 32 keeps the
    // shift within the width of the mask. A count of 1 needs no test, since MultisampleCounts
    // always reports it.
    if (valid && desc.sampleCount != 1)
        valid = desc.sampleCount < 32 && (m_recorder->MultisampleCounts(desc.format) & (1u << desc.sampleCount)) != 0;
    GpuResult result = valid ? GPU_OK : GPU_E_INVALIDARG;
    result = CreationResult(GpuCall::CreateTexture2D, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* texture = new CRecTexture(m_recorder->NextId(), desc);
        id = texture->Id();
        // Initial data is an array with one entry per mip level, largest level first.
        if (initial != nullptr) {
            for (uint32_t level = 0; level < desc.mipLevels; ++level) {
                // Level() allocates the bytes at their full size, which the row copies below rely
                // on.
                std::vector<uint8_t>& bytes = texture->Level(level);
                uint32_t pitch = texture->RowPitch(level);
                uint32_t rows = GpuFormat_RowCount(desc.format, texture->MipHeight(level));
                const auto* src = static_cast<const uint8_t*>(initial[level].data);
                // Rows are copied one at a time because the caller's row pitch may be larger than
                // the texture's own; the padding at the end of each source row is skipped.
                for (uint32_t r = 0; r < rows; ++r)
                    std::memcpy(bytes.data() + static_cast<size_t>(r) * pitch,
                                src + static_cast<size_t>(r) * initial[level].rowPitch, pitch);
            }
        }
        *out = GpuRef<IGpuTexture2D>::Adopt(texture);
    }
    // Failures are logged too, with object id 0, so the log shows each attempt.
    return m_recorder->Record(GpuCall::CreateTexture2D, id, result, desc.width, desc.height,
                              static_cast<uint32_t>(desc.format), desc.bindFlags);
}

GpuResult CRecDevice::CreateBuffer(const GpuBufferDesc& desc, const GpuSubresourceData* initial,
                                   GpuRef<IGpuBuffer>* out) {
    out->Reset();
    GpuResult result = GpuValidate_Buffer(desc, initial) ? GPU_OK : GPU_E_INVALIDARG;
    result = CreationResult(GpuCall::CreateBuffer, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* buffer = new CRecBuffer(m_recorder->NextId(), desc);
        id = buffer->Id();
        // Copies exactly byteWidth bytes, so the initial data must be at least that long. Without
        // initial data the buffer stays as its constructor made it.
        if (initial != nullptr) std::memcpy(buffer->Bytes().data(), initial->data, desc.byteWidth);
        *out = GpuRef<IGpuBuffer>::Adopt(buffer);
    }
    return m_recorder->Record(GpuCall::CreateBuffer, id, result, desc.byteWidth, desc.bindFlags,
                              static_cast<uint32_t>(desc.usage));
}

GpuResult CRecDevice::CreateShaderResourceView(IGpuTexture2D* texture, const GpuShaderResourceViewDesc* desc,
                                               GpuRef<IGpuShaderResourceView>* out) {
    out->Reset();
    auto* rec = Rec<CRecTexture>(texture);
    GpuResult result = GPU_OK;
    // rec is null when the cast finds no recording texture behind the pointer, and that is
    // reported as a bad argument just like a missing bind flag.
    if (rec == nullptr || (rec->Desc().bindFlags & GPU_BIND_SHADER_RESOURCE) == 0) result = GPU_E_INVALIDARG;
    uint32_t mip = 0;
    // Without a description the view starts at mip 0 and no fit test is made. The test on result
    // also keeps a null rec from being read here.
    if (result == GPU_OK && desc != nullptr) {
        if (!GpuView_Fits(rec->Desc(), desc->dimension, desc->format, desc->mostDetailedMip)) result = GPU_E_INVALIDARG;
        mip = desc->mostDetailedMip;
    }
    result = CreationResult(GpuCall::CreateShaderResourceView, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* view = new CRecShaderResourceView(m_recorder->NextId(), rec, mip);
        id = view->Id();
        *out = GpuRef<IGpuShaderResourceView>::Adopt(view);
    }
    // The view's id is the log entry's object and the texture's id its argument, so a view can be
    // traced back to its texture. Both are 0 when absent.
    return m_recorder->Record(GpuCall::CreateShaderResourceView, id, result, rec != nullptr ? rec->Id() : 0);
}

GpuResult CRecDevice::CreateRenderTargetView(IGpuTexture2D* texture, const GpuRenderTargetViewDesc* desc,
                                             GpuRef<IGpuRenderTargetView>* out) {
    out->Reset();
    auto* rec = Rec<CRecTexture>(texture);
    GpuResult result = GPU_OK;
    // Same sequence as for shader resource views, with the render target flag as the requirement.
    if (rec == nullptr || (rec->Desc().bindFlags & GPU_BIND_RENDER_TARGET) == 0) result = GPU_E_INVALIDARG;
    uint32_t mip = 0;
    if (result == GPU_OK && desc != nullptr) {
        if (!GpuView_Fits(rec->Desc(), desc->dimension, desc->format, desc->mipSlice)) result = GPU_E_INVALIDARG;
        mip = desc->mipSlice;
    }
    result = CreationResult(GpuCall::CreateRenderTargetView, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* view = new CRecRenderTargetView(m_recorder->NextId(), rec, mip);
        id = view->Id();
        *out = GpuRef<IGpuRenderTargetView>::Adopt(view);
    }
    return m_recorder->Record(GpuCall::CreateRenderTargetView, id, result, rec != nullptr ? rec->Id() : 0);
}

GpuResult CRecDevice::CreateDepthStencilView(IGpuTexture2D* texture, const GpuDepthStencilViewDesc* desc,
                                             GpuRef<IGpuDepthStencilView>* out) {
    out->Reset();
    auto* rec = Rec<CRecTexture>(texture);
    GpuResult result = GPU_OK;
    if (rec == nullptr || (rec->Desc().bindFlags & GPU_BIND_DEPTH_STENCIL) == 0) result = GPU_E_INVALIDARG;
    uint32_t mip = 0;
    if (result == GPU_OK && desc != nullptr) {
        // Unlike the other two kinds of view, no format is taken from the description. Unknown is
        // passed instead, so only dimension and mip slice come from the caller.
        if (!GpuView_Fits(rec->Desc(), desc->dimension, GpuFormat::Unknown, desc->mipSlice)) result = GPU_E_INVALIDARG;
        mip = desc->mipSlice;
    }
    result = CreationResult(GpuCall::CreateDepthStencilView, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* view = new CRecDepthStencilView(m_recorder->NextId(), rec, mip);
        id = view->Id();
        *out = GpuRef<IGpuDepthStencilView>::Adopt(view);
    }
    return m_recorder->Record(GpuCall::CreateDepthStencilView, id, result, rec != nullptr ? rec->Id() : 0);
}

// Shared body of the four state creators. The caller passes the validation outcome, and this
// function applies injections and removal, makes the object and logs the call. Each success makes
// a new object, even for a description seen before, so equal states can have different ids.
template <class Interface, class Desc>
static GpuResult MakeState(CRecDevice* device, GpuCall call, bool valid, const Desc& desc, GpuRef<Interface>* out) {
    out->Reset();
    GpuResult result = device->CreationResult(call, valid ? GPU_OK : GPU_E_INVALIDARG);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* state = new CRecState<Interface, Desc>(device->Recorder()->NextId(), desc);
        id = state->Id();
        *out = GpuRef<Interface>::Adopt(state);
    }
    return device->Recorder()->Record(call, id, result);
}

GpuResult CRecDevice::CreateBlendState(const GpuBlendDesc& desc, GpuRef<IGpuBlendState>* out) {
    return MakeState(this, GpuCall::CreateBlendState, GpuValidate_Blend(desc), desc, out);
}

GpuResult CRecDevice::CreateDepthStencilState(const GpuDepthStencilDesc& desc, GpuRef<IGpuDepthStencilState>* out) {
    return MakeState(this, GpuCall::CreateDepthStencilState, GpuValidate_DepthStencil(desc), desc, out);
}

GpuResult CRecDevice::CreateRasterizerState(const GpuRasterizerDesc& desc, GpuRef<IGpuRasterizerState>* out) {
    return MakeState(this, GpuCall::CreateRasterizerState, GpuValidate_Rasterizer(desc), desc, out);
}

GpuResult CRecDevice::CreateSamplerState(const GpuSamplerDesc& desc, GpuRef<IGpuSamplerState>* out) {
    return MakeState(this, GpuCall::CreateSamplerState, GpuValidate_Sampler(desc), desc, out);
}

GpuResult CRecDevice::CreateVertexShader(const void* code, size_t size, GpuRef<IGpuVertexShader>* out) {
    out->Reset();
    std::vector<GpuGlslInput> inputs;
    // The code is GLSL text, and the scan serves only as a check that it can be read. The inputs
    // found are dropped and the shader object gets nothing but its id, which is why
    // CreateInputLayout asks for the vertex code again.
    bool valid = code != nullptr && size > 0 && GpuGlsl_ScanVertexInputs(static_cast<const char*>(code), size, &inputs);
    GpuResult result = CreationResult(GpuCall::CreateVertexShader, valid ? GPU_OK : GPU_E_INVALIDARG);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* shader = new CRecVertexShader(m_recorder->NextId());
        id = shader->Id();
        *out = GpuRef<IGpuVertexShader>::Adopt(shader);
    }
    return m_recorder->Record(GpuCall::CreateVertexShader, id, result, static_cast<uint32_t>(size));
}

GpuResult CRecDevice::CreatePixelShader(const void* code, size_t size, GpuRef<IGpuPixelShader>* out) {
    out->Reset();
    std::vector<GpuGlslInput> inputs;
    // The vertex input scan is used on pixel shader text too, purely for its success or failure.
    bool valid = code != nullptr && size > 0 && GpuGlsl_ScanVertexInputs(static_cast<const char*>(code), size, &inputs);
    GpuResult result = CreationResult(GpuCall::CreatePixelShader, valid ? GPU_OK : GPU_E_INVALIDARG);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* shader = new CRecPixelShader(m_recorder->NextId());
        id = shader->Id();
        *out = GpuRef<IGpuPixelShader>::Adopt(shader);
    }
    return m_recorder->Record(GpuCall::CreatePixelShader, id, result, static_cast<uint32_t>(size));
}

// Checks that each input the vertex shader declares is supplied by an element. The reverse is not
// required: elements the shader does not read are accepted.
GpuResult CRecDevice::CreateInputLayout(const GpuInputElementDesc* elements, uint32_t count, const void* vertexCode,
                                        size_t vertexCodeSize, GpuRef<IGpuInputLayout>* out) {
    out->Reset();
    GpuResult result = GPU_OK;
    std::vector<GpuGlslInput> inputs;
    if (!GpuValidate_InputElements(elements, count) || vertexCode == nullptr ||
        !GpuGlsl_ScanVertexInputs(static_cast<const char*>(vertexCode), vertexCodeSize, &inputs))
        result = GPU_E_INVALIDARG;
    for (const GpuGlslInput& input : inputs) {
        // Stops at the first mismatch, and at once if validation or the scan has already failed.
        if (result != GPU_OK) break;
        const std::string& name = input.name;
        char semantic[64];
        uint32_t index = 0;
        bool matched = false;
        // An input whose name cannot be turned into a semantic and an index counts as unmatched
        // and fails the layout.
        if (GpuGlsl_InputSemantic(name.c_str(), semantic, sizeof semantic, &index)) {
            // Index and name must both agree, the name without regard to case. Semantic "TEXCOORD"
            // with index 1 is met by an element "TexCoord" 1, but not by "TexCoord" 0.
            for (uint32_t i = 0; i < count && !matched; ++i)
                matched = elements[i].semanticIndex == index && SameNoCase(elements[i].semanticName, semantic);
        }
        if (!matched) result = GPU_E_INVALIDARG;
    }
    result = CreationResult(GpuCall::CreateInputLayout, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* layout = new CRecInputLayout(m_recorder->NextId());
        id = layout->Id();
        *out = GpuRef<IGpuInputLayout>::Adopt(layout);
    }
    return m_recorder->Record(GpuCall::CreateInputLayout, id, result, count);
}

// An unsupported sample count is no error: the call succeeds and reports 0 levels. With a mask of
// 0x12, 4 samples give 1 level and 2 samples give 0, both with GPU_OK.
GpuResult CRecDevice::CheckMultisampleQualityLevels(GpuFormat format, uint32_t sampleCount, uint32_t* levels) {
    GpuResult result = GPU_OK;
    uint32_t n = 0;
    if (!GpuValidate_MultisampleQuery(sampleCount, levels)) {
        result = GPU_E_INVALIDARG;
    } else if (sampleCount < 32 && (m_recorder->MultisampleCounts(format) & (1u << sampleCount)) != 0) {
        n = 1;
    }
    // Injections are taken directly and not through CreationResult, so a removed device still
    // answers this query.
    result = m_recorder->TakeInjected(GpuCall::CheckMultisampleQualityLevels, result);
    if (levels != nullptr) *levels = Gpu_Succeeded(result) ? n : 0;
    // The log gets the computed n, even where an injected failure made the caller's value 0.
    return m_recorder->Record(GpuCall::CheckMultisampleQualityLevels, 0, result, static_cast<uint32_t>(format),
                              sampleCount, n);
}

GpuResult CRecDevice::CheckFormatSupport(GpuFormat format, uint32_t* support) {
    const uint32_t bits = GpuFormat_SupportBits(format);
    // A format with no support bits at all is reported as a failure, and the caller's value is
    // then 0.
    GpuResult result = bits != 0 ? GPU_OK : GPU_E_FAIL;
    result = m_recorder->TakeInjected(GpuCall::CheckFormatSupport, result);
    if (support != nullptr) *support = Gpu_Succeeded(result) ? bits : 0;
    return m_recorder->Record(GpuCall::CheckFormatSupport, 0, result, static_cast<uint32_t>(format));
}

// The returned value is itself the answer: GPU_OK while the device is present, otherwise the
// reason given to RemoveDevice. Injections do not apply.
GpuResult CRecDevice::GetDeviceRemovedReason() {
    GpuResult result = Removed() ? m_recorder->RemovedReason() : GPU_OK;
    return m_recorder->Record(GpuCall::GetDeviceRemovedReason, Id(), result);
}

GpuResult CRecDevice::CreateSwapChain(const GpuSwapChainDesc& desc, GpuRef<IGpuSwapChain>* out) {
    out->Reset();
    bool valid = GpuValidate_SwapChain(desc);
    GpuResult result = CreationResult(GpuCall::CreateSwapChain, valid ? GPU_OK : GPU_E_INVALIDARG);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        // The chain's id is drawn before the constructor runs, so it comes before the id of the
        // back buffer made inside.
        auto* chain = new CRecSwapChain(m_recorder->NextId(), this, m_recorder, desc);
        id = chain->Id();
        *out = GpuRef<IGpuSwapChain>::Adopt(chain);
    }
    return m_recorder->Record(GpuCall::CreateSwapChain, id, result, desc.width, desc.height, desc.windowed ? 1 : 0);
}

GpuResult CRecDevice::GetAdapterDesc(GpuAdapterDesc* out) {
    GpuResult result = m_recorder->TakeInjected(GpuCall::GetAdapterDesc, out != nullptr ? GPU_OK : GPU_E_INVALIDARG);
    if (out != nullptr && Gpu_Succeeded(result)) {
        *out = GpuAdapterDesc{};
        // The structure was reset just before, and at most size minus one characters are copied,
        // so the last byte remains zero and ends the text.
        std::strncpy(out->description, m_type == GpuDriverType::Hardware ? "Recording adapter" : "Recording software",
                     sizeof out->description - 1);
    }
    return m_recorder->Record(GpuCall::GetAdapterDesc, 0, result);
}

GpuResult CRecDevice::GetOutputDesktopRect(GpuRect* out) {
    GpuRect rect;
    GpuResult result = m_recorder->OutputRect(&rect) ? GPU_OK : GPU_ERROR_NOT_FOUND;
    result = m_recorder->TakeInjected(GpuCall::GetOutputDesktopRect, result);
    // A null pointer is tolerated here and the call can still succeed, whereas GetAdapterDesc
    // treats null as a bad argument.
    if (out != nullptr && Gpu_Succeeded(result)) *out = rect;
    return m_recorder->Record(GpuCall::GetOutputDesktopRect, 0, result);
}

// ---------------------------------------------------------------- swap chain

CRecSwapChain::CRecSwapChain(uint32_t id, CRecDevice* device, CGpuRecorder* recorder, const GpuSwapChainDesc& desc)
    : CRecObject(id), m_deviceRef(device), m_device(device), m_recorder(recorder), m_desc(desc),
      m_fullscreen(!desc.windowed) {
    // MakeBackBuffer reads m_desc and m_recorder, so it can run only after both are set. The chain
    // also holds a reference to its device, which keeps the raw m_device pointer valid.
    MakeBackBuffer();
}

// Builds a new texture from the current m_desc and puts it in place of the old one, dropping the
// chain's reference to that. The new buffer has its own id and starts out as zeros.
void CRecSwapChain::MakeBackBuffer() {
    GpuTexture2DDesc td;
    td.width = m_desc.width;
    td.height = m_desc.height;
    td.format = m_desc.format;
    td.bindFlags = GPU_BIND_RENDER_TARGET | GPU_BIND_SHADER_RESOURCE;
    m_backBuffer = GpuRef<CRecTexture>::Adopt(new CRecTexture(m_recorder->NextId(), td));
}

GpuResult CRecSwapChain::GetBuffer(uint32_t index, GpuRef<IGpuTexture2D>* out) {
    out->Reset();
    GpuResult result = index == 0 ? GPU_OK : GPU_E_INVALIDARG;
    result = m_recorder->TakeInjected(GpuCall::GetBuffer, result);
    // The caller gets a further reference to the same texture. It must be released before
    // ResizeBuffers, which refuses while the count is above the chain's own one.
    if (Gpu_Succeeded(result)) *out = GpuRef<IGpuTexture2D>(m_backBuffer.Get());
    return m_recorder->Record(GpuCall::GetBuffer, Id(), result, index);
}

GpuResult CRecSwapChain::ResizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, GpuFormat format,
                                       uint32_t flags) {
    (void)bufferCount;
    (void)flags;
    GpuResult result = GPU_OK;
    // Direct3D refuses while anyone still holds the old back buffer.
    if (m_backBuffer && m_backBuffer->RefCount() > 1) result = GPU_ERROR_INVALID_CALL;
    // Precedence rises from here on: a bad size or format replaces the held-buffer error, an
    // injected result replaces both, and a removed device overrides them all.
    if (!GpuValidate_ResizeBuffers(width, height, format)) result = GPU_E_INVALIDARG;
    result = m_recorder->TakeInjected(GpuCall::ResizeBuffers, result);
    if (m_device->Removed()) result = GPU_ERROR_DEVICE_REMOVED;
    if (Gpu_Succeeded(result)) {
        // Zero and Unknown mean "keep the present value": a 1280 by 720 chain resized with width 0
        // and height 600 becomes 1280 by 600.
        if (width > 0) m_desc.width = width;
        if (height > 0) m_desc.height = height;
        if (format != GpuFormat::Unknown) m_desc.format = format;
        // A new buffer is made even if nothing changed, so the old contents are not carried over.
        MakeBackBuffer();
    }
    // Logs the size as requested, so a kept dimension appears as 0.
    return m_recorder->Record(GpuCall::ResizeBuffers, Id(), result, width, height);
}

GpuResult CRecSwapChain::SetFullscreenState(bool fullscreen) {
    GpuResult result = m_recorder->TakeInjected(GpuCall::SetFullscreenState, GPU_OK);
    // The occluded status is excluded by name: with it the call does not fail, yet the mode stays
    // as it was.
    if (Gpu_Succeeded(result) && result != GPU_STATUS_OCCLUDED) m_fullscreen = fullscreen;
    return m_recorder->Record(GpuCall::SetFullscreenState, Id(), result, fullscreen ? 1 : 0);
}

GpuResult CRecSwapChain::GetFullscreenState(bool* fullscreen) {
    // Reports the mode from the description or the last switch that took effect. The call takes no
    // injection.
    if (fullscreen != nullptr) *fullscreen = m_fullscreen;
    return m_recorder->Record(GpuCall::GetFullscreenState, Id(), fullscreen != nullptr ? GPU_OK : GPU_E_INVALIDARG);
}

// Only checks and logs; the back buffer is neither shown nor changed, so its contents can still be
// read afterwards. Removal of the device outranks an injected result.
GpuResult CRecSwapChain::Present(uint32_t syncInterval, uint32_t flags) {
    GpuResult result = GpuValidate_PresentInterval(syncInterval) ? GPU_OK : GPU_ERROR_INVALID_CALL;
    result = m_recorder->TakeInjected(GpuCall::Present, result);
    if (m_device->Removed()) result = GPU_ERROR_DEVICE_REMOVED;
    return m_recorder->Record(GpuCall::Present, Id(), result, syncInterval, flags);
}

GpuResult CRecSwapChain::WaitForVerticalBlank() {
    // Returns at once without waiting. The recorder supplies the usual result, and an injection
    // can replace it.
    GpuResult result = m_recorder->TakeInjected(GpuCall::WaitForVerticalBlank, m_recorder->VerticalBlankResult());
    return m_recorder->Record(GpuCall::WaitForVerticalBlank, Id(), result);
}
