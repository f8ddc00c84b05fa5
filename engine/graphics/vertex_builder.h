// The vertex batch every immediate draw goes through: callers ask for room
// for n vertices of a primitive type, a texture and a vertex format and write
// them into the memory returned; consecutive requests with the same type,
// texture and format and no pending state change share one draw call. Also
// the built-in shaders and input layouts and the GPU vertex buffer record.
#pragma once

#include <cstdint>

#include "engine/graphics/render_state.h"
#include "platform/gpu/gpu_device.h"

struct GpuTexture;

enum PrimitiveType : int32_t {
    PRIM_POINTLIST = 1,
    PRIM_LINELIST = 2,
    PRIM_LINESTRIP = 3,
    PRIM_TRIANGLELIST = 4,
    PRIM_TRIANGLESTRIP = 5,
    PRIM_TRIANGLEFAN = 6,
};

// The built-in formats, named by their stride.
constexpr int32_t VERTEX_FORMAT_COLOUR = 16;    // x, y, z, colour
constexpr int32_t VERTEX_FORMAT_TEXTURED = 24;  // u, v, colour, x, y, z
constexpr int32_t VERTEX_FORMAT_3D = 36;        // x, y, z, nx, ny, nz, colour, u, v

constexpr int32_t VERTEX_BATCH_MAX_VERTICES = 0x4000;
constexpr uint32_t VERTEX_RING_MIN_BYTES = 0x90000;

struct VertexColoured {
    float x, y, z;
    uint32_t colour;
};
struct VertexTextured {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
struct Vertex3D {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(VertexColoured) == 16 && sizeof(VertexTextured) == 24 && sizeof(Vertex3D) == 36, "vertex layouts");

struct GPUVertexBuffer {
    GPUVertexBuffer* next = nullptr;
    int32_t usageFlags = 0;  // 2: dynamic
    GpuRef<IGpuBuffer> buffer;
    int32_t format = 0;
    int32_t stride = 0;
    uint32_t writeOffset = 0;
    uint32_t size = 0;
    uint64_t lastFrameUsed = 0;
};

// The most textures one mapped region's batch runs through before it is drawn.
constexpr int32_t VERTEX_BATCH_MAX_PIECES = 64;

// Vertices of one texture within a batch: where they start and how many.
struct VertexBatchPiece {
    GpuTexture* texture;
    int32_t first;
    int32_t count;
};

// The batch being built (read by the inline continuation test below).
// `memory` and the capacities describe where the batch is written: the heap
// memory, or for textured triangle lists a mapped ring buffer region that the
// batch is drawn from without a copy. A batch in a mapped region goes on
// through a change of texture: the vertices of the textures before the
// current one are kept as pieces, each drawn with its own texture, in order,
// when the batch is drawn; `texture` and `textureFirst` are the current
// piece's.
struct VertexBatchState {
    uint8_t* memory = nullptr;
    uint32_t capacityBytes = 0;
    int32_t capacityVertices = 0;
    uint8_t* heap = nullptr;
    uint32_t heapCapacityBytes = 0;
    int32_t heapCapacityVertices = 0;
    GPUVertexBuffer* direct = nullptr;  // the ring buffer mapped for the batch, or null
    uint32_t lastDirectBytes = 0;       // size of the last batch drawn from a mapped region
    int32_t type = -1;
    GpuTexture* texture = nullptr;
    int32_t format = 0;
    int32_t stride = 0;
    int32_t count = 0;
    bool noAppend = true;
    uint64_t frame = 0;
    uint64_t draws = 0;
    int32_t textureFirst = 0;
    int32_t pieceCount = 0;
    VertexBatchPiece pieces[VERTEX_BATCH_MAX_PIECES] = {};
};
// The one batch: part of the graphics area's state, kept beside its record
// (engine/graphics/graphics_state.h) so that the inline path below reaches
// it by its address without that header; Graphics_ResetState resets it with
// the record.
namespace graphics_state_detail {
extern VertexBatchState g_vertexBatch;  // defined with the record, graphics_state.cpp
}  // namespace graphics_state_detail
inline VertexBatchState& VertexBuilder_Batch() { return graphics_state_detail::g_vertexBatch; }

void* VertexBuilder_Alloc(int32_t type, GpuTexture* texture, int32_t format, int32_t count);
// The common case of VertexBuilder_Alloc inline: the batch goes on and has room.
inline void* VertexBuilder_AllocInline(int32_t type, GpuTexture* texture, int32_t format, int32_t count) {
    VertexBatchState& b = VertexBuilder_Batch();
    if (texture == b.texture && type == b.type && format == b.format && !b.noAppend && count >= 0 &&
        b.count + count <= b.capacityVertices &&
        static_cast<uint64_t>(b.count + count) * static_cast<uint32_t>(b.stride) <= b.capacityBytes &&
        GR_RenderStates().AnyDirty() == 0) {
        uint8_t* result = b.memory + static_cast<size_t>(b.count) * static_cast<size_t>(b.stride);
        b.count += count;
        return result;
    }
    return VertexBuilder_Alloc(type, texture, format, count);
}
template <class T>
T* VertexBuilder_AllocAs(int32_t type, GpuTexture* texture, int32_t format, int32_t count) {
    return static_cast<T*>(VertexBuilder_AllocInline(type, texture, format, count));
}
// Stores a quad's corners 1-4 as the two triangles (1, 2, 3) and (3, 4, 1) of
// a triangle list at `v`. Both copies of corners 1 and 3 are stored from the
// values given: copying a vertex back out of the batch right after writing it
// field by field stalls on the partly forwarded stores.
template <class T>
[[gnu::always_inline]] inline void VertexBuilder_StoreQuad(T* v, const T& c1, const T& c2, const T& c3, const T& c4) {
    v[0] = c1;
    v[1] = c2;
    v[2] = c3;
    v[3] = c3;
    v[4] = c4;
    v[5] = c1;
}
void VertexBuilder_Unalloc(int32_t count);
void VertexBuilder_Flush();
// Forgets the batch still pending without drawing it.
void VertexBuilder_Discard();
void VertexBuilder_EndFrame();
// What the batch found every vertex colour of a draw to be: bit
// VERTEX_COLOURS_OPAQUE, colour alpha 255 (an alpha-tested draw may then use
// the plain program where it rejects nothing but clear pixels); bit
// VERTEX_COLOURS_WHITE, colour 255, 255, 255, 255 (a plain textured draw under
// an affine transform then samples without the colour); bit
// VERTEX_COLOURS_ONE_ALPHA, for the coloured format only, every vertex of one
// alpha below 255, given in bits 8-15 (a coloured draw whose alpha clears the
// alpha test's reference may then use the plain program). 0 when unknown.
enum : uint32_t { VERTEX_COLOURS_OPAQUE = 1, VERTEX_COLOURS_WHITE = 2, VERTEX_COLOURS_ONE_ALPHA = 4 };
constexpr uint32_t VERTEX_COLOURS_ALPHA_SHIFT = 8;
void VertexBuilder_Draw(int32_t type, int32_t count, uint32_t byteOffset, int32_t format, IGpuBuffer* buffer,
                        uint32_t vertexColours = 0);
// True when the draws batched now reject every pixel of vertices with colour
// alpha 0: the built-in programs are in use and their alpha test is on (it
// discards alpha up to the reference, and 0 never passes it). Such
// vertices can be left out of the batch without changing a pixel.
bool VertexBuilder_RejectsClearVertices();
// The VERTEX_COLOURS_ bits that hold for each of `count` vertices of a
// built-in format (`format`, `stride` bytes apart); 0 for other formats.
uint32_t VertexBuilder_VertexColours(const uint8_t* vertices, int32_t format, int32_t stride, int32_t count);
void VertexBuilder_SubmitBuffer(int32_t type, int32_t count, uint32_t byteOffset, int32_t format, GpuTexture* texture,
                                GPUVertexBuffer* record);
inline int32_t VertexBuilder_GetMaxBatchBytes() { return 0x90000; }
inline bool VertexBuilder_IsDirectPrimitive(int32_t type) { return type != PRIM_TRIANGLEFAN; }
inline bool VertexFormat_HasPositionColour(int32_t usageMask) { return (usageMask & 6) == 6; }
void VertexBuilder_CreateDeviceObjects();
void VertexBuilder_ReleaseDeviceObjects();
// The batch stops referring to a texture being released.
void VertexBuilder_ForgetTexture(const GpuTexture* texture);

GPUVertexBuffer* GPUVertexBuffer_Create(int32_t format, int32_t vertexCount, int32_t flags);
void GPUVertexBuffer_Update(GPUVertexBuffer* record, const void* data, uint32_t length);
void GPUVertexBuffer_Release(GPUVertexBuffer* record);

// Batch state for tests and the debug overlay.
struct VertexBatchInfo {
    int32_t type;
    GpuTexture* texture;
    int32_t format;
    int32_t stride;
    int32_t vertexCount;
    int32_t capacityVertices;
    uint32_t capacityBytes;
    bool noAppend;
    uint64_t frame;
    int32_t ringBuffers;
};
VertexBatchInfo VertexBuilder_Info();
// Draw calls made through the batch (the overlay's batch count).
uint64_t VertexBuilder_DrawCount();

// The built-in shader programs (GLSL): 0 colour, 1 textured, 2 unlit, 3 lit.
const char* VertexBuilder_BuiltinVertexSource(int index);
const char* VertexBuilder_BuiltinPixelSource(int index);
// The pixel programs used while neither fog nor the alpha test is on.
const char* VertexBuilder_BuiltinPlainPixelSource(bool textured);
// The plain textured pixel program for white vertices: the texel alone.
const char* VertexBuilder_BuiltinWhitePixelSource();
