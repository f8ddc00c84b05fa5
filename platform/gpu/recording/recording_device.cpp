// The recording back end's device, textures and swap chain: descriptions are
// checked as Direct3D 11 checks them, memory is kept, nothing is drawn.
#include <cstring>

#include "platform/gpu/gpu_glsl_names.h"
#include "platform/gpu/gpu_glsl_scan.h"
#include "platform/gpu/recording/recording_objects.h"

namespace {
constexpr uint32_t kMaxTextureSize = 16384;

uint32_t FullChain(uint32_t width, uint32_t height) {
    uint32_t levels = 1;
    uint32_t size = width > height ? width : height;
    while (size > 1) {
        size >>= 1;
        ++levels;
    }
    return levels;
}

bool IsDepthFormat(GpuFormat format) { return format == GpuFormat::D24_Unorm_S8_Uint; }

bool ValidBlend(GpuBlend b) {
    uint32_t v = static_cast<uint32_t>(b);
    return (v >= 1 && v <= 11) || v == 14 || v == 15;
}
bool ValidBlendOp(GpuBlendOp op) { return static_cast<uint32_t>(op) >= 1 && static_cast<uint32_t>(op) <= 5; }
bool ValidComparison(GpuComparison c) { return static_cast<uint32_t>(c) >= 1 && static_cast<uint32_t>(c) <= 8; }
bool ValidStencilOp(GpuStencilOp op) { return static_cast<uint32_t>(op) >= 1 && static_cast<uint32_t>(op) <= 8; }
bool ValidAddress(GpuTextureAddress a) { return static_cast<uint32_t>(a) >= 1 && static_cast<uint32_t>(a) <= 5; }
bool ValidFaceOp(const GpuDepthStencilOpDesc& d) {
    return ValidStencilOp(d.stencilFailOp) && ValidStencilOp(d.stencilDepthFailOp) &&
           ValidStencilOp(d.stencilPassOp) && ValidComparison(d.stencilFunc);
}
bool ValidVertexFormat(GpuFormat f) {
    switch (f) {
        case GpuFormat::R32_Float:
        case GpuFormat::R32G32_Float:
        case GpuFormat::R32G32B32_Float:
        case GpuFormat::R32G32B32A32_Float:
        case GpuFormat::R8G8B8A8_Unorm:
        case GpuFormat::R8G8B8A8_Uint:
        case GpuFormat::B8G8R8A8_Unorm: return true;
        default: return false;
    }
}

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
    m_levels.resize(desc.mipLevels);
}

uint32_t CRecTexture::MipWidth(uint32_t level) const {
    uint32_t w = m_desc.width >> level;
    return w > 0 ? w : 1;
}

uint32_t CRecTexture::MipHeight(uint32_t level) const {
    uint32_t h = m_desc.height >> level;
    return h > 0 ? h : 1;
}

std::vector<uint8_t>& CRecTexture::Level(uint32_t level) {
    std::vector<uint8_t>& bytes = m_levels[level];
    if (bytes.empty())
        bytes.assign(static_cast<size_t>(RowPitch(level)) * GpuFormat_RowCount(m_desc.format, MipHeight(level)), 0);
    return bytes;
}

const std::vector<uint8_t>* CRecTexture::LevelIfAny(uint32_t level) const {
    if (level >= m_levels.size() || m_levels[level].empty()) return nullptr;
    return &m_levels[level];
}

// ---------------------------------------------------------------- device

CRecDevice::CRecDevice(uint32_t id, std::shared_ptr<CGpuRecorder> recorder, GpuDriverType type,
                       GpuFeatureLevel level)
    : CRecObject(id), m_recorderOwner(std::move(recorder)), m_recorder(m_recorderOwner.get()), m_type(type),
      m_level(level), m_generation(m_recorder->Generation()) {
    m_context = new CRecContext(m_recorder->NextId(), this, m_recorderOwner);
}

CRecDevice::~CRecDevice() {
    m_context->DeviceGone();
    m_context->Release();
}

bool CRecDevice::Removed() const { return m_recorder->IsRemoved(m_generation); }

GpuResult CRecDevice::CreationResult(GpuCall call, GpuResult otherwise) {
    GpuResult result = m_recorder->TakeInjected(call, otherwise);
    if (Removed()) result = GPU_ERROR_DEVICE_REMOVED;
    return result;
}

void CRecDevice::GetImmediateContext(GpuRef<IGpuContext>* out) {
    *out = GpuRef<IGpuContext>(m_context);
}

GpuResult CRecDevice::CreateTexture2D(const GpuTexture2DDesc& in, const GpuSubresourceData* initial,
                                      GpuRef<IGpuTexture2D>* out) {
    out->Reset();
    GpuTexture2DDesc desc = in;
    GpuResult result = GPU_OK;
    uint32_t bpp = GpuFormat_BytesPerPixel(desc.format);
    bool block = GpuFormat_IsBlockCompressed(desc.format);
    if (desc.width == 0 || desc.height == 0 || desc.width > kMaxTextureSize || desc.height > kMaxTextureSize ||
        desc.arraySize != 1 || bpp == 0 || desc.format == GpuFormat::R32G32B32_Float)
        result = GPU_E_INVALIDARG;
    if (result == GPU_OK) {
        uint32_t full = FullChain(desc.width, desc.height);
        if (desc.mipLevels == 0) desc.mipLevels = full;
        if (desc.mipLevels > full) result = GPU_E_INVALIDARG;
    }
    if (result == GPU_OK && desc.sampleCount != 1) {
        bool supported = desc.sampleCount > 1 && desc.sampleCount < 32 &&
                         (m_recorder->MultisampleCounts(desc.format) & (1u << desc.sampleCount)) != 0;
        if (!supported || desc.mipLevels != 1 || desc.usage != GpuUsage::Default) result = GPU_E_INVALIDARG;
    }
    if (result == GPU_OK) {
        uint32_t bind = desc.bindFlags;
        if (IsDepthFormat(desc.format) && (bind & (GPU_BIND_SHADER_RESOURCE | GPU_BIND_RENDER_TARGET)) != 0)
            result = GPU_E_INVALIDARG;
        if ((bind & GPU_BIND_DEPTH_STENCIL) != 0 && !IsDepthFormat(desc.format)) result = GPU_E_INVALIDARG;
        if (block && (bind & (GPU_BIND_RENDER_TARGET | GPU_BIND_DEPTH_STENCIL)) != 0) result = GPU_E_INVALIDARG;
        if ((bind & (GPU_BIND_VERTEX_BUFFER | GPU_BIND_INDEX_BUFFER | GPU_BIND_CONSTANT_BUFFER)) != 0)
            result = GPU_E_INVALIDARG;
        switch (desc.usage) {
            case GpuUsage::Staging:
                if (bind != 0 || desc.cpuAccessFlags == 0) result = GPU_E_INVALIDARG;
                break;
            case GpuUsage::Dynamic:
                if (desc.cpuAccessFlags != GPU_CPU_ACCESS_WRITE || (bind & ~GPU_BIND_SHADER_RESOURCE) != 0 ||
                    desc.mipLevels != 1)
                    result = GPU_E_INVALIDARG;
                break;
            case GpuUsage::Immutable:
                if (initial == nullptr || desc.cpuAccessFlags != 0) result = GPU_E_INVALIDARG;
                break;
            case GpuUsage::Default:
                if (desc.cpuAccessFlags != 0) result = GPU_E_INVALIDARG;
                break;
        }
    }
    if (result == GPU_OK && initial != nullptr) {
        for (uint32_t level = 0; level < desc.mipLevels; ++level) {
            uint32_t w = desc.width >> level ? desc.width >> level : 1;
            if (initial[level].data == nullptr || initial[level].rowPitch < GpuFormat_RowPitch(desc.format, w))
                result = GPU_E_INVALIDARG;
        }
    }
    result = CreationResult(GpuCall::CreateTexture2D, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* texture = new CRecTexture(m_recorder->NextId(), desc);
        id = texture->Id();
        if (initial != nullptr) {
            for (uint32_t level = 0; level < desc.mipLevels; ++level) {
                std::vector<uint8_t>& bytes = texture->Level(level);
                uint32_t pitch = texture->RowPitch(level);
                uint32_t rows = GpuFormat_RowCount(desc.format, texture->MipHeight(level));
                const auto* src = static_cast<const uint8_t*>(initial[level].data);
                for (uint32_t r = 0; r < rows; ++r)
                    std::memcpy(bytes.data() + static_cast<size_t>(r) * pitch,
                                src + static_cast<size_t>(r) * initial[level].rowPitch, pitch);
            }
        }
        *out = GpuRef<IGpuTexture2D>::Adopt(texture);
    }
    return m_recorder->Record(GpuCall::CreateTexture2D, id, result, desc.width, desc.height,
                              static_cast<uint32_t>(desc.format), desc.bindFlags);
}

GpuResult CRecDevice::CreateBuffer(const GpuBufferDesc& desc, const GpuSubresourceData* initial,
                                   GpuRef<IGpuBuffer>* out) {
    out->Reset();
    GpuResult result = GPU_OK;
    if (desc.byteWidth == 0) result = GPU_E_INVALIDARG;
    if ((desc.bindFlags & GPU_BIND_CONSTANT_BUFFER) != 0 &&
        (desc.byteWidth % 16 != 0 || desc.byteWidth > 65536 || desc.bindFlags != GPU_BIND_CONSTANT_BUFFER))
        result = GPU_E_INVALIDARG;
    if ((desc.bindFlags & (GPU_BIND_RENDER_TARGET | GPU_BIND_DEPTH_STENCIL)) != 0) result = GPU_E_INVALIDARG;
    switch (desc.usage) {
        case GpuUsage::Staging:
            if (desc.bindFlags != 0 || desc.cpuAccessFlags == 0) result = GPU_E_INVALIDARG;
            break;
        case GpuUsage::Dynamic:
            if (desc.cpuAccessFlags != GPU_CPU_ACCESS_WRITE) result = GPU_E_INVALIDARG;
            break;
        case GpuUsage::Immutable:
            if (initial == nullptr || desc.cpuAccessFlags != 0) result = GPU_E_INVALIDARG;
            break;
        case GpuUsage::Default:
            if (desc.cpuAccessFlags != 0) result = GPU_E_INVALIDARG;
            break;
    }
    if (initial != nullptr && initial->data == nullptr) result = GPU_E_INVALIDARG;
    result = CreationResult(GpuCall::CreateBuffer, result);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
        auto* buffer = new CRecBuffer(m_recorder->NextId(), desc);
        id = buffer->Id();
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
    if (rec == nullptr || (rec->Desc().bindFlags & GPU_BIND_SHADER_RESOURCE) == 0) result = GPU_E_INVALIDARG;
    uint32_t mip = 0;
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
    return m_recorder->Record(GpuCall::CreateShaderResourceView, id, result, rec != nullptr ? rec->Id() : 0);
}

GpuResult CRecDevice::CreateRenderTargetView(IGpuTexture2D* texture, const GpuRenderTargetViewDesc* desc,
                                             GpuRef<IGpuRenderTargetView>* out) {
    out->Reset();
    auto* rec = Rec<CRecTexture>(texture);
    GpuResult result = GPU_OK;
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
    bool valid = true;
    for (const GpuRenderTargetBlendDesc& rt : desc.renderTarget) {
        if (!ValidBlend(rt.srcBlend) || !ValidBlend(rt.destBlend) || !ValidBlendOp(rt.blendOp) ||
            !ValidBlendOp(rt.blendOpAlpha) || rt.renderTargetWriteMask > 0xF)
            valid = false;
        // Alpha factors may not name colour channels.
        for (GpuBlend b : {rt.srcBlendAlpha, rt.destBlendAlpha}) {
            if (!ValidBlend(b) || b == GpuBlend::SrcColor || b == GpuBlend::InvSrcColor || b == GpuBlend::DestColor ||
                b == GpuBlend::InvDestColor)
                valid = false;
        }
    }
    return MakeState(this, GpuCall::CreateBlendState, valid, desc, out);
}

GpuResult CRecDevice::CreateDepthStencilState(const GpuDepthStencilDesc& desc, GpuRef<IGpuDepthStencilState>* out) {
    bool valid = ValidComparison(desc.depthFunc) && ValidFaceOp(desc.frontFace) && ValidFaceOp(desc.backFace);
    return MakeState(this, GpuCall::CreateDepthStencilState, valid, desc, out);
}

GpuResult CRecDevice::CreateRasterizerState(const GpuRasterizerDesc& desc, GpuRef<IGpuRasterizerState>* out) {
    bool valid = (desc.fillMode == GpuFillMode::Solid || desc.fillMode == GpuFillMode::Wireframe) &&
                 static_cast<uint32_t>(desc.cullMode) >= 1 && static_cast<uint32_t>(desc.cullMode) <= 3;
    return MakeState(this, GpuCall::CreateRasterizerState, valid, desc, out);
}

GpuResult CRecDevice::CreateSamplerState(const GpuSamplerDesc& desc, GpuRef<IGpuSamplerState>* out) {
    bool valid = ValidAddress(desc.addressU) && ValidAddress(desc.addressV) && ValidAddress(desc.addressW) &&
                 desc.maxAnisotropy <= 16 && ValidComparison(desc.comparisonFunc) &&
                 (desc.filter == GPU_FILTER_ANISOTROPIC || (desc.filter & ~0x15u) == 0) &&
                 !(desc.minLOD > desc.maxLOD);
    if (desc.filter == GPU_FILTER_ANISOTROPIC && desc.maxAnisotropy < 1) valid = false;
    return MakeState(this, GpuCall::CreateSamplerState, valid, desc, out);
}

GpuResult CRecDevice::CreateVertexShader(const void* code, size_t size, GpuRef<IGpuVertexShader>* out) {
    out->Reset();
    std::vector<GpuGlslInput> inputs;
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

GpuResult CRecDevice::CreateInputLayout(const GpuInputElementDesc* elements, uint32_t count, const void* vertexCode,
                                        size_t vertexCodeSize, GpuRef<IGpuInputLayout>* out) {
    out->Reset();
    GpuResult result = GPU_OK;
    std::vector<GpuGlslInput> inputs;
    if (count > 32 || (count > 0 && elements == nullptr) || vertexCode == nullptr ||
        !GpuGlsl_ScanVertexInputs(static_cast<const char*>(vertexCode), vertexCodeSize, &inputs))
        result = GPU_E_INVALIDARG;
    for (uint32_t i = 0; result == GPU_OK && i < count; ++i) {
        if (elements[i].semanticName == nullptr || !ValidVertexFormat(elements[i].format) ||
            elements[i].inputSlot >= 16)
            result = GPU_E_INVALIDARG;
    }
    for (const GpuGlslInput& input : inputs) {
        if (result != GPU_OK) break;
        const std::string& name = input.name;
        char semantic[64];
        uint32_t index = 0;
        bool matched = false;
        if (GpuGlsl_InputSemantic(name.c_str(), semantic, sizeof semantic, &index)) {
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

GpuResult CRecDevice::CheckMultisampleQualityLevels(GpuFormat format, uint32_t sampleCount, uint32_t* levels) {
    GpuResult result = GPU_OK;
    uint32_t n = 0;
    if (levels == nullptr || sampleCount == 0 || sampleCount > 32) {
        result = GPU_E_INVALIDARG;
    } else if (sampleCount < 32 && (m_recorder->MultisampleCounts(format) & (1u << sampleCount)) != 0) {
        n = 1;
    }
    result = m_recorder->TakeInjected(GpuCall::CheckMultisampleQualityLevels, result);
    if (levels != nullptr) *levels = Gpu_Succeeded(result) ? n : 0;
    return m_recorder->Record(GpuCall::CheckMultisampleQualityLevels, 0, result, static_cast<uint32_t>(format),
                              sampleCount, n);
}

GpuResult CRecDevice::CheckFormatSupport(GpuFormat format, uint32_t* support) {
    uint32_t bits = 0;
    GpuResult result = GPU_OK;
    switch (format) {
        case GpuFormat::R8G8B8A8_Unorm:
        case GpuFormat::B8G8R8A8_Unorm:
        case GpuFormat::R16_Float:
        case GpuFormat::R32_Float:
        case GpuFormat::R8_Unorm:
        case GpuFormat::R8G8_Unorm:
        case GpuFormat::R16G16B16A16_Float:
        case GpuFormat::R32G32B32A32_Float:
            bits = GPU_FORMAT_SUPPORT_TEXTURE2D | GPU_FORMAT_SUPPORT_SHADER_SAMPLE | GPU_FORMAT_SUPPORT_RENDER_TARGET |
                   GPU_FORMAT_SUPPORT_BLENDABLE;
            break;
        case GpuFormat::B4G4R4A4_Unorm:
        case GpuFormat::BC1_Unorm:
        case GpuFormat::BC2_Unorm:
        case GpuFormat::BC3_Unorm: bits = GPU_FORMAT_SUPPORT_TEXTURE2D | GPU_FORMAT_SUPPORT_SHADER_SAMPLE; break;
        case GpuFormat::D24_Unorm_S8_Uint: bits = GPU_FORMAT_SUPPORT_TEXTURE2D; break;
        default: result = GPU_E_FAIL; break;
    }
    result = m_recorder->TakeInjected(GpuCall::CheckFormatSupport, result);
    if (support != nullptr) *support = Gpu_Succeeded(result) ? bits : 0;
    return m_recorder->Record(GpuCall::CheckFormatSupport, 0, result, static_cast<uint32_t>(format));
}

GpuResult CRecDevice::GetDeviceRemovedReason() {
    GpuResult result = Removed() ? m_recorder->RemovedReason() : GPU_OK;
    return m_recorder->Record(GpuCall::GetDeviceRemovedReason, Id(), result);
}

GpuResult CRecDevice::CreateSwapChain(const GpuSwapChainDesc& desc, GpuRef<IGpuSwapChain>* out) {
    out->Reset();
    bool valid = desc.width > 0 && desc.height > 0 && desc.width <= kMaxTextureSize &&
                 desc.height <= kMaxTextureSize &&
                 (desc.format == GpuFormat::B8G8R8A8_Unorm || desc.format == GpuFormat::R8G8B8A8_Unorm);
    GpuResult result = CreationResult(GpuCall::CreateSwapChain, valid ? GPU_OK : GPU_E_INVALIDARG);
    uint32_t id = 0;
    if (Gpu_Succeeded(result)) {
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
        std::strncpy(out->description, m_type == GpuDriverType::Hardware ? "Recording adapter" : "Recording software",
                     sizeof out->description - 1);
    }
    return m_recorder->Record(GpuCall::GetAdapterDesc, 0, result);
}

GpuResult CRecDevice::GetOutputDesktopRect(GpuRect* out) {
    GpuRect rect;
    GpuResult result = m_recorder->OutputRect(&rect) ? GPU_OK : GPU_ERROR_NOT_FOUND;
    result = m_recorder->TakeInjected(GpuCall::GetOutputDesktopRect, result);
    if (out != nullptr && Gpu_Succeeded(result)) *out = rect;
    return m_recorder->Record(GpuCall::GetOutputDesktopRect, 0, result);
}

// ---------------------------------------------------------------- swap chain

CRecSwapChain::CRecSwapChain(uint32_t id, CRecDevice* device, CGpuRecorder* recorder, const GpuSwapChainDesc& desc)
    : CRecObject(id), m_deviceRef(device), m_device(device), m_recorder(recorder), m_desc(desc),
      m_fullscreen(!desc.windowed) {
    MakeBackBuffer();
}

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
    if (width > kMaxTextureSize || height > kMaxTextureSize) result = GPU_E_INVALIDARG;
    if (format != GpuFormat::Unknown && format != GpuFormat::B8G8R8A8_Unorm && format != GpuFormat::R8G8B8A8_Unorm)
        result = GPU_E_INVALIDARG;
    result = m_recorder->TakeInjected(GpuCall::ResizeBuffers, result);
    if (m_device->Removed()) result = GPU_ERROR_DEVICE_REMOVED;
    if (Gpu_Succeeded(result)) {
        if (width > 0) m_desc.width = width;
        if (height > 0) m_desc.height = height;
        if (format != GpuFormat::Unknown) m_desc.format = format;
        MakeBackBuffer();
    }
    return m_recorder->Record(GpuCall::ResizeBuffers, Id(), result, width, height);
}

GpuResult CRecSwapChain::SetFullscreenState(bool fullscreen) {
    GpuResult result = m_recorder->TakeInjected(GpuCall::SetFullscreenState, GPU_OK);
    if (Gpu_Succeeded(result) && result != GPU_STATUS_OCCLUDED) m_fullscreen = fullscreen;
    return m_recorder->Record(GpuCall::SetFullscreenState, Id(), result, fullscreen ? 1 : 0);
}

GpuResult CRecSwapChain::GetFullscreenState(bool* fullscreen) {
    if (fullscreen != nullptr) *fullscreen = m_fullscreen;
    return m_recorder->Record(GpuCall::GetFullscreenState, Id(), fullscreen != nullptr ? GPU_OK : GPU_E_INVALIDARG);
}

GpuResult CRecSwapChain::Present(uint32_t syncInterval, uint32_t flags) {
    GpuResult result = syncInterval <= 4 ? GPU_OK : GPU_ERROR_INVALID_CALL;
    result = m_recorder->TakeInjected(GpuCall::Present, result);
    if (m_device->Removed()) result = GPU_ERROR_DEVICE_REMOVED;
    return m_recorder->Record(GpuCall::Present, Id(), result, syncInterval, flags);
}

GpuResult CRecSwapChain::WaitForVerticalBlank() {
    GpuResult result = m_recorder->TakeInjected(GpuCall::WaitForVerticalBlank, m_recorder->VerticalBlankResult());
    return m_recorder->Record(GpuCall::WaitForVerticalBlank, Id(), result);
}
