// The device-side state cache: state values handed over by the render state
// manager, the state objects and constant buffers built from them before a
// draw, and the fixed-function lights.
#include "engine/graphics/state_cache.h"

#include <cfloat>
#include <cstring>
#include <iterator>

#include "engine/datafile/general_settings.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"

namespace {

using DeviceObjects = GraphicsState::StateCache::Objects;

GraphicsState::StateCache& Cache() { return Graphics_State().stateCache; }
DeviceObjects& Objects() { return Cache().objects; }

// Decides whether switching the depth test also switches depth writes, see state 1 below.
bool Version2() { return GeneralInfo_State().version2; }

// Reinterprets the bits rather than converting the number: 0x3F800000 becomes 1.0f. Float states
// travel through the same uint32_t parameter as the others.
void SetFloat(float* field, uint32_t bits) { std::memcpy(field, &bits, sizeof(float)); }

}  // namespace

const GpuStateCache& GpuStateCache_Get() { return Cache().current; }
uint32_t GpuStateCache_DirtyFlags() { return Cache().dirty; }
// Flags only accumulate here. FlushDirtyState and GpuStateCache_RebuildSamplers are what clear
// them.
void GpuStateCache_RaiseDirty(uint32_t bits) { Cache().dirty |= bits; }
bool GpuStateCache_LightingCopy() { return Cache().lightingCopy != 0; }

// Stores one state value and raises the flag of the object or constant buffer built from it;
// nothing reaches the device until FlushDirtyState. Switches are normalised to 0 or 1, other
// values are kept raw and mapped when the object is built. An id without a case changes nothing.
void GpuStateCache_SetRenderState(int id, uint32_t v) {
    const uint8_t on = v != 0 ? 1 : 0;
    switch (id) {
        case 1:
            Cache().current.depthEnable = on;
            // Depth writes follow the depth test in this mode, so a separate write setting (state
            // 4) must come after this one to last.
            if (!Version2()) Cache().current.depthWrite = on;
            Cache().dirty |= SC_DIRTY_DEPTHSTENCIL;
            break;
        case 2: Cache().current.fillMode = v; Cache().dirty |= SC_DIRTY_RASTERIZER; break;
        case 4: Cache().current.depthWrite = on; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 5: Cache().current.alphaTestEnable = on; Cache().dirty |= SC_DIRTY_PIXEL_MATERIAL; break;
        case 6: Cache().current.srcBlend = v; Cache().dirty |= SC_DIRTY_BLEND; break;
        case 7: Cache().current.destBlend = v; Cache().dirty |= SC_DIRTY_BLEND; break;
        case 8: Cache().current.cullMode = v; Cache().dirty |= SC_DIRTY_RASTERIZER; break;
        case 9: Cache().current.depthFunc = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 10: Cache().current.alphaRef = v; Cache().dirty |= SC_DIRTY_PIXEL_MATERIAL; break;
        case 12: Cache().current.blendEnable = on; Cache().dirty |= SC_DIRTY_BLEND; break;
        case 13:
            Cache().current.fogEnable = on;
            // Both material buffers carry the fog switch, so both have to be refreshed.
            Cache().dirty |= SC_DIRTY_PIXEL_MATERIAL | SC_DIRTY_VERTEX_MATERIAL;
            break;
        case 15: Cache().current.fogColour = v; Cache().dirty |= SC_DIRTY_PIXEL_MATERIAL; break;
        case 17: SetFloat(&Cache().current.fogStart, v); Cache().dirty |= SC_DIRTY_VERTEX_MATERIAL; break;
        case 18: SetFloat(&Cache().current.fogEnd, v); Cache().dirty |= SC_DIRTY_VERTEX_MATERIAL; break;
        case 21:
            Cache().current.lightingEnable = on;
            // The copy lives outside `current`, so each place that changes lightingEnable has to
            // update it as well.
            Cache().lightingCopy = on;
            Cache().dirty |= SC_DIRTY_VERTEX_MATERIAL;
            break;
        case 24: Cache().current.colourWriteMask = v; Cache().dirty |= SC_DIRTY_BLEND; break;
        case 25: Cache().current.stencilEnable = on; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 26: Cache().current.stencilFail = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 27: Cache().current.stencilDepthFail = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 28: Cache().current.stencilPass = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 29: Cache().current.stencilFunc = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        // The reference value is not part of the depth-stencil object but is passed when the
        // object is bound, so the flag is needed to have it sent again.
        case 30: Cache().current.stencilRef = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 31: Cache().current.stencilReadMask = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 32: Cache().current.stencilWriteMask = v; Cache().dirty |= SC_DIRTY_DEPTHSTENCIL; break;
        case 34: Cache().current.srcBlendAlpha = v; Cache().dirty |= SC_DIRTY_BLEND; break;
        case 35: Cache().current.destBlendAlpha = v; Cache().dirty |= SC_DIRTY_BLEND; break;
        default: break;
    }
}

// Kinds 5 to 7 carry float bits, the others plain integers. Stages outside 0 to 7 and unknown
// kinds are ignored.
void GpuStateCache_SetSamplerState(int stage, int kind, uint32_t v) {
    if (stage < 0 || stage > 7 || kind < 0 || kind > 8) return;
    GpuStageSampler& s = Cache().current.stages[stage];
    switch (kind) {
        case 0: s.magFilter = v; break;
        case 1: s.minFilter = v; break;
        case 2: s.addressU = v; break;
        case 3: s.addressV = v; break;
        case 4: s.mipFilter = v; break;
        case 5: SetFloat(&s.minLOD, v); break;
        case 6: SetFloat(&s.maxLOD, v); break;
        case 7: SetFloat(&s.lodBias, v); break;
        case 8: s.maxAnisotropy = v; break;
        default: break;
    }
    const bool bound = GR_Gpu_StageTexture(stage) != nullptr;
    // With no texture on the stage the value is only stored and no flag is raised by this call.
    if (bound) Cache().dirty |= SC_DIRTY_SAMPLER0 << stage;
}

void GpuStateCache_Reset() {
    // Bits 1 to 13; bits 0 and 14 keep whatever state they had. Only the fields assigned below go
    // back to their start values: fog, alpha test, stencil and the stage samplers stay as they
    // are.
    Cache().dirty |= 0x3FFE;
    Cache().current.srcBlend = 2;
    Cache().current.destBlend = 1;
    Cache().current.srcBlendAlpha = 2;
    Cache().current.destBlendAlpha = 1;
    Cache().current.cullMode = 0;
    Cache().current.lightingEnable = 1;
    Cache().lightingCopy = 1;
    Cache().current.blendEnable = 0;
    Cache().current.depthEnable = 1;
    Cache().current.fillMode = 3;
}

// There is a single saved copy, so a second save before a restore overwrites the first. Pairs of
// save and restore do not nest.
void GpuStateCache_Save() { Cache().saved = Cache().current; }

void GpuStateCache_Restore() {
    Cache().current = Cache().saved;
    // The device may hold objects for the values just replaced, so bits 1 to 13 are raised without
    // comparing the two sets.
    Cache().dirty |= 0x3FFE;
    // The saved struct does not include this copy, so it is derived again from the restored value.
    Cache().lightingCopy = Cache().current.lightingEnable;
}

// Bits 0 to 14, thus also the two that reset and restore leave alone.
void GpuStateCache_MarkAllDirty() { Cache().dirty |= 0x7FFF; }

// Passes 2 to 11, 14 and 15 through and turns anything else into 1, so 0, 12 and 13 all give 1.
// The result is cast straight to GpuBlend and has to be one of its values.
uint32_t StateCache_MapColourBlend(uint32_t v) {
    if ((v >= 2 && v <= 11) || v == 14 || v == 15) return v;
    return 1;
}

// Differs from the colour mapping in four codes: 3 becomes 5, 4 becomes 6, 9 becomes 7 and 10
// becomes 8. Anything not listed becomes 1.
uint32_t StateCache_MapAlphaBlend(uint32_t v) {
    switch (v) {
        case 2: return 2;
        case 3:
        case 5: return 5;
        case 4:
        case 6: return 6;
        case 7:
        case 9: return 7;
        case 8:
        case 10: return 8;
        case 11: return 11;
        case 14: return 14;
        case 15: return 15;
        default: return 1;
    }
}

// Values outside 1 to 7 become 8, so an unset 0 also gives 8.
uint32_t StateCache_MapComparison(uint32_t v) { return v >= 1 && v <= 7 ? v : 8; }
// Values outside 2 to 8 become 1.
uint32_t StateCache_MapStencilOp(uint32_t v) { return v >= 2 && v <= 8 ? v : 1; }

// --- constant buffer contents --------------------------------------------------------

void StateCache_BuildVertexMaterial(MaterialVSConstants* out) {
    out->lightingenable = Cache().current.lightingEnable;
    out->fogenable = Cache().current.fogEnable;
    out->fogstart = Cache().current.fogStart;
    // The reciprocal is worked out once here: a start of 100 and an end of 300 give 1 / 200 =
    // 0.005. An empty or reversed range would give a division by zero or a negative factor, so it
    // falls back to 1.
    const float range = Cache().current.fogEnd - Cache().current.fogStart;
    out->rcpfogrange = range > 0.0f ? 1.0f / range : 1.0f;
}

void StateCache_BuildPixelMaterial(MaterialPSConstants* out) {
    // Clears the whole struct first, so members not assigned below are uploaded as zero and not as
    // stack contents.
    std::memset(out, 0, sizeof(*out));
    out->fogenable = Cache().current.fogEnable;
    // The lowest byte is the first channel: 0x0080FF gives 1.0, about 0.502 and 0.0. The top byte
    // is not used.
    out->fogcol[0] = static_cast<float>(Cache().current.fogColour & 0xFF) / 255.0f;
    out->fogcol[1] = static_cast<float>((Cache().current.fogColour >> 8) & 0xFF) / 255.0f;
    out->fogcol[2] = static_cast<float>((Cache().current.fogColour >> 16) & 0xFF) / 255.0f;
    out->alphatestenable = Cache().current.alphaTestEnable;
    // Scaled from 0..255 to 0..1, so 128 gives about 0.502. The value is not masked, so one above
    // 255 gives a result above 1.
    out->alpharef = static_cast<float>(Cache().current.alphaRef) / 255.0f;
}

void StateCache_BuildLighting(LightingConstants* out) {
    std::memset(out, 0, sizeof(*out));
    std::memcpy(out->ambientcol, Cache().ambient, sizeof(Cache().ambient));
    // Filler for entries without an enabled light: black, with a unit direction and a range of 1
    // rather than zeros.
    const LightSlotConstants neutral = {{0.0f, 1.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f}};
    for (int i = 0; i < 8; ++i) {
        const FixedLight& light = Cache().lights[i];
        out->dirlights[i] = neutral;
        out->pointlights[i] = neutral;
        if (!light.enabled) continue;
        // A light keeps its index in whichever array suits its type. An enabled light 3 of type 0
        // fills dirlights[3], while pointlights[3] stays neutral.
        LightSlotConstants& slot = light.type == 0 ? out->dirlights[i] : out->pointlights[i];
        std::memcpy(slot.position, light.position, sizeof(slot.position));
        // GR_Light_DefineDirection does not set a range, so a directional entry carries whatever
        // the light held before.
        slot.range = light.range;
        std::memcpy(slot.colour, light.colour, sizeof(slot.colour));
    }
}

// --- flushing --------------------------------------------------------------------------

namespace {

// Creates the constant buffer on first use, uploads `data` and binds it.
void UploadConstants(GpuRef<IGpuBuffer>& buffer, const void* data, uint32_t size, bool pixelStage, uint32_t slot) {
    IGpuDevice* device = GR_Gpu_Device();
    IGpuContext* context = GR_Gpu_Context();
    if (device == nullptr || context == nullptr) return;
    // The buffer keeps the size of its first upload, so each reference must be used with one
    // struct only.
    if (!buffer) {
        GpuBufferDesc desc;
        desc.byteWidth = size;
        desc.usage = GpuUsage::Default;
        desc.bindFlags = GPU_BIND_CONSTANT_BUFFER;
        GR_CHECK_HR(device->CreateBuffer(desc, nullptr, &buffer), "GR_Gpu_Device->CreateBuffer");
        // After a failed creation the reference stays empty and the next call tries again.
        if (!buffer) return;
    }
    // Replaces the whole contents. The old values need not be kept, since callers build the full
    // struct each time.
    context->UpdateSubresource(buffer.Get(), 0, nullptr, data, 0, 0);
    IGpuBuffer* raw = buffer.Get();
    // Vertex and pixel stages number their slots separately, so slot 0 can be in use in both.
    if (pixelStage) {
        context->PSSetConstantBuffers(slot, 1, &raw);
    } else {
        context->VSSetConstantBuffers(slot, 1, &raw);
    }
}

// The kept object made from `key`, or null; a new object is kept with Keep.
template <class Kept, size_t N>
auto* FindKept(Kept& kept, const uint32_t (&key)[N]) {
    // The comparison below reads sizeof key bytes from both sides, so a key of another length must
    // fail to compile.
    static_assert(sizeof(kept.entries[0].key) == sizeof key, "a key of the kept objects' size");
    for (auto& entry : kept.entries)
        if (entry.state && std::memcmp(entry.key, key, sizeof key) == 0) return entry.state.Get();
    // The cast gives this return the same pointer type as the one in the loop, which the deduced
    // return type requires.
    return static_cast<decltype(kept.entries[0].state.Get())>(nullptr);
}

template <class Kept, size_t N, class State>
void Keep(Kept& kept, const uint32_t (&key)[N], const State& state) {
    // A failed creation is not remembered, so the same key is tried again at the next rebuild.
    if (!state) return;
    // Entries are filled in turn and, once all are used, the one stored longest ago is
    // overwritten, however recently it was used.
    auto& entry = kept.entries[kept.next++ % std::size(kept.entries)];
    std::memcpy(entry.key, key, sizeof key);
    entry.state = state;
}

// Relies on FlushDirtyState having checked that device and context exist; this holds for the two
// rebuild functions after it too.
void RebuildBlend() {
    DeviceObjects& o = Objects();
    // Dropped first, so that a failed creation leaves null here and not the object of the previous
    // state.
    o.blend = nullptr;
    const GpuStateCache& c = Cache().current;
    // The key holds the raw blend codes, before mapping. Two codes that map to the same factor
    // therefore get separate entries, which costs a slot but cannot mix up states. The write mask
    // is cut to the four bits the description uses, so other bits do not cause misses.
    const uint32_t key[6] = {c.blendEnable, c.srcBlend, c.destBlend, c.srcBlendAlpha, c.destBlendAlpha,
                             c.colourWriteMask & 0xFu};
    const float factor[4] = {0, 0, 0, 0};
    if (IGpuBlendState* kept = FindKept(o.keptBlends, key)) {
        o.blend = GpuRef<IGpuBlendState>(kept);
        // A kept object is bound as well as remembered, because the caller does no binding of its
        // own. The last argument enables all samples.
        GR_Gpu_Context()->OMSetBlendState(kept, factor, 0xFFFFFFFFu);
        return;
    }
    GpuBlendDesc desc;
    desc.alphaToCoverageEnable = false;
    desc.independentBlendEnable = false;
    GpuRenderTargetBlendDesc& rt = desc.renderTarget[0];
    rt.blendEnable = c.blendEnable != 0;
    rt.srcBlend = static_cast<GpuBlend>(StateCache_MapColourBlend(c.srcBlend));
    rt.destBlend = static_cast<GpuBlend>(StateCache_MapColourBlend(c.destBlend));
    rt.blendOp = GpuBlendOp::Add;
    rt.srcBlendAlpha = static_cast<GpuBlend>(StateCache_MapAlphaBlend(c.srcBlendAlpha));
    rt.destBlendAlpha = static_cast<GpuBlend>(StateCache_MapAlphaBlend(c.destBlendAlpha));
    rt.blendOpAlpha = GpuBlendOp::Add;
    rt.renderTargetWriteMask = static_cast<uint8_t>(c.colourWriteMask & 0xF);
    GR_CHECK_HR(GR_Gpu_Device()->CreateBlendState(desc, &o.blend), "GR_Gpu_Device->CreateBlendState");
    Keep(o.keptBlends, key, o.blend);
    GR_Gpu_Context()->OMSetBlendState(o.blend.Get(), factor, 0xFFFFFFFFu);
}

void RebuildDepthStencil() {
    DeviceObjects& o = Objects();
    o.depthStencil = nullptr;
    const GpuStateCache& c = Cache().current;
    // Lists every value that goes into the description below; a field added there must be added
    // here too, or states differing only in it would share one object. The stencil reference is
    // left out on purpose of the key, since it is given at binding and changing it needs no new
    // object.
    const uint32_t key[10] = {c.depthEnable,           c.depthWrite,  c.depthFunc,        c.stencilEnable,
                              c.stencilReadMask & 0xFFu, c.stencilWriteMask & 0xFFu, c.stencilFail,
                              c.stencilDepthFail,      c.stencilPass, c.stencilFunc};
    if (IGpuDepthStencilState* kept = FindKept(o.keptDepthStencils, key)) {
        o.depthStencil = GpuRef<IGpuDepthStencilState>(kept);
        GR_Gpu_Context()->OMSetDepthStencilState(kept, c.stencilRef);
        return;
    }
    GpuDepthStencilDesc desc;
    desc.depthEnable = c.depthEnable != 0;
    desc.depthWriteAll = c.depthWrite != 0;
    desc.depthFunc = static_cast<GpuComparison>(StateCache_MapComparison(c.depthFunc));
    desc.stencilEnable = c.stencilEnable != 0;
    desc.stencilReadMask = static_cast<uint8_t>(c.stencilReadMask & 0xFF);
    desc.stencilWriteMask = static_cast<uint8_t>(c.stencilWriteMask & 0xFF);
    GpuDepthStencilOpDesc face;
    face.stencilFailOp = static_cast<GpuStencilOp>(StateCache_MapStencilOp(c.stencilFail));
    face.stencilDepthFailOp = static_cast<GpuStencilOp>(StateCache_MapStencilOp(c.stencilDepthFail));
    face.stencilPassOp = static_cast<GpuStencilOp>(StateCache_MapStencilOp(c.stencilPass));
    face.stencilFunc = static_cast<GpuComparison>(StateCache_MapComparison(c.stencilFunc));
    // Front and back faces share the same operations, as the cache holds only one set of stencil
    // values.
    desc.frontFace = face;
    desc.backFace = face;
    GR_CHECK_HR(GR_Gpu_Device()->CreateDepthStencilState(desc, &o.depthStencil),
                "GR_Gpu_Device->CreateDepthStencilState");
    Keep(o.keptDepthStencils, key, o.depthStencil);
    GR_Gpu_Context()->OMSetDepthStencilState(o.depthStencil.Get(), c.stencilRef);
}

void RebuildRasterizer() {
    DeviceObjects& o = Objects();
    o.rasterizer = nullptr;
    const uint32_t fillMode = Cache().current.fillMode;
    // 1 and 2 both give wireframe; everything else, including the 3 set by GpuStateCache_Reset,
    // gives solid.
    const GpuFillMode fill = fillMode == 1 || fillMode == 2 ? GpuFillMode::Wireframe : GpuFillMode::Solid;
    const GpuCullMode cull = Cache().current.cullMode == 1   ? GpuCullMode::Front
                             : Cache().current.cullMode == 2 ? GpuCullMode::Back
                                                             : GpuCullMode::None;
    // Built from the mapped values, unlike the other two keys, so at most 2 * 3 = 6 different keys
    // exist.
    const uint32_t key[2] = {static_cast<uint32_t>(fill), static_cast<uint32_t>(cull)};
    if (IGpuRasterizerState* kept = FindKept(o.keptRasterizers, key)) {
        o.rasterizer = GpuRef<IGpuRasterizerState>(kept);
        GR_Gpu_Context()->RSSetState(kept);
        return;
    }
    GpuRasterizerDesc desc;
    desc.fillMode = fill;
    desc.cullMode = cull;
    desc.frontCounterClockwise = false;
    desc.depthBias = 0;
    desc.depthClipEnable = true;
    // Scissoring is on in each rasterizer object built here, so drawing is always clipped to the
    // current scissor rectangle.
    desc.scissorEnable = true;
    desc.multisampleEnable = false;
    desc.antialiasedLineEnable = false;
    GR_CHECK_HR(GR_Gpu_Device()->CreateRasterizerState(desc, &o.rasterizer), "GR_Gpu_Device->CreateRasterizerState");
    Keep(o.keptRasterizers, key, o.rasterizer);
    GR_Gpu_Context()->RSSetState(o.rasterizer.Get());
}

// The sampler object of `desc`: one kept from before, or a new one (kept in
// place of the oldest); null when the device makes none.
GpuRef<IGpuSamplerState> SamplerFor(IGpuDevice* device, const GpuSamplerDesc& desc) {
    // Padding bytes would hold arbitrary values and make equal descriptions compare as different.
    // Adding a field to the description means adapting this count.
    static_assert(sizeof(GpuSamplerDesc) == 13 * 4, "sampler descriptions compare as their bytes (no padding)");
    DeviceObjects& o = Objects();
    for (const DeviceObjects::KeptSampler& kept : o.keptSamplers)
        if (kept.state && std::memcmp(&kept.desc, &desc, sizeof desc) == 0) return kept.state;
    GpuRef<IGpuSamplerState> made;
    GR_Gpu_CheckHR(device->CreateSamplerState(desc, &made), "", "", 0);
    // Null is returned but not stored, so a later request for the same description tries the
    // device again.
    if (made) {
        DeviceObjects::KeptSampler& slot = o.keptSamplers[o.nextKeptSampler++ % std::size(o.keptSamplers)];
        slot.desc = desc;
        slot.state = made;
    }
    return made;
}

}  // namespace

// Rebuilds the samplers of the flagged stages and returns one more than the highest of them, or 0
// when there was none. With stages 1 and 4 flagged it returns 5, and the caller then binds stages
// 0 to 4 in one call. Nothing is bound here.
int GpuStateCache_RebuildSamplers() {
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return 0;
    DeviceObjects& o = Objects();
    int highest = 0;
    for (int stage = 0; stage < 8; ++stage) {
        const uint32_t bit = SC_DIRTY_SAMPLER0 << stage;
        if ((Cache().dirty & bit) == 0) continue;
        // Cleared before the new one is requested, so the stage holds null if the device makes
        // none.
        o.samplers[stage] = nullptr;
        const GpuStageSampler& s = Cache().current.stages[stage];
        GpuSamplerDesc desc;
        // A mip filter of 2 selects anisotropic filtering as a whole, and the stage's
        // magnification and minification settings no longer matter. Otherwise each of the three is
        // linear for 1 and keeps its bit clear for any other value.
        if (s.mipFilter == 2) {
            desc.filter = GPU_FILTER_ANISOTROPIC;
        } else {
            desc.filter = (s.magFilter == 1 ? GPU_FILTER_MAG_LINEAR : 0u) | (s.minFilter == 1 ? GPU_FILTER_MIN_LINEAR : 0u) |
                          (s.mipFilter == 1 ? GPU_FILTER_MIP_LINEAR : 0u);
        }
        // Only 0 wraps; any other address value clamps.
        desc.addressU = s.addressU == 0 ? GpuTextureAddress::Wrap : GpuTextureAddress::Clamp;
        desc.addressV = s.addressV == 0 ? GpuTextureAddress::Wrap : GpuTextureAddress::Clamp;
        desc.addressW = GpuTextureAddress::Clamp;
        desc.mipLODBias = s.lodBias;
        desc.maxAnisotropy = s.maxAnisotropy;
        desc.minLOD = s.minLOD;
        desc.maxLOD = s.maxLOD;
        desc.comparisonFunc = GpuComparison::Never;
        const GpuFeatureLevel level = GR_Display().featureLevel;
        if (level == GpuFeatureLevel::Level_9_1 || level == GpuFeatureLevel::Level_9_2 ||
            level == GpuFeatureLevel::Level_9_3) {
            // On the level 9 devices the stage's own maxLOD is ignored. The override comes before
            // SamplerFor, so it is part of the description that kept samplers are compared with.
            desc.maxLOD = FLT_MAX;
        }
        o.samplers[stage] = SamplerFor(device, desc);
        // Cleared per stage, so flags of untouched stages survive a direct call of this function.
        Cache().dirty &= ~bit;
        highest = stage + 1;
    }
    return highest;
}

// Brings the device up to date before a draw, doing only the work whose flag is raised.
// `builtinShaders` adds the constant buffers of the built-in programs; without it only the blend,
// depth-stencil, rasterizer and sampler states are handled.
void FlushDirtyState(bool builtinShaders) {
    if (Cache().dirty == 0) return;
    IGpuContext* context = GR_Gpu_Context();
    // Leaves before any flag is cleared, so the pending changes are applied once a device exists.
    if (GR_Gpu_Device() == nullptr || context == nullptr) return;
    DeviceObjects& o = Objects();
    if (builtinShaders) {
        if (Cache().dirty & SC_DIRTY_MATRICES) {
            // Three 4x4 matrices in a row: world, world-view, and world-view times projection, 48
            // floats or 192 bytes. The last is computed here and not stored elsewhere by this
            // function.
            float m[48];
            std::memcpy(m, GR_Matrix_Ref(MATRIX_WORLD), 64);
            std::memcpy(m + 16, GR_Matrix_Ref(MATRIX_WORLD_VIEW), 64);
            Matrix_Multiply(m + 32, GR_Matrix_Ref(MATRIX_WORLD_VIEW), GR_Matrix_Ref(MATRIX_PROJECTION));
            UploadConstants(o.matrices, m, sizeof(m), false, 0);
        }
        if (Cache().dirty & SC_DIRTY_VERTEX_MATERIAL) {
            MaterialVSConstants c;
            StateCache_BuildVertexMaterial(&c);
            // The vertex stage uses slots 0, 1 and 2 for matrices, material and lighting; the
            // pixel material has slot 0 of its own stage.
            UploadConstants(o.vertexMaterial, &c, sizeof(c), false, 1);
        }
        if (Cache().dirty & SC_DIRTY_LIGHTING) {
            LightingConstants c;
            StateCache_BuildLighting(&c);
            UploadConstants(o.lighting, &c, sizeof(c), false, 2);
        }
        if (Cache().dirty & SC_DIRTY_PIXEL_MATERIAL) {
            MaterialPSConstants c;
            StateCache_BuildPixelMaterial(&c);
            UploadConstants(o.pixelMaterial, &c, sizeof(c), true, 0);
        }
    }
    if (Cache().dirty & SC_DIRTY_BLEND) RebuildBlend();
    if (Cache().dirty & SC_DIRTY_DEPTHSTENCIL) RebuildDepthStencil();
    if (Cache().dirty & SC_DIRTY_RASTERIZER) RebuildRasterizer();
    if (Cache().dirty & SC_DIRTY_SAMPLERS) {
        const int n = GpuStateCache_RebuildSamplers();
        if (n > 0) {
            IGpuSamplerState* samplers[8];
            // The range starts at stage 0, so unchanged stages below the highest rebuilt one are
            // passed again with their present objects. Leaving them out would unbind or misplace
            // them.
            for (int i = 0; i < n; ++i) samplers[i] = o.samplers[i].Get();
            context->PSSetSamplers(0, static_cast<uint32_t>(n), samplers);
        }
    }
    // A mask of the flags to keep. After a built-in draw only sampler flags can remain; otherwise
    // bits 0 and 12 to 14 stay raised for a later flush.
    Cache().dirty &= builtinShaders ? SC_DIRTY_SAMPLERS : 0x7001u;
}

// Drops the references to device objects but keeps the state values. No flag is raised here, so
// GpuStateCache_MarkAllDirty is needed before the next flush to have everything built again.
void GpuStateCache_ReleaseObjects() {
    DeviceObjects& o = Objects();
    o.blend = nullptr;
    o.rasterizer = nullptr;
    o.depthStencil = nullptr;
    for (auto& s : o.samplers) s = nullptr;
    // The descriptions and keys stay behind, which does no harm: a look-up tests `state` before
    // comparing.
    for (auto& kept : o.keptSamplers) kept.state = nullptr;
    for (auto& kept : o.keptBlends.entries) kept.state = nullptr;
    for (auto& kept : o.keptDepthStencils.entries) kept.state = nullptr;
    for (auto& kept : o.keptRasterizers.entries) kept.state = nullptr;
    o.matrices = nullptr;
    o.vertexMaterial = nullptr;
    o.lighting = nullptr;
    o.pixelMaterial = nullptr;
}

// The object getters return null before the first flush, after a release and when the last
// creation failed.
IGpuBlendState* GpuStateCache_BlendObject() { return Objects().blend.Get(); }
IGpuRasterizerState* GpuStateCache_RasterizerObject() { return Objects().rasterizer.Get(); }
IGpuDepthStencilState* GpuStateCache_DepthStencilObject() { return Objects().depthStencil.Get(); }
IGpuSamplerState* GpuStateCache_SamplerObject(int stage) {
    return stage >= 0 && stage < 8 ? Objects().samplers[stage].Get() : nullptr;
}

// --- lights ------------------------------------------------------------------------------

namespace {

// The lowest byte is the first channel, as with the fog colour. The top byte is ignored and the
// fourth component is fixed at 1.
void ColourToFloat4(uint32_t colour, float out[4]) {
    out[0] = static_cast<float>(colour & 0xFF) / 255.0f;
    out[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    out[3] = 1.0f;
}

}  // namespace

// Stores the direction in the position field, which StateCache_BuildLighting copies to the
// directional entry. The vector is kept as given, without normalising it. Defining a light does
// not enable it.
void GR_Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour) {
    if (index < 0 || index > 7) return;
    FixedLight& light = Cache().lights[index];
    light.type = 0;
    ColourToFloat4(colour, light.colour);
    light.position[0] = dx;
    light.position[1] = dy;
    light.position[2] = dz;
    Cache().dirty |= SC_DIRTY_LIGHTING;
}

void GR_Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour) {
    if (index < 0 || index > 7) return;
    FixedLight& light = Cache().lights[index];
    // The type decides which array the light goes to, so redefining an index moves the light over
    // and its former entry turns neutral at the next upload.
    light.type = 1;
    ColourToFloat4(colour, light.colour);
    light.position[0] = x;
    light.position[1] = y;
    light.position[2] = z;
    light.range = range;
    Cache().dirty |= SC_DIRTY_LIGHTING;
}

// Keeps the definition, so a light switched off and on again comes back with its former colour and
// position.
void GR_Light_Enable(int index, bool on) {
    if (index < 0 || index > 7) return;
    Cache().lights[index].enabled = on ? 1 : 0;
    Cache().dirty |= SC_DIRTY_LIGHTING;
}

void GR_Light_SetAmbient(uint32_t colour) {
    // The ambient colour belongs to no light index and is uploaded even when all eight lights are
    // off.
    ColourToFloat4(colour, Cache().ambient);
    Cache().dirty |= SC_DIRTY_LIGHTING;
}

// An index out of range yields light 0, so the reference is valid for any argument.
const FixedLight& GR_Light_Get(int index) { return Cache().lights[index < 0 || index > 7 ? 0 : index]; }
