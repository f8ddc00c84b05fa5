// The recording back end's log, counters, injections and system.
#include "platform/gpu/recording/recording_gpu.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gpu/recording/recording_objects.h"

namespace {
// Indexed by the value of GpuCall, so the order must be that of the enumeration.
const char* const kCallNames[] = {
    "CreateDevice", "GetImmediateContext", "CreateTexture2D", "CreateBuffer", "CreateShaderResourceView",
    "CreateRenderTargetView", "CreateDepthStencilView", "CreateBlendState", "CreateDepthStencilState",
    "CreateRasterizerState", "CreateSamplerState", "CreateVertexShader", "CreatePixelShader", "CreateInputLayout",
    "CheckMultisampleQualityLevels", "CheckFormatSupport", "GetDeviceRemovedReason", "CreateSwapChain",
    "GetAdapterDesc", "GetOutputDesktopRect",
    "IASetVertexBuffers", "IASetPrimitiveTopology", "IASetInputLayout", "VSSetShader", "PSSetShader",
    "VSSetConstantBuffers", "PSSetConstantBuffers", "PSSetShaderResources", "PSSetSamplers", "RSSetState",
    "RSSetViewports", "RSSetScissorRects", "OMSetRenderTargets", "OMSetBlendState", "OMSetDepthStencilState", "Draw",
    "ClearRenderTargetView", "ClearDepthStencilView", "UpdateSubresource", "CopySubresourceRegion", "CopyResource",
    "ResolveSubresource", "Map", "Unmap", "ClearState", "Flush",
    "GetBuffer", "ResizeBuffers", "SetFullscreenState", "GetFullscreenState", "Present", "WaitForVerticalBlank",
};
// Catches a name missing or left over, but not two names in the wrong order.
static_assert(sizeof(kCallNames) / sizeof(kCallNames[0]) == static_cast<size_t>(GpuCall::Count),
              "one name per call");

// Converts to a 16-bit float, rounding to nearest with ties away from zero. For 1.0 the exponent
// is 127 - 127 + 15 = 15 and the mantissa is 0, which gives 0x3C00.
uint16_t FloatToHalf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    uint32_t sign = (bits >> 16) & 0x8000u;
    int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity keeps its sign and becomes 0x7C00. A NaN gets one mantissa bit set so that it does
    // not turn into infinity: 0x7E00 when positive.
    if (((bits >> 23) & 0xFF) == 0xFF) return static_cast<uint16_t>(sign | 0x7C00u | (mantissa ? 0x200u : 0));
    // Magnitudes from 65536 up are beyond the half range and become infinity.
    if (exponent >= 31) return static_cast<uint16_t>(sign | 0x7C00u);
    if (exponent <= 0) {
        // Below 2^-25 even rounding cannot reach the smallest half, so only the sign is left.
        if (exponent < -10) return static_cast<uint16_t>(sign);
        // Subnormal halves have no implied leading one, so it is made explicit before shifting.
        // For 2^-24 the exponent is -9 and the shift 23, which gives 0x0001.
        mantissa |= 0x800000u;
        uint32_t shift = static_cast<uint32_t>(14 - exponent);
        uint32_t half = mantissa >> shift;
        if ((mantissa >> (shift - 1)) & 1u) ++half;
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = sign | (static_cast<uint32_t>(exponent) << 10) | (mantissa >> 13);
    // Rounds on the highest dropped bit. A carry out of the mantissa runs into the exponent, which
    // is the right next value: 65520 goes from 0x7BFF to 0x7C00, infinity.
    if (mantissa & 0x1000u) ++half;
    return static_cast<uint16_t>(half);
}

uint8_t Unorm8(float v) {
    // Written as a negation so that NaN gives 0 as well; the conversion below never sees it.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Rounds to nearest: 0.5 gives 127.5 and so 128.
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
uint32_t Unorm4(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 15;
    return static_cast<uint32_t>(std::lround(v * 15.0f));
}
}  // namespace

const char* GpuCall_Name(GpuCall call) {
    size_t index = static_cast<size_t>(call);
    return index < static_cast<size_t>(GpuCall::Count) ? kCallNames[index] : "?";
}

// Makes one line of text from a log entry, such as "CreateTexture2D #7 256x128 fmt 28". The object
// id is left out when 0, and the result appears only when it is not GPU_OK.
std::string GpuCallRecord_Format(const GpuCallRecord& r) {
    char line[192];
    // n is the length so far and the place where the next part is added, so it must stay below the
    // buffer size. The longest line possible now is about 100 characters; longer formats need a
    // larger buffer.
    int n = std::snprintf(line, sizeof line, "%s", GpuCall_Name(r.call));
    if (r.object != 0) n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " #%u", r.object);
    switch (r.call) {
        case GpuCall::Draw:
            n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %u %u", r.args[0], r.args[1]);
            break;
        case GpuCall::CreateTexture2D:
            n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %ux%u fmt %u", r.args[0], r.args[1],
                               r.args[2]);
            break;
        default:
            for (uint32_t a : r.args) {
                // Zero arguments are dropped, so a number's place in the line does not tell which
                // argument it was: 0, 5, 0, 0 prints just " 5".
                if (a == 0) continue;
                n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %u", a);
            }
            break;
    }
    if (r.result != GPU_OK)
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " -> 0x%x", static_cast<uint32_t>(r.result));
    return line;
}

// ---------------------------------------------------------------- recorder

CGpuRecorder::CGpuRecorder() {
    // Both logs are rings allocated up front. Once full, they overwrite their oldest entries.
    m_calls.resize(1024);
    m_draws.resize(256);
}

void CGpuRecorder::ResetCounts() {
    // The counts are apart from the log: ClearLog leaves them alone, and they go on past the
    // ring's size.
    for (uint64_t& c : m_counts) c = 0;
}

std::vector<GpuCallRecord> CGpuRecorder::Calls() const {
    std::vector<GpuCallRecord> out;
    out.reserve(m_callFill);
    size_t size = m_calls.size();
    // Copies from the oldest entry to the newest. Adding size keeps the unsigned subtraction from
    // going below zero. With size 4, head 1 and a full ring the order is 1, 2, 3, 0. An empty ring
    // never reaches the modulo, as its fill is 0.
    for (size_t i = 0; i < m_callFill; ++i) out.push_back(m_calls[(m_callHead + size - m_callFill + i) % size]);
    return out;
}

std::vector<std::string> CGpuRecorder::CallLines() const {
    std::vector<std::string> out;
    for (const GpuCallRecord& r : Calls()) out.push_back(GpuCallRecord_Format(r));
    return out;
}

// Changing the size discards the log. A size of 0 turns logging off, while Record still counts
// calls.
void CGpuRecorder::SetCallRingSize(size_t size) {
    m_calls.assign(size, GpuCallRecord{});
    m_callHead = m_callFill = 0;
}

std::vector<GpuDrawRecord> CGpuRecorder::Draws() const {
    std::vector<GpuDrawRecord> out;
    out.reserve(m_drawFill);
    size_t size = m_draws.size();
    for (size_t i = 0; i < m_drawFill; ++i) out.push_back(m_draws[(m_drawHead + size - m_drawFill + i) % size]);
    return out;
}

const GpuDrawRecord* CGpuRecorder::LastDraw() const {
    if (m_drawFill == 0) return nullptr;
    size_t size = m_draws.size();
    // The head is the next slot to write, so the newest entry lies just before it, in the last
    // slot when the head is 0. The pointer refers into the ring: later draws can overwrite the
    // entry, and SetDrawRingSize invalidates it.
    return &m_draws[(m_drawHead + size - 1) % size];
}

void CGpuRecorder::SetDrawRingSize(size_t size) {
    m_draws.assign(size, GpuDrawRecord{});
    m_drawHead = m_drawFill = 0;
}

void CGpuRecorder::ClearLog() {
    // Only the positions are reset; the slots keep their old contents until they are overwritten.
    // Counts and injections stay as they are.
    m_callHead = m_callFill = 0;
    m_drawHead = m_drawFill = 0;
}

// Queues a result for coming calls: skip calls pass first, then count calls get the result. With
// count 2 and skip 1, the first call is normal, the second and third are replaced, and the fourth
// is normal again.
void CGpuRecorder::InjectResult(GpuCall call, GpuResult result, uint32_t count, uint32_t skip) {
    // A count of 0 must not enter the list, because TakeInjected decrements before it tests and
    // the count would wrap round.
    if (call >= GpuCall::Count || count == 0) return;
    m_injections.push_back({call, result, count, skip});
    size_t index = static_cast<size_t>(call);
    // One bit per kind of call, 32 to a word: index 37 is bit 5 of word 1. It tells TakeInjected
    // that the list holds something for that call.
    m_injectMask[index / 32] |= 1u << (index % 32);
}

void CGpuRecorder::ClearInjections() {
    m_injections.clear();
    for (uint32_t& m : m_injectMask) m = 0;
}

void CGpuRecorder::RemoveDevice(GpuResult reason) {
    // A reason that is not a failure is replaced, so that a removed device never reports success
    // as its reason.
    m_removedReason = Gpu_Failed(reason) ? reason : GPU_ERROR_DEVICE_REMOVED;
    m_removedGeneration = m_generation;
}

void CGpuRecorder::SetDriverAvailable(GpuDriverType type, bool available) {
    (type == GpuDriverType::Hardware ? m_hardware : m_software) = available;
}

bool CGpuRecorder::DriverAvailable(GpuDriverType type) const {
    // Anything other than Hardware is answered by the software setting, matching
    // SetDriverAvailable.
    return type == GpuDriverType::Hardware ? m_hardware : m_software;
}

void CGpuRecorder::SetMultisampleCounts(GpuFormat format, uint32_t countMask) {
    // Replaces an existing entry, so each format appears once and the lookup can stop at its first
    // match.
    for (auto& entry : m_msaa) {
        if (entry.first == format) {
            entry.second = countMask;
            return;
        }
    }
    m_msaa.emplace_back(format, countMask);
}

uint32_t CGpuRecorder::MultisampleCounts(GpuFormat format) const {
    // Bit 1 is added to whatever was set, so one sample is always supported: a mask of 0x10 reads
    // back as 0x12.
    for (const auto& entry : m_msaa)
        if (entry.first == format) return entry.second | 0x2u;
    return 0x2u;  // one sample
}

void CGpuRecorder::SetOutputRect(const GpuRect* rect) {
    // Null means that no output is attached; OutputRect then returns false and leaves the caller's
    // rectangle untouched.
    m_hasOutput = rect != nullptr;
    if (rect != nullptr) m_outputRect = *rect;
}

bool CGpuRecorder::OutputRect(GpuRect* out) const {
    if (!m_hasOutput) return false;
    *out = m_outputRect;
    return true;
}

// Returns the injected result due for this call, or otherwise if there is none. Each use advances
// the queue by one step, so it must run exactly once per recorded call.
GpuResult CGpuRecorder::TakeInjected(GpuCall call, GpuResult otherwise) {
    size_t index = static_cast<size_t>(call);
    // Calls with nothing queued leave here without walking the list.
    if ((m_injectMask[index / 32] & (1u << (index % 32))) == 0) return otherwise;
    bool anyLeft = false;
    GpuResult result = otherwise;
    bool taken = false;
    // Only the first matching entry acts. The walk still goes on to learn whether more remain for
    // this call, which decides if the mask bit may be cleared.
    for (size_t i = 0; i < m_injections.size(); ++i) {
        Injection& inj = m_injections[i];
        if (inj.call != call) continue;
        if (!taken) {
            if (inj.skip > 0) {
                --inj.skip;
                taken = true;  // this call passes; later injections wait too
                anyLeft = true;
                continue;
            }
            result = inj.result;
            taken = true;
            if (--inj.count == 0) {
                m_injections.erase(m_injections.begin() + static_cast<std::ptrdiff_t>(i));
                // The next entry has moved into this slot, so the index steps back. At 0 it wraps
                // round and the loop's increment brings it back to 0.
                --i;
                continue;
            }
        }
        anyLeft = true;
    }
    if (!anyLeft) m_injectMask[index / 32] &= ~(1u << (index % 32));
    return result;
}

// Last step of each call: counts it, logs it and returns the result unchanged, so that callers can
// end with it. The call must be below Count, as it indexes the counters directly.
GpuResult CGpuRecorder::Record(GpuCall call, uint32_t object, GpuResult result, uint32_t a0, uint32_t a1,
                               uint32_t a2, uint32_t a3) {
    ++m_counts[static_cast<size_t>(call)];
    if (!m_calls.empty()) {
        // Once the ring is full, the head points at the oldest entry, which is overwritten in
        // place.
        GpuCallRecord& r = m_calls[m_callHead];
        r.call = call;
        r.result = result;
        r.object = object;
        r.args[0] = a0;
        r.args[1] = a1;
        r.args[2] = a2;
        r.args[3] = a3;
        if (++m_callHead == m_calls.size()) m_callHead = 0;
        if (m_callFill < m_calls.size()) ++m_callFill;
    }
    return result;
}

void CGpuRecorder::RecordDraw(GpuDrawRecord&& draw) {
    // With a ring size of 0 the draw is dropped. Draws are not counted here; the counters belong
    // to Record.
    if (m_draws.empty()) return;
    m_draws[m_drawHead] = std::move(draw);
    if (++m_drawHead == m_draws.size()) m_drawHead = 0;
    if (m_drawFill < m_draws.size()) ++m_drawFill;
}

// ---------------------------------------------------------------- system

GpuResult CRecordingGpuSystem::CreateDevice(GpuDriverType driverType, uint32_t flags, const GpuFeatureLevel* levels,
                                            uint32_t levelCount, GpuRef<IGpuDevice>* device, GpuFeatureLevel* level,
                                            GpuRef<IGpuContext>* context) {
    (void)flags;
    // Cleared before any check, so a failed call leaves no earlier object in the caller's hands.
    if (device != nullptr) device->Reset();
    if (context != nullptr) context->Reset();
    static const GpuFeatureLevel kDefault[] = {GpuFeatureLevel::Level_11_0, GpuFeatureLevel::Level_10_1,
                                               GpuFeatureLevel::Level_10_0, GpuFeatureLevel::Level_9_3,
                                               GpuFeatureLevel::Level_9_2, GpuFeatureLevel::Level_9_1};
    // The default list runs from high to low and leaves out 11_1, so it also works where that
    // level is unknown.
    if (levels == nullptr || levelCount == 0) {
        levels = kDefault;
        levelCount = 6;
    }
    GpuResult result = GPU_OK;
    GpuFeatureLevel chosen = GpuFeatureLevel::Level_9_1;
    bool found = false;
    // The first listed level not above the recorder's maximum wins, so the caller's order decides:
    // with a maximum of 10_1 the default list yields 10_1. The loop runs on after a match because
    // an unknown 11_1 anywhere in the list fails the whole request.
    for (uint32_t i = 0; i < levelCount; ++i) {
        if (levels[i] == GpuFeatureLevel::Level_11_1 && !m_recorder->KnowsLevel11_1()) {
            result = GPU_E_INVALIDARG;
            break;
        }
        if (!found && static_cast<uint32_t>(levels[i]) <= static_cast<uint32_t>(m_recorder->MaxLevel())) {
            chosen = levels[i];
            found = true;
        }
    }
    // A missing driver is reported ahead of a list without a usable level, and an injected result
    // replaces either.
    if (result == GPU_OK && !m_recorder->DriverAvailable(driverType)) result = GPU_E_FAIL;
    if (result == GPU_OK && !found) result = GPU_E_INVALIDARG;
    result = m_recorder->TakeInjected(GpuCall::CreateDevice, result);
    if (Gpu_Succeeded(result)) {
        // Must come before the device is made, since its constructor notes the recorder's current
        // generation.
        m_recorder->NoteDeviceCreated();
        auto* rec = new CRecDevice(m_recorder->NextId(), m_recorder, driverType, chosen);
        if (level != nullptr) *level = chosen;
        if (context != nullptr) rec->GetImmediateContext(context);
        if (device != nullptr)
            *device = GpuRef<IGpuDevice>::Adopt(rec);
        else
            rec->Release();
        return m_recorder->Record(GpuCall::CreateDevice, rec->Id(), result, static_cast<uint32_t>(driverType),
                                 static_cast<uint32_t>(chosen));
    }
    return m_recorder->Record(GpuCall::CreateDevice, 0, result, static_cast<uint32_t>(driverType));
}

// Installs this scope's recording system and remembers the one it replaces.
GpuRecordingScope::GpuRecordingScope() : m_previous(GpuSystem_Set(&m_system)) {}
// Puts the earlier system back. Nested scopes must end in reverse order, or a system that is
// already gone could be put back.
GpuRecordingScope::~GpuRecordingScope() { GpuSystem_Set(m_previous); }

// ---------------------------------------------------------------- queries

const void* RecordingGpu_Tag() {
    // Only the address matters, as a key no other object shares; the value is never read.
    static const char tag = 0;
    return &tag;
}

// Gives the id used in the log, or 0 for null and for objects that do not answer to this back
// end's tag.
uint32_t RecordingGpu_ObjectId(const IGpuObject* object) {
    if (object == nullptr) return 0;
    auto* identity =
        static_cast<CRecIdentity*>(const_cast<IGpuObject*>(object)->QueryBackend(RecordingGpu_Tag()));
    return identity != nullptr ? identity->Id() : 0;
}

// Returns the live bytes, not a copy. For textures this is mip level 0 only, with a pending fill
// written first; null there means that the level was never written.
const std::vector<uint8_t>* RecordingGpu_Memory(const IGpuResource* resource) {
    auto* object = const_cast<IGpuResource*>(resource);
    if (CRecBuffer* buffer = RecCast<CRecBuffer>(object)) return &buffer->Bytes();
    if (CRecTexture* texture = RecCast<CRecTexture>(object)) return texture->LevelIfAny(0);
    return nullptr;
}

// Writes one texel in the format's memory layout. The caller's buffer must hold that format's
// texel, up to 16 bytes. An unlisted format returns false and writes nothing.
bool RecordingGpu_PackColour(GpuFormat format, const float rgba[4], uint8_t* out) {
    switch (format) {
        case GpuFormat::R8G8B8A8_Unorm:
            for (int i = 0; i < 4; ++i) out[i] = Unorm8(rgba[i]);
            return true;
        case GpuFormat::B8G8R8A8_Unorm:
            // Blue comes first in memory, so red and blue change places.
            out[0] = Unorm8(rgba[2]);
            out[1] = Unorm8(rgba[1]);
            out[2] = Unorm8(rgba[0]);
            out[3] = Unorm8(rgba[3]);
            return true;
        case GpuFormat::R8G8B8A8_Uint:
            // Integer channels take the number as it is, without scaling by 255: 12.9 becomes 12
            // and 300 becomes 255. Negative values and NaN become 0.
            for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(rgba[i] > 0 ? std::fmin(rgba[i], 255.0f) : 0);
            return true;
        case GpuFormat::R8_Unorm: out[0] = Unorm8(rgba[0]); return true;
        case GpuFormat::R8G8_Unorm:
            out[0] = Unorm8(rgba[0]);
            out[1] = Unorm8(rgba[1]);
            return true;
        case GpuFormat::B4G4R4A4_Unorm: {
            // Blue takes the lowest four bits, then green, red and alpha. Opaque red gives 0xFF00,
            // stored low byte first as 00 FF.
            uint32_t v = Unorm4(rgba[2]) | Unorm4(rgba[1]) << 4 | Unorm4(rgba[0]) << 8 | Unorm4(rgba[3]) << 12;
            out[0] = static_cast<uint8_t>(v);
            out[1] = static_cast<uint8_t>(v >> 8);
            return true;
        }
        // The 32-bit float formats copy the values bit for bit, without clamping.
        case GpuFormat::R32_Float: std::memcpy(out, rgba, 4); return true;
        case GpuFormat::R32G32_Float: std::memcpy(out, rgba, 8); return true;
        case GpuFormat::R32G32B32_Float: std::memcpy(out, rgba, 12); return true;
        case GpuFormat::R32G32B32A32_Float: std::memcpy(out, rgba, 16); return true;
        case GpuFormat::R16_Float: {
            uint16_t h = FloatToHalf(rgba[0]);
            std::memcpy(out, &h, 2);
            return true;
        }
        case GpuFormat::R16G16B16A16_Float:
            // Two bytes per channel, so channel i starts at byte 2 * i and the texel takes 8
            // bytes.
            for (int i = 0; i < 4; ++i) {
                uint16_t h = FloatToHalf(rgba[i]);
                std::memcpy(out + 2 * i, &h, 2);
            }
            return true;
        default: return false;
    }
}
