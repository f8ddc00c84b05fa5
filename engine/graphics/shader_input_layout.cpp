// Input layouts: the device layout joining a vertex program's inputs to a
// vertex format's elements, cached per format.
#include <cstring>

#include "engine/core/console.h"
#include "engine/graphics/device.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_format.h"

namespace {

// Matches what a vertex program reads with what a vertex format stores and keeps the resulting
// device layout for later draws. NativeShader_GetInputLayout passes a shader's own cache, input
// list and program code to InputLayout_GetOrCreate, which returns a cached layout or has
// BuildElements describe the inputs and asks the device for a new one. Custom formats are matched
// through their element list, built-in formats through a fixed table. The constant bounds the
// element array on the stack, and BuildElements stops once it is full.
constexpr int kMaxElements = 32;

// Colours and UBYTE4 both take four bytes but reach the program differently: a byte of 255 arrives
// as 1.0 in a colour and as the integer 255 in UBYTE4.
GpuFormat FormatOfElementType(int32_t type) {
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

const char* UsageName(int32_t usage) {
    // A usage outside the table falls back to the first name, so the lookup never leaves the
    // array.
    return usage >= 0 && usage < VERTEX_USAGE_COUNT ? VERTEX_USAGE_NAMES[usage] : VERTEX_USAGE_NAMES[0];
}

// The element of a built-in format for a usage; false when the format has none.
bool BuiltinElement(int32_t format, int32_t usage, GpuFormat* type, uint32_t* offset) {
    struct Entry {
        int32_t format, usage;
        GpuFormat type;
        uint32_t offset;
    };
    // Offsets are in bytes and follow from the sizes before them. In the textured format, 8 bytes
    // of texture coordinates put the colour at 8, and its 4 bytes put the position at 12.
    static const Entry kEntries[] = {
        {VERTEX_FORMAT_COLOUR, VU_POSITION, GpuFormat::R32G32B32_Float, 0},
        {VERTEX_FORMAT_COLOUR, VU_COLOR, GpuFormat::R8G8B8A8_Unorm, 12},
        {VERTEX_FORMAT_TEXTURED, VU_TEXCOORD, GpuFormat::R32G32_Float, 0},
        {VERTEX_FORMAT_TEXTURED, VU_COLOR, GpuFormat::R8G8B8A8_Unorm, 8},
        {VERTEX_FORMAT_TEXTURED, VU_POSITION, GpuFormat::R32G32B32_Float, 12},
        {VERTEX_FORMAT_3D, VU_POSITION, GpuFormat::R32G32B32_Float, 0},
        {VERTEX_FORMAT_3D, VU_NORMAL, GpuFormat::R32G32B32_Float, 12},
        {VERTEX_FORMAT_3D, VU_COLOR, GpuFormat::R8G8B8A8_Unorm, 24},
        {VERTEX_FORMAT_3D, VU_TEXCOORD, GpuFormat::R32G32_Float, 28},
    };
    for (const Entry& e : kEntries) {
        if (e.format == format && e.usage == usage) {
            *type = e.type;
            *offset = e.offset;
            return true;
        }
    }
    return false;
}

int BuildElements(int32_t format, const ShaderInputElement* inputs, int32_t inputCount,
                  GpuInputElementDesc (&out)[kMaxElements]) {
    int n = 0;
    const bool custom = (format & VERTEX_FORMAT_CUSTOM_BIT) != 0;
    const CVertexFormat* vf = custom ? VertexFormat_Find(format) : nullptr;
    // The shader's inputs drive the loop, so format elements the program does not read are left
    // out of the layout.
    for (int32_t i = 0; i < inputCount && n < kMaxElements; ++i) {
        const ShaderInputElement& in = inputs[i];
        GpuInputElementDesc d;
        if (custom) {
            // An unknown custom format or one without elements ends with no descriptions, and the
            // caller then makes no layout.
            if (vf == nullptr || vf->inputElements == nullptr) break;
            const VertexInputElement* match = nullptr;
            for (int32_t e = 0; e < vf->elementCount && match == nullptr; ++e) {
                const VertexInputElement& el = vf->inputElements[e];
                // Usage and index must both agree, and the first such element is taken.
                if (el.usage == in.usage && el.semanticIndex == in.index) match = &el;
            }
            // An input without a partner is skipped and the rest are still described; the device
            // then accepts or refuses the incomplete list.
            if (match == nullptr) continue;
            d.semanticName = UsageName(match->usage);
            d.semanticIndex = static_cast<uint32_t>(match->semanticIndex);
            d.format = FormatOfElementType(match->type);
            d.alignedByteOffset = static_cast<uint32_t>(match->offset);
        } else {
            if (!BuiltinElement(format, in.usage, &d.format, &d.alignedByteOffset)) continue;
            d.semanticName = UsageName(in.usage);
            // The table has no indexes, so the shader's own is used: texture coordinates 0 and 1
            // both read the same bytes of a built-in format.
            d.semanticIndex = static_cast<uint32_t>(in.index);
        }
        out[n++] = d;
    }
    return n;
}

}  // namespace

// The returned pointer is borrowed from the cache and lasts until that entry is cleared. lastUsed
// is a position in the cache, with -1 for none.
IGpuInputLayout* InputLayout_GetOrCreate(int32_t format, int32_t* lastUsed, std::vector<InputLayoutCacheEntry>* cache,
                                         const ShaderInputElement* inputs, int32_t inputCount, const void* code,
                                         size_t codeSize) {
    // Draws in a row tend to share a format, so the last hit is tried before the search. The
    // bounds test also covers a position left from a longer cache.
    if (*lastUsed >= 0 && static_cast<size_t>(*lastUsed) < cache->size() &&
        (*cache)[static_cast<size_t>(*lastUsed)].format == format) {
        return (*cache)[static_cast<size_t>(*lastUsed)].layout.Get();
    }
    for (size_t i = 0; i < cache->size(); ++i) {
        if ((*cache)[i].format == format) {
            *lastUsed = static_cast<int32_t>(i);
            return (*cache)[i].layout.Get();
        }
    }
    GpuInputElementDesc elements[kMaxElements];
    const int count = BuildElements(format, inputs, inputCount, elements);
    InputLayoutCacheEntry entry{format, nullptr};
    IGpuDevice* device = GR_Gpu_Device();
    if (count > 0 && device != nullptr) {
        // The device checks the descriptions against the vertex program's input signature, which
        // is why the code is passed along.
        if (Gpu_Failed(device->CreateInputLayout(elements, static_cast<uint32_t>(count), code, codeSize, &entry.layout))) {
            entry.layout = nullptr;
            DebugConsole->Output(
                "Could not generate input layout (is there a mismatch between your shader and vertex format?)\n");
        }
    }
    // A null layout is cached too, so a format that does not fit is tried and reported once, not
    // at each draw. ReleaseDeviceObjects clears a shader's cache, after which it is tried again.
    cache->push_back(std::move(entry));
    *lastUsed = static_cast<int32_t>(cache->size() - 1);
    return cache->back().layout.Get();
}

IGpuInputLayout* NativeShader_GetInputLayout(NativeShader* shader, int32_t format) {
    if (shader == nullptr) return nullptr;
    const std::vector<uint8_t>& code = shader->vertexReflection.code;
    return InputLayout_GetOrCreate(format, &shader->lastLayout, &shader->layouts, shader->inputs.data(),
                                   static_cast<int32_t>(shader->inputs.size()), code.data(), code.size());
}
