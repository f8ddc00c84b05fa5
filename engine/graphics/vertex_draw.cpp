// The batch's draw call: choice of input layout and shaders (built-in or a
// game shader), the state cache flush and Draw; the built-in shaders and
// layouts and the per-shader caches of custom-format layouts.
#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_builder_internal.h"
#include "engine/graphics/vertex_format.h"
#include "engine/graphics/vertex_outside_drop.h"
#include "engine/graphics/vertex_white_runs.h"

namespace {

enum BuiltinShader : int { SHADER_COLOUR = 0, SHADER_TEXTURED = 1, SHADER_UNLIT = 2, SHADER_LIT = 3 };

using CachedLayout = GraphicsState::CachedLayout;
using BuiltinObjects = GraphicsState::BuiltinShaders;

BuiltinObjects& Objects() { return Graphics_State().builtinShaders; }

GpuFormat FormatOfType(int32_t type) {
    switch (type) {
        case VET_FLOAT1: return GpuFormat::R32_Float;
        case VET_FLOAT2: return GpuFormat::R32G32_Float;
        case VET_FLOAT3: return GpuFormat::R32G32B32_Float;
        case VET_FLOAT4: return GpuFormat::R32G32B32A32_Float;
        case VET_COLOUR: return GpuFormat::R8G8B8A8_Unorm;
        case VET_UBYTE4: return GpuFormat::R8G8B8A8_Uint;
        default: return GpuFormat::Unknown;
    }
}

// The layout of a custom format for one built-in vertex shader: the last hit,
// else a search, else built now and remembered (a failure is remembered too).
IGpuInputLayout* CustomLayout(int shader, int32_t formatId) {
    BuiltinObjects& o = Objects();
    std::vector<CachedLayout>& cache = o.cache[shader];
    if (o.lastHit[shader] < cache.size() && cache[o.lastHit[shader]].format == formatId) {
        return cache[o.lastHit[shader]].layout.Get();
    }
    for (size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].format == formatId) {
            o.lastHit[shader] = i;
            return cache[i].layout.Get();
        }
    }
    CachedLayout entry{formatId, nullptr};
    const CVertexFormat* format = VertexFormat_Find(formatId);
    IGpuDevice* device = GR_Gpu_Device();
    const char* code = VertexBuilder_BuiltinVertexSource(shader);
    if (format != nullptr && device != nullptr && format->inputElements != nullptr) {
        std::vector<GpuInputElementDesc> elements(static_cast<size_t>(format->elementCount));
        for (int32_t i = 0; i < format->elementCount; ++i) {
            const VertexInputElement& in = format->inputElements[i];
            GpuInputElementDesc& d = elements[static_cast<size_t>(i)];
            d.semanticName = in.usage >= 0 && in.usage < VERTEX_USAGE_COUNT ? VERTEX_USAGE_NAMES[in.usage] : "INVALID";
            d.semanticIndex = static_cast<uint32_t>(in.semanticIndex);
            d.format = FormatOfType(in.type);
            d.alignedByteOffset = static_cast<uint32_t>(in.offset);
        }
        device->CreateInputLayout(elements.data(), static_cast<uint32_t>(elements.size()), code, std::strlen(code),
                                  &entry.layout);
    }
    if (!entry.layout) {
        DebugConsole->Output("Could not generate input layout (is there a mismatch between your shader and vertex format?)\n");
    }
    cache.push_back(std::move(entry));
    o.lastHit[shader] = cache.size() - 1;
    return cache.back().layout.Get();
}

GpuPrimitiveTopology TopologyOf(int32_t type) {
    switch (type) {
        case PRIM_LINELIST: return GpuPrimitiveTopology::LineList;
        case PRIM_LINESTRIP: return GpuPrimitiveTopology::LineStrip;
        case PRIM_TRIANGLELIST: return GpuPrimitiveTopology::TriangleList;
        case PRIM_TRIANGLESTRIP: return GpuPrimitiveTopology::TriangleStrip;
        default: return GpuPrimitiveTopology::PointList;
    }
}

}  // namespace

namespace {

// Blend factors (the device numbering) under which a source of alpha 0 leaves
// the target as it is: the target times one (ONE, INVSRCALPHA), and for the
// colour the source times zero (ZERO, SRCALPHA, SRCALPHASAT); the source's
// own alpha of 0 adds nothing whatever its factor.
bool KeepsTargetUnder(uint32_t target) { return target == 2 || target == 6; }
bool IgnoresClearSourceColour(uint32_t source, uint32_t target) {
    return (source == 1 || source == 5 || source == 11) && KeepsTargetUnder(target);
}

// Whether the alpha test rejects nothing the plain program would change:
// every vertex opaque, and the pixels it would reject only clear ones (the
// colour program's alpha is the vertices'; the textured one's the page's,
// read texel by texel) that blend to nothing, write no depth and touch no
// stencil. A coloured draw whose vertices share one alpha above the
// reference has that alpha at every pixel (a whole level above the reference,
// past any rounding of its interpolation): the test rejects none of them.
bool AlphaTestChangesNothing(const GpuStateCache& state, bool textured, uint32_t vertexColours) {
    const bool opaqueVertices = (vertexColours & VERTEX_COLOURS_OPAQUE) != 0;
    if (!textured && !opaqueVertices && (vertexColours & VERTEX_COLOURS_ONE_ALPHA) != 0)
        return ((vertexColours >> VERTEX_COLOURS_ALPHA_SHIFT) & 0xFF) > state.alphaRef;
    if (!opaqueVertices) return false;
    if (!textured) return state.alphaRef < 255;
    const GpuTexture* page = GR_Gpu_StageTexture(0);
    if (page == nullptr || page->lowestAlpha <= state.alphaRef) return false;
    // Point sampling: a texel's alpha reaches the pixel as it is.
    const GpuStageSampler& sampler = state.stages[0];
    constexpr uint32_t kPoint = 0, kAnisotropic = 2;
    if (sampler.minFilter != kPoint || sampler.magFilter != kPoint || sampler.mipFilter == kAnisotropic) return false;
    if (state.blendEnable == 0 || state.stencilEnable != 0 || (state.depthEnable != 0 && state.depthWrite != 0))
        return false;
    return IgnoresClearSourceColour(StateCache_MapColourBlend(state.srcBlend),
                                    StateCache_MapColourBlend(state.destBlend)) &&
           KeepsTargetUnder(StateCache_MapAlphaBlend(state.destBlendAlpha));
}

// Whether the world-view-projection leaves w at 1 (its fourth column is
// 0, 0, 0, 1 in both factors): the rasteriser then interpolates a colour that
// is the same at every vertex to exactly that colour at every pixel.
bool TransformIsAffine() {
    for (const int index : {MATRIX_WORLD_VIEW, MATRIX_PROJECTION}) {
        const float* m = GR_Matrix_Ref(index);
        if (m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f) return false;
    }
    return true;
}

// True when `now` is not what `kept` holds, or on a fresh context; `kept`
// takes `now` either way.
template <class T>
bool Differs(T& kept, T now, bool fresh) {
    const bool differs = fresh || kept != now;
    kept = now;
    return differs;
}

// Sets the vertex input and the shaders of a draw, each only where it is not
// what the last draw set on this context (everything on a context not seen
// since the device objects were made).
void SetInputAndShaders(IGpuContext* context, IGpuBuffer* buffer, uint32_t stride, uint32_t offset,
                        GpuPrimitiveTopology topology, IGpuInputLayout* layout, IGpuVertexShader* vs,
                        IGpuPixelShader* ps) {
    BuiltinObjects::Bound& bound = Objects().bound;
    const bool fresh = Differs(bound.context, context, false);
    // All three vertex input values are kept, whichever differs.
    const bool newBuffer = Differs(bound.buffer, buffer, fresh);
    const bool newStride = Differs(bound.stride, stride, fresh);
    const bool newOffset = Differs(bound.offset, offset, fresh);
    if (newBuffer || newStride || newOffset) context->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
    if (Differs(bound.topology, topology, fresh)) context->IASetPrimitiveTopology(topology);
    if (Differs(bound.layout, layout, fresh)) context->IASetInputLayout(layout);
    if (Differs(bound.vs, vs, fresh)) context->VSSetShader(vs);
    if (Differs(bound.ps, ps, fresh)) context->PSSetShader(ps);
}

}  // namespace

bool VertexBuilder_RejectsClearVertices() {
    return Shader_Bound() == nullptr && GR_RenderStates().GetRenderState(RS_ALPHATESTENABLE) != 0;
}

bool VertexBuilder_DropsOutsideWith(float matrix[16]) {
    if (!VertexBuilder_DropsOutsideTriangles() || Shader_Bound() != nullptr || !TransformIsAffine()) return false;
    // Only where the device's vertex work runs here: a GPU clips for nothing.
    const IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr || !device->ShadesVerticesOnCpu()) return false;
    // The product uploaded for the vertex programs (FlushDirtyState).
    Matrix_Multiply(matrix, GR_Matrix_Ref(MATRIX_WORLD_VIEW), GR_Matrix_Ref(MATRIX_PROJECTION));
    return true;
}

bool VertexBuilder_SplitsWhiteRuns() {
    const BuiltinObjects& o = Objects();
    return Shader_Bound() == nullptr && VertexBuilder_WhiteRunSettings().split && o.whiteWithoutColour && o.whitePs &&
           o.plainPs[1] && !GpuStateCache_Get().fogEnable && TransformIsAffine();
}

void VertexBuilder_Draw(int32_t type, int32_t count, uint32_t byteOffset, int32_t format, IGpuBuffer* buffer,
                        uint32_t vertexColours) {
    IGpuContext* context = GR_Gpu_Context();
    if (context == nullptr || count <= 0) return;
    const int32_t stride = VertexFormat_Stride(format);
    BuiltinObjects& o = Objects();
    IGpuInputLayout* layout = o.layout36.Get();
    IGpuVertexShader* vs = o.vs[SHADER_COLOUR].Get();
    IGpuPixelShader* ps = o.ps[SHADER_COLOUR].Get();
    bool builtin = true;
    const bool lit = GpuStateCache_LightingCopy();
    const bool custom = (format & VERTEX_FORMAT_CUSTOM_BIT) != 0;
    if (Shader_Bound() != nullptr) {
        builtin = false;
        NativeShaderBinding binding;
        if (Shader_BindForDraw(format, &binding)) {
            vs = binding.vertexShader;
            ps = binding.pixelShader;
            layout = binding.layout;
            GpuStateCache_RaiseDirty(0x7001);
            // White vertices under an affine transform: the program's colour input is exactly white.
            const NativeShader* native = NativeShader_Get(Shader_Bound()->nativeIndex);
            if (native != nullptr && native->whitePixelShader && o.whiteWithoutColour &&
                (vertexColours & VERTEX_COLOURS_WHITE) != 0 && TransformIsAffine()) {
                ps = native->whitePixelShader.Get();
                ++o.whiteDraws;
            }
        }
    } else if (custom) {
        const CVertexFormat* f = VertexFormat_Find(format);
        const int32_t mask = f != nullptr ? f->usageMask : 0;
        int shader = -1;
        if (mask == 0x6) {
            shader = SHADER_COLOUR;
        } else if (mask == 0x16) {
            shader = SHADER_TEXTURED;
        } else if (mask == 0x1E) {
            shader = lit ? SHADER_LIT : SHADER_UNLIT;
        }
        if (shader >= 0) {
            vs = o.vs[shader].Get();
            ps = o.ps[shader].Get();
            layout = CustomLayout(shader, format);
        }
    } else if (format == VERTEX_FORMAT_COLOUR) {
        layout = o.layout16.Get();
    } else if (format == VERTEX_FORMAT_TEXTURED) {
        layout = o.layout24.Get();
        vs = o.vs[SHADER_TEXTURED].Get();
        ps = o.ps[SHADER_TEXTURED].Get();
    } else if (format == VERTEX_FORMAT_3D) {
        const int shader = lit ? SHADER_LIT : SHADER_UNLIT;
        vs = o.vs[shader].Get();
        ps = o.ps[shader].Get();
    }
    if (builtin) {
        // Fog off and an alpha test that changes nothing: the plain program
        // draws the same pixels.
        const GpuStateCache& state = GpuStateCache_Get();
        const bool textured = ps != o.ps[SHADER_COLOUR].Get();
        if (!state.fogEnable &&
            (!state.alphaTestEnable ||
             (o.plainUnderAlphaTest && AlphaTestChangesNothing(state, textured, vertexColours)))) {
            IGpuPixelShader* plain = o.plainPs[textured ? 1 : 0].Get();
            if (plain != nullptr) {
                ps = plain;
                if (state.alphaTestEnable) ++o.plainUnderAlphaTestDraws;
            }
            if (plain != nullptr && textured && o.whiteWithoutColour && vs == o.vs[SHADER_TEXTURED].Get() &&
                (vertexColours & VERTEX_COLOURS_WHITE) != 0 && o.whitePs && TransformIsAffine()) {
                ps = o.whitePs.Get();
                ++o.whiteDraws;
            }
        }
    }
    if (layout == nullptr) {
        DebugConsole->Output("Draw failed due to invalid input layout\n");
        return;
    }
    SetInputAndShaders(context, buffer, static_cast<uint32_t>(stride), byteOffset, TopologyOf(type), layout, vs, ps);
    FlushDirtyState(builtin);
    context->Draw(static_cast<uint32_t>(count), 0);
    VertexBuilder_CountDraw();
}

void VertexBuilder_CreateDeviceObjects() {
    VertexBuilder_ReleaseDeviceObjects();
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return;
    BuiltinObjects& o = Objects();
    for (int i = 0; i < 4; ++i) {
        const char* vs = VertexBuilder_BuiltinVertexSource(i);
        const char* ps = VertexBuilder_BuiltinPixelSource(i);
        GR_CHECK_HR(device->CreateVertexShader(vs, std::strlen(vs), &o.vs[i]), "");
        GR_CHECK_HR(device->CreatePixelShader(ps, std::strlen(ps), &o.ps[i]), "");
    }
    for (int i = 0; i < 2; ++i) {
        const char* ps = VertexBuilder_BuiltinPlainPixelSource(i == 1);
        GR_CHECK_HR(device->CreatePixelShader(ps, std::strlen(ps), &o.plainPs[i]), "");
    }
    const char* white = VertexBuilder_BuiltinWhitePixelSource();
    GR_CHECK_HR(device->CreatePixelShader(white, std::strlen(white), &o.whitePs), "");
    const GpuInputElementDesc layout36[] = {
        {"POSITION", 0, GpuFormat::R32G32B32_Float, 0, 0, 0, 0},
        {"NORMAL", 0, GpuFormat::R32G32B32_Float, 0, 12, 0, 0},
        {"COLOR", 0, GpuFormat::R8G8B8A8_Unorm, 0, 24, 0, 0},
        {"TEXCOORD", 0, GpuFormat::R32G32_Float, 0, 28, 0, 0},
    };
    const GpuInputElementDesc layout16[] = {
        {"POSITION", 0, GpuFormat::R32G32B32_Float, 0, 0, 0, 0},
        {"COLOR", 0, GpuFormat::R8G8B8A8_Unorm, 0, 12, 0, 0},
    };
    const GpuInputElementDesc layout24[] = {
        {"TEXCOORD", 0, GpuFormat::R32G32_Float, 0, 0, 0, 0},
        {"COLOR", 0, GpuFormat::R8G8B8A8_Unorm, 0, 8, 0, 0},
        {"POSITION", 0, GpuFormat::R32G32B32_Float, 0, 12, 0, 0},
    };
    const char* unlit = VertexBuilder_BuiltinVertexSource(SHADER_UNLIT);
    const char* colour = VertexBuilder_BuiltinVertexSource(SHADER_COLOUR);
    const char* textured = VertexBuilder_BuiltinVertexSource(SHADER_TEXTURED);
    GR_CHECK_HR(device->CreateInputLayout(layout36, 4, unlit, std::strlen(unlit), &o.layout36),
                "GR_Gpu_Device->CreateInputLayout");
    GR_CHECK_HR(device->CreateInputLayout(layout16, 2, colour, std::strlen(colour), &o.layout16),
                "GR_Gpu_Device->CreateInputLayout");
    GR_CHECK_HR(device->CreateInputLayout(layout24, 3, textured, std::strlen(textured), &o.layout24),
                "GR_Gpu_Device->CreateInputLayout");
}

void VertexBuilder_ReleaseDeviceObjects() {
    VertexBuilder_ReleaseRing();
    BuiltinObjects& o = Objects();
    o.bound = BuiltinObjects::Bound{};
    for (auto& v : o.vs) v = nullptr;
    for (auto& p : o.ps) p = nullptr;
    for (auto& p : o.plainPs) p = nullptr;
    o.whitePs = nullptr;
    o.layout16 = nullptr;
    o.layout24 = nullptr;
    o.layout36 = nullptr;
    for (int i = 0; i < 4; ++i) {
        o.cache[i].clear();
        o.lastHit[i] = 0;
    }
}
