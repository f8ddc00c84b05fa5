// The vertex format registry: formats by id, element layout, input element
// descriptions and the byte swap of vertex data.
#include "engine/graphics/vertex_format.h"

#include <cstdlib>

#include "engine/core/console.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_format_internal.h"

// Builds custom vertex formats one at a time and keeps the finished ones by id for the draw code
// to look up. Begin opens a format, AddElement lays its elements end to end, and End gives it an
// id, moves it into the map and derives its input elements. VertexBuilder_Draw then takes the
// stride and usage mask from here, and its layouts take their semantic names from this table,
// indexed by usage. Deleting or freeing formats flushes the vertex batch first.
const char* const VERTEX_USAGE_NAMES[VERTEX_USAGE_COUNT] = {
    "INVALID",   "POSITION",   "COLOR",     "NORMAL", "TEXCOORD", "BLENDWEIGHT", "BLENDINDICES", "PSIZE",
    "TANGENT",   "BINORMAL",   "TESSFACTOR", "POSITIONT", "FOG",   "DEPTH",       "SAMPLE",
};

namespace {

using Registry = GraphicsState::VertexFormats;

Registry& TheRegistry() { return Graphics_State().vertexFormats; }

// The element array comes from realloc and the format itself from new, so each is released by its
// own counterpart.
void DestroyFormat(CVertexFormat* format) {
    if (format == nullptr) return;
    VertexFormat_FreeInputElements(format);
    std::free(format->elements);
    delete format;
}

}  // namespace

int32_t VertexFormat_TypeSize(int32_t type) {
    switch (type) {
        case VET_FLOAT1: return 4;
        case VET_FLOAT2: return 8;
        case VET_FLOAT3: return 12;
        case VET_FLOAT4: return 16;
        case VET_COLOUR:
        case VET_UBYTE4: return 4;
        default: return 0;
    }
}

// A one-entry cache answers repeated lookups of the same id. A miss stores null, so the next call
// searches the map again. A format still being built is not found, as End is what puts it in the
// map.
CVertexFormat* VertexFormat_Find(int32_t id) {
    Registry& r = TheRegistry();
    if (r.cache != nullptr && r.cache->id == id) return r.cache;
    auto it = r.map.find(id);
    r.cache = it == r.map.end() ? nullptr : it->second;
    return r.cache;
}

// The new element starts where the sizes of the earlier ones end: after a FLOAT3 and a COLOUR, a
// FLOAT2 gets offset 16 and the stride becomes 24. An unknown type has size 0 and takes no room.
void VertexFormat_AddElement(CVertexFormat* format, int32_t type, int32_t usage, int32_t bit) {
    int32_t offset = 0;
    for (int32_t i = 0; i < format->elementCount; ++i) offset += VertexFormat_TypeSize(format->elements[i].type);
    auto* grown = static_cast<VertexElement*>(
        std::realloc(format->elements, sizeof(VertexElement) * static_cast<size_t>(format->elementCount + 1)));
    // On failure realloc leaves the old array valid, so the format stays as it was.
    if (grown == nullptr) return;
    format->elements = grown;
    format->elements[format->elementCount++] = {offset, type, usage, bit};
    format->elementBits |= bit;
    // Usages 1, 2 and 4 (position, colour, texture coordinate) give 2 + 4 + 16 = 0x16, the mask
    // for which VertexBuilder_Draw picks the textured shader. The range test keeps the shift
    // defined and off the sign bit.
    if (usage >= 0 && usage < 31) format->usageMask |= 1 << usage;
    format->stride = offset + VertexFormat_TypeSize(type);
}

void VertexFormat_BuildInputElements(CVertexFormat* format) {
    VertexFormat_FreeInputElements(format);
    if (format->elementCount == 0) return;
    format->inputElements = static_cast<VertexInputElement*>(
        std::calloc(static_cast<size_t>(format->elementCount), sizeof(VertexInputElement)));
    if (format->inputElements == nullptr) return;
    // Counts the elements of each usage so that repeats get rising semantic indices: two TEXCOORD
    // elements become 0 and 1.
    int32_t counters[32] = {};
    for (int32_t i = 0; i < format->elementCount; ++i) {
        const VertexElement& e = format->elements[i];
        const int32_t slot = e.usage & 31;
        format->inputElements[i] = {e.usage, counters[slot]++, e.type, e.offset};
    }
}

void VertexFormat_FreeInputElements(CVertexFormat* format) {
    std::free(format->inputElements);
    format->inputElements = nullptr;
}

namespace {

int32_t UnitsOf(int32_t type) {
    switch (type) {
        case VET_FLOAT1:
        case VET_COLOUR:
        case VET_UBYTE4: return 1;
        case VET_FLOAT2: return 2;
        case VET_FLOAT3: return 3;
        case VET_FLOAT4: return 4;
        default: return 0;
    }
}

}  // namespace

// Reverses the bytes of each 4-byte unit in place, colours included, so a second pass over the
// same vertices would undo the first.
void VertexFormat_ByteSwap(const CVertexFormat* format, uint8_t* data, int32_t vertexCount, int32_t startOffset,
                           int32_t bufferSize, bool wrap) {
    if (format == nullptr || data == nullptr || format->stride <= 0 || vertexCount < 1) return;
    const int64_t stride = format->stride;
    if (wrap) {
        if (bufferSize <= 0) return;
        // No more vertices than fit in the buffer once, or a second lap would swap bytes back.
        if (static_cast<int64_t>(bufferSize) < vertexCount * stride) vertexCount = static_cast<int32_t>(bufferSize / stride);
        // The remainder of a negative offset is negative: -8 in a buffer of 48 becomes 40.
        int64_t base = startOffset % bufferSize;
        if (base < 0) base += bufferSize;
        for (int32_t v = 0; v < vertexCount; ++v) {
            for (int32_t e = 0; e < format->elementCount; ++e) {
                const VertexElement& el = format->elements[e];
                for (int32_t u = 0; u < UnitsOf(el.type); ++u) {
                    const int64_t at = base + v * stride + el.offset + u * 4;
                    uint8_t* b[4];
                    // Each byte wraps by itself, so a unit may straddle the end of the buffer.
                    for (int k = 0; k < 4; ++k) b[k] = data + (at + k) % bufferSize;
                    std::swap(*b[0], *b[3]);
                    std::swap(*b[1], *b[2]);
                }
            }
        }
        return;
    }
    if (startOffset < 0 || startOffset > bufferSize) return;
    // Cuts the count to whole vertices: 5 of stride 24 from offset 10 in 100 bytes become 90 / 24
    // = 3.
    if (startOffset + vertexCount * stride > bufferSize) vertexCount = static_cast<int32_t>((bufferSize - startOffset) / stride);
    if (vertexCount < 1) return;
    for (int32_t v = 0; v < vertexCount; ++v) {
        uint8_t* vertex = data + startOffset + v * stride;
        for (int32_t e = 0; e < format->elementCount; ++e) {
            const VertexElement& el = format->elements[e];
            for (int32_t u = 0; u < UnitsOf(el.type); ++u) {
                const int64_t at = el.offset + u * 4;
                if (at + 4 > stride) break;  // an element past the stride stays in its vertex
                uint8_t* p = vertex + at;
                std::swap(p[0], p[3]);
                std::swap(p[1], p[2]);
            }
        }
    }
}

// Without the custom bit the id is itself the stride. An unknown custom id is logged and yields 1.
int32_t VertexFormat_Stride(int32_t format) {
    if ((format & VERTEX_FORMAT_CUSTOM_BIT) == 0) return format;
    const CVertexFormat* f = VertexFormat_Find(format);
    if (f == nullptr) {
        DebugConsole->Output("Invalid vertex format: 0x%x\n", static_cast<unsigned>(format));
        return 1;
    }
    return f->stride;
}

void VertexFormat_FreeAll() {
    // The pending batch may use a custom format, which its draw looks up by id, so it has to be
    // drawn before the formats go.
    VertexBuilder_Flush();
    Registry& r = TheRegistry();
    for (auto& [id, format] : r.map) DestroyFormat(format);
    r.map.clear();
    r.cache = nullptr;
    // A format not yet ended is owned by `building`, not by the map.
    DestroyFormat(r.building);
    r.building = nullptr;
    r.nextBit = 0;
}

// --- builder state used by the builtins ---------------------------------------------

CVertexFormat* VertexFormatBuilder_Current() { return TheRegistry().building; }

// Fails without touching the format in progress if one is already open.
bool VertexFormatBuilder_Begin() {
    Registry& r = TheRegistry();
    if (r.building != nullptr) return false;
    r.building = new CVertexFormat();
    r.nextBit = 1;
    return true;
}

int32_t& VertexFormatBuilder_NextBit() { return TheRegistry().nextBit; }

int32_t VertexFormatBuilder_End() {
    Registry& r = TheRegistry();
    CVertexFormat* format = r.building;
    if (format == nullptr) return -1;
    // FreeAll does not reset this count, so later formats do not take over the ids of freed ones.
    format->id = r.endedCount++ | VERTEX_FORMAT_CUSTOM_BIT;
    r.map[format->id] = format;
    VertexFormat_BuildInputElements(format);
    r.building = nullptr;
    return format->id;
}

void VertexFormatBuilder_Delete(int32_t id) {
    VertexBuilder_Flush();
    Registry& r = TheRegistry();
    auto it = r.map.find(id);
    if (it == r.map.end()) return;
    // Cleared after the flush, since drawing the batch may have cached this very format again.
    if (r.cache == it->second) r.cache = nullptr;
    DestroyFormat(it->second);
    r.map.erase(it);
}
