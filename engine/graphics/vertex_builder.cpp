// The vertex batch: allocation, flushing through a ring of dynamic GPU
// vertex buffers, and the fan-to-list conversion. Textured triangle lists
// (the quad case) are written straight into a mapped ring buffer region and
// drawn from it, through changes of texture (one mapping for all, a draw
// per texture's piece); every other batch is built in heap memory and
// copied into the ring when it is drawn.
#include "engine/graphics/vertex_builder.h"

#include <bit>
#include <cstring>

#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/vertex_builder_internal.h"
#include "engine/graphics/vertex_format.h"
#include "engine/graphics/vertex_outside_drop.h"
#include "engine/graphics/vertex_white_runs.h"
#include "engine/memory/memory_manager.h"

namespace {

using Ring = GraphicsState::Ring;

VertexBatchState& Batch() { return VertexBuilder_Batch(); }
Ring& TheRing() { return Graphics_State().ring; }

uint32_t NextPow2(uint64_t n) {
    uint64_t p = 1;
    while (p < n) p <<= 1;
    return p > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(p);
}

// A ring buffer with room for `bytes` that the GPU is not reading this frame;
// null when none can be made.
GPUVertexBuffer* ChooseRingBuffer(uint32_t bytes, int32_t stride, int32_t format) {
    GPUVertexBuffer* current = TheRing().current;
    if (current != nullptr) {
        const uint32_t s = static_cast<uint32_t>(stride);
        const uint64_t aligned = (static_cast<uint64_t>(current->writeOffset) + s - 1) / s * s;
        current->writeOffset = aligned > current->size ? current->size : static_cast<uint32_t>(aligned);
        if (static_cast<uint64_t>(current->writeOffset) + bytes <= current->size) return current;
    }
    GPUVertexBuffer* start = current != nullptr && current->next != nullptr ? current->next : TheRing().head;
    GPUVertexBuffer* candidate = start;
    for (int32_t visited = 0; candidate != nullptr && visited < TheRing().count; ++visited) {
        if (candidate->size >= bytes && candidate->lastFrameUsed + 1 <= Batch().frame) {
            candidate->writeOffset = 0;
            TheRing().current = candidate;
            return candidate;
        }
        candidate = candidate->next != nullptr ? candidate->next : TheRing().head;
    }
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return nullptr;
    uint32_t size = bytes > VERTEX_RING_MIN_BYTES ? bytes : VERTEX_RING_MIN_BYTES;
    size = size / static_cast<uint32_t>(stride) * static_cast<uint32_t>(stride);
    auto* record = new GPUVertexBuffer();
    record->usageFlags = 2;
    record->format = format;
    record->stride = stride;
    record->size = size;
    GpuBufferDesc desc;
    desc.byteWidth = size;
    desc.usage = GpuUsage::Dynamic;
    desc.bindFlags = GPU_BIND_VERTEX_BUFFER;
    desc.cpuAccessFlags = GPU_CPU_ACCESS_WRITE;
    GR_CHECK_HR(device->CreateBuffer(desc, nullptr, &record->buffer), "GR_Gpu_Device->CreateBuffer");
    if (!record->buffer) {
        delete record;
        return nullptr;
    }
    if (TheRing().tail != nullptr) {
        TheRing().tail->next = record;
    } else {
        TheRing().head = record;
    }
    TheRing().tail = record;
    ++TheRing().count;
    TheRing().current = record;
    return record;
}

// Uploads and draws one batch (already detached from the batch state).
void DrawBatch(int32_t type, GpuTexture* texture, int32_t format, int32_t stride, int32_t count) {
    if (GR_Gpu_Device() == nullptr || GR_Gpu_Context() == nullptr || stride <= 0) return;
    int32_t drawType = type;
    int64_t uploadCount = count;
    if (type == PRIM_TRIANGLEFAN) {
        if (count < 3) return;
        drawType = PRIM_TRIANGLELIST;
        uploadCount = 3 * static_cast<int64_t>(count - 2);
    }
    if (uploadCount <= 0) return;
    const uint64_t bytes64 = static_cast<uint64_t>(uploadCount) * static_cast<uint64_t>(stride);
    if (bytes64 > 0x7FFFFFFFu) return;
    const uint32_t bytes = static_cast<uint32_t>(bytes64);
    GPUVertexBuffer* target = ChooseRingBuffer(bytes, stride, format);
    if (target == nullptr) return;
    IGpuContext* context = GR_Gpu_Context();
    GpuMappedSubresource mapped;
    const GpuMap mode = target->writeOffset != 0 ? GpuMap::WriteNoOverwrite : GpuMap::WriteDiscard;
    const GpuResult hr = context->Map(target->buffer.Get(), 0, mode, 0, &mapped);
    GR_CHECK_HR(hr, "GR_Gpu_Context->Map");
    if (Gpu_Failed(hr) || mapped.data == nullptr) return;
    target->lastFrameUsed = Batch().frame;
    uint8_t* out = static_cast<uint8_t*>(mapped.data) + target->writeOffset;
    const uint8_t* in = Batch().memory;
    if (type == PRIM_TRIANGLEFAN) {
        const size_t s = static_cast<size_t>(stride);
        for (int32_t i = 1; i <= count - 2; ++i) {
            std::memcpy(out, in, s);
            std::memcpy(out + s, in + static_cast<size_t>(i) * s, 2 * s);
            out += 3 * s;
        }
    } else {
        std::memcpy(out, in, bytes);
    }
    context->Unmap(target->buffer.Get(), 0);
    const uint32_t colours = VertexBuilder_VertexColours(in, format, stride, count);
    const int stage = Shader_BaseTextureStage();
    GR_Gpu_SetTexture(stage, texture);
    const uint32_t offset = target->writeOffset;
    target->writeOffset += bytes;
    VertexBuilder_Draw(drawType, static_cast<int32_t>(uploadCount), offset, format, target->buffer.Get(), colours);
}

bool WritesDirectly(int32_t type, int32_t format) {
    return type == PRIM_TRIANGLELIST && format == VERTEX_FORMAT_TEXTURED && Batch().stride == VERTEX_FORMAT_TEXTURED;
}

void UseHeap() {
    Batch().memory = Batch().heap;
    Batch().capacityBytes = Batch().heapCapacityBytes;
    Batch().capacityVertices = Batch().heapCapacityVertices;
}

// Unmaps the ring buffer the batch is written into (without drawing) and
// points the batch back at the heap memory.
void EndDirect() {
    GPUVertexBuffer* target = Batch().direct;
    if (target == nullptr) return;
    Batch().direct = nullptr;
    UseHeap();
    IGpuContext* context = GR_Gpu_Context();
    if (context != nullptr && target->buffer) context->Unmap(target->buffer.Get(), 0);
}

// Maps a ring buffer region for the batch just started with `count`
// vertices. The region asked for is the larger of those vertices and the
// last batch drawn this way (within the heap capacity), so that a run of
// large batches takes a fresh buffer at the start instead of splitting. The
// batch may grow up to the heap capacity or the end of the buffer,
// whichever comes first. False leaves the batch in the heap memory (the
// copy is made when it is drawn).
bool BeginDirect(int32_t count) {
    VertexBatchState& b = Batch();
    IGpuContext* context = GR_Gpu_Context();
    if (GR_Gpu_Device() == nullptr || context == nullptr || count < 0) return false;
    const uint32_t stride = static_cast<uint32_t>(b.stride);
    uint64_t expected = b.lastDirectBytes < b.heapCapacityBytes ? b.lastDirectBytes : b.heapCapacityBytes;
    const uint64_t first = static_cast<uint64_t>(count) * stride;
    if (expected < first) expected = first;
    if (expected > 0x7FFFFFFFu) return false;
    GPUVertexBuffer* target = ChooseRingBuffer(static_cast<uint32_t>(expected), b.stride, b.format);
    if (target == nullptr || !target->buffer || target->writeOffset > target->size) return false;
    GpuMappedSubresource mapped;
    const GpuMap mode = target->writeOffset != 0 ? GpuMap::WriteNoOverwrite : GpuMap::WriteDiscard;
    const GpuResult hr = context->Map(target->buffer.Get(), 0, mode, 0, &mapped);
    if (Gpu_Failed(hr) || mapped.data == nullptr) return false;
    target->lastFrameUsed = b.frame;
    const uint32_t roomVertices = (target->size - target->writeOffset) / stride;
    const uint32_t limit = static_cast<uint32_t>(b.heapCapacityVertices > count ? b.heapCapacityVertices : count);
    b.direct = target;
    b.memory = static_cast<uint8_t*>(mapped.data) + target->writeOffset;
    b.capacityVertices = static_cast<int32_t>(roomVertices < limit ? roomVertices : limit);
    b.capacityBytes = static_cast<uint32_t>(b.capacityVertices) * stride;
    return true;
}

// Draws a batch written into its mapped ring buffer region: the pieces of
// the textures before the current one, each with its texture, then the
// current texture's unless `current` is false (the batch is dropped).
void DrawDirect(int32_t type, GpuTexture* texture, int32_t format, int32_t stride, int32_t count, bool current) {
    VertexBatchState& b = Batch();
    GPUVertexBuffer* target = b.direct;
    VertexBatchPiece pieces[VERTEX_BATCH_MAX_PIECES + 1];
    int32_t n = b.pieceCount;
    std::memcpy(pieces, b.pieces, sizeof(VertexBatchPiece) * static_cast<size_t>(n));
    if (current) pieces[n++] = {texture, b.textureFirst, count - b.textureFirst};
    const int32_t end = current ? count : b.textureFirst;
    b.pieceCount = 0;
    b.textureFirst = 0;
    // Read while the region is still mapped: each piece's colours, and for
    // a piece of tinted vertices its large runs of white triangles, drawn
    // apart.
    VertexColourRun runs[VERTEX_BATCH_MAX_PIECES + 1][VERTEX_WHITE_RUNS_MAX];
    int32_t runCounts[VERTEX_BATCH_MAX_PIECES + 1] = {};
    if (target != nullptr && stride > 0) {
        const bool split = type == PRIM_TRIANGLELIST && format == VERTEX_FORMAT_TEXTURED &&
                           stride == VERTEX_FORMAT_TEXTURED && VertexBuilder_SplitsWhiteRuns();
        const float minArea = VertexBuilder_WhiteRunSettings().minArea;
        for (int32_t i = 0; i < n; ++i) {
            const uint8_t* first = b.memory + static_cast<size_t>(pieces[i].first) * static_cast<size_t>(stride);
            const uint32_t colours = VertexBuilder_VertexColours(first, format, stride, pieces[i].count);
            runCounts[i] = 1;
            runs[i][0] = {0, pieces[i].count, colours, pieces[i].count};
            if (split && (colours & VERTEX_COLOURS_WHITE) == 0)
                runCounts[i] = VertexBuilder_WhiteRuns(reinterpret_cast<const VertexTextured*>(first), pieces[i].count,
                                                       minArea, runs[i]);
        }
    }
    // Then each run's triangles wholly outside the clip volume are left out
    // (the rest moved up within the run, in order), and in a few large runs
    // the triangles that reach beyond its edges are drawn apart.
    float matrix[16];
    constexpr int32_t kSplitRunsMax = 4;
    VertexDrawPart parts[kSplitRunsMax][VERTEX_CLIP_PARTS_MAX];
    int32_t partCounts[kSplitRunsMax] = {};
    int8_t partSet[VERTEX_BATCH_MAX_PIECES + 1][VERTEX_WHITE_RUNS_MAX];
    std::memset(partSet, -1, sizeof partSet);
    int32_t splitRuns = 0;
    if (target != nullptr && type == PRIM_TRIANGLELIST && format == VERTEX_FORMAT_TEXTURED &&
        stride == VERTEX_FORMAT_TEXTURED && VertexBuilder_DropsOutsideWith(matrix)) {
        for (int32_t i = 0; i < n; ++i) {
            auto* first = reinterpret_cast<VertexTextured*>(b.memory) + pieces[i].first;
            for (int32_t r = 0; r < runCounts[i]; ++r) {
                VertexColourRun& run = runs[i][r];
                VertexBeyondList beyond;
                run.drawn = VertexBuilder_DropOutsideTriangles(first + run.first, run.count, matrix, &beyond);
                if (splitRuns == kSplitRunsMax || run.drawn < 3 * 2 * VERTEX_CLIP_INSIDE_RUN_MIN) continue;
                const int32_t made = VertexBuilder_ClipParts(beyond, run.drawn, parts[splitRuns]);
                if (made <= 1) continue;
                partCounts[splitRuns] = made;
                partSet[i][r] = static_cast<int8_t>(splitRuns++);
            }
        }
    }
    EndDirect();
    if (target == nullptr || end <= 0 || stride <= 0 || GR_Gpu_Device() == nullptr || GR_Gpu_Context() == nullptr)
        return;
    const int stage = Shader_BaseTextureStage();
    const uint32_t offset = target->writeOffset;
    for (int32_t i = 0; i < n; ++i) {
        if (pieces[i].count <= 0) continue;
        GR_Gpu_SetTexture(stage, pieces[i].texture);
        for (int32_t r = 0; r < runCounts[i]; ++r) {
            const VertexColourRun& run = runs[i][r];
            const uint32_t at =
                offset + static_cast<uint32_t>(pieces[i].first + run.first) * static_cast<uint32_t>(stride);
            if (run.drawn == 0) {
                // A run left with nothing to draw still counts as the batch's draw.
                VertexBuilder_CountDraw();
            } else if (partSet[i][r] < 0) {
                VertexBuilder_Draw(type, run.drawn, at, format, target->buffer.Get(), run.colours);
            } else {
                const int32_t set = partSet[i][r];
                for (int32_t p = 0; p < partCounts[set]; ++p)
                    VertexBuilder_Draw(type, parts[set][p].count,
                                       at + static_cast<uint32_t>(parts[set][p].first) * static_cast<uint32_t>(stride),
                                       format, target->buffer.Get(), run.colours);
            }
        }
    }
    const uint32_t bytes = static_cast<uint32_t>(end) * static_cast<uint32_t>(stride);
    target->writeOffset += bytes;
    b.lastDirectBytes = bytes;
}

// Whether a batch in a mapped region can go on with another texture for
// `count` more vertices: everything else as for a batch that goes on.
bool TakesAnotherTexture(const VertexBatchState& b, int32_t type, GpuTexture* texture, int32_t format, int32_t count) {
    return b.direct != nullptr && texture != b.texture && type == b.type && format == b.format && !b.noAppend &&
           GR_RenderStates().AnyDirty() == 0 && b.pieceCount < VERTEX_BATCH_MAX_PIECES &&
           b.count + count <= b.capacityVertices && b.count + count <= b.heapCapacityVertices;
}

}  // namespace

void* VertexBuilder_Alloc(int32_t type, GpuTexture* texture, int32_t format, int32_t count) {
    VertexBatchState& b = Batch();
    if (count < 0) count = 0;
    if (TakesAnotherTexture(b, type, texture, format, count)) {
        // The piece of the texture so far is done (one without vertices is
        // left out); the stage's texture is recorded as its draw would have
        // left it.
        if (b.count > b.textureFirst) {
            b.pieces[b.pieceCount++] = {b.texture, b.textureFirst, b.count - b.textureFirst};
            GR_RenderStates().SetTexture(Shader_BaseTextureStage(), b.texture);
        }
        b.texture = texture;
        b.textureFirst = b.count;
        uint8_t* result = b.memory + static_cast<size_t>(b.count) * static_cast<size_t>(b.stride);
        b.count += count;
        return result;
    }
    const bool continues = texture == b.texture && type == b.type && format == b.format &&
                           GR_RenderStates().AnyDirty() == 0 && !b.noAppend && b.count + count <= b.heapCapacityVertices;
    int32_t carried;
    bool fresh = false;
    if (continues && (b.direct == nullptr || b.count + count <= b.capacityVertices)) {
        carried = b.count;
    } else {
        // A batch that goes on but no longer fits its mapped region is drawn
        // here and goes on in a fresh region.
        const int32_t previous = b.count;
        VertexBuilder_Flush();
        b.type = type;
        b.texture = texture;
        b.format = format;
        b.stride = VertexFormat_Stride(format);
        if (b.stride <= 0) b.stride = 1;
        b.noAppend = type == PRIM_LINESTRIP || type == PRIM_TRIANGLESTRIP || type == PRIM_TRIANGLEFAN;
        carried = !continues && previous + count > b.heapCapacityVertices && previous + count <= VERTEX_BATCH_MAX_VERTICES
                      ? previous
                      : 0;
        fresh = true;
    }
    const uint64_t needed = (static_cast<uint64_t>(carried) + static_cast<uint64_t>(count)) * static_cast<uint64_t>(b.stride);
    const uint64_t inUse = static_cast<uint64_t>(b.count + count) * static_cast<uint64_t>(b.stride);
    const uint64_t want = needed > inUse ? needed : inUse;
    if (want > b.heapCapacityBytes) {
        const uint32_t capacity = NextPow2(want);
        b.heap = static_cast<uint8_t*>(MemoryManager::Realloc(b.heap, capacity, VANTOR_HERE));
        b.heapCapacityBytes = capacity;
        b.heapCapacityVertices = static_cast<int32_t>(capacity / static_cast<uint32_t>(b.stride));
        if (b.direct == nullptr) UseHeap();
    }
    if (fresh && WritesDirectly(type, format)) BeginDirect(count);
    uint8_t* result = b.memory + static_cast<size_t>(b.count) * static_cast<size_t>(b.stride);
    b.count += count;
    return result;
}

void VertexBuilder_Unalloc(int32_t count) {
    if (count <= 0) return;
    // Only the current texture's vertices: the pieces before stay.
    VertexBatchState& b = Batch();
    b.count = count >= b.count - b.textureFirst ? b.textureFirst : b.count - count;
}

void VertexBuilder_Flush() {
    VertexBatchState& b = Batch();
    if (b.type != -1) {
        const int32_t type = b.type, format = b.format, stride = b.stride, count = b.count;
        GpuTexture* texture = b.texture;
        b.count = 0;
        b.type = -1;
        b.noAppend = true;
        if (b.direct != nullptr) {
            DrawDirect(type, texture, format, stride, count, true);
        } else if (count > 0) {
            DrawBatch(type, texture, format, stride, count);
        }
    }
    GR_RenderStates().ApplyDirty();
}

namespace {

// Draws the pieces of the textures before the current one, which a batch
// that changed texture would have drawn already, and leaves the current
// texture's vertices undrawn.
void DrawEarlierPieces() {
    VertexBatchState& b = Batch();
    if (b.pieceCount > 0 && b.direct != nullptr) DrawDirect(b.type, b.texture, b.format, b.stride, b.count, false);
    b.pieceCount = 0;
    b.textureFirst = 0;
}

}  // namespace

void VertexBuilder_Discard() {
    VertexBatchState& b = Batch();
    DrawEarlierPieces();
    EndDirect();
    b.count = 0;
    b.type = -1;
    b.noAppend = true;
}

namespace {

// The colour word of vertex `i`, `Stride` bytes apart from the next, read as
// one little-endian word (alpha the top byte).
template <size_t Stride>
[[gnu::always_inline]] inline uint32_t ColourWord(const uint8_t* colours, int32_t i) {
    static_assert(std::endian::native == std::endian::little, "alpha is the top byte of the word");
    uint32_t word;
    std::memcpy(&word, colours + static_cast<size_t>(i) * Stride, sizeof word);
    return word;
}

// The AND of the colour words of `count` vertices: its alpha byte is 255
// only when every vertex's is, and it is all ones only when every vertex is
// white. Four words at a time, into separate words.
template <size_t Stride, bool kOneAlpha>
uint32_t ScanColourWords(const uint8_t* colours, int32_t count) {
    uint32_t a0 = 0xFFFFFFFFu, a1 = 0xFFFFFFFFu, a2 = 0xFFFFFFFFu, a3 = 0xFFFFFFFFu;
    uint32_t o0 = 0, o1 = 0, o2 = 0, o3 = 0;
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const uint32_t w0 = ColourWord<Stride>(colours, i), w1 = ColourWord<Stride>(colours, i + 1);
        const uint32_t w2 = ColourWord<Stride>(colours, i + 2), w3 = ColourWord<Stride>(colours, i + 3);
        a0 &= w0, a1 &= w1, a2 &= w2, a3 &= w3;
        o0 |= w0, o1 |= w1, o2 |= w2, o3 |= w3;
    }
    for (; i < count; ++i) {
        const uint32_t w = ColourWord<Stride>(colours, i);
        a0 &= w, o0 |= w;
    }
    const uint32_t all = a0 & a1 & a2 & a3, any = o0 | o1 | o2 | o3;
    if (all < 0xFF000000u) {
        // One alpha below 255 at every vertex: that alpha in bits 8-15.
        const uint32_t alpha = all >> 24;
        return kOneAlpha && alpha == any >> 24 ? VERTEX_COLOURS_ONE_ALPHA | alpha << VERTEX_COLOURS_ALPHA_SHIFT : 0u;
    }
    return VERTEX_COLOURS_OPAQUE | (all == 0xFFFFFFFFu ? VERTEX_COLOURS_WHITE : 0u);
}

}  // namespace

uint32_t VertexBuilder_VertexColours(const uint8_t* vertices, int32_t format, int32_t stride, int32_t count) {
    if (vertices == nullptr || stride != format || count <= 0) return 0;
    // Where the colour starts in each built-in layout (red, green, blue, alpha).
    switch (format) {
        case VERTEX_FORMAT_COLOUR: return ScanColourWords<VERTEX_FORMAT_COLOUR, true>(vertices + 12, count);
        case VERTEX_FORMAT_TEXTURED: return ScanColourWords<VERTEX_FORMAT_TEXTURED, false>(vertices + 8, count);
        case VERTEX_FORMAT_3D: return ScanColourWords<VERTEX_FORMAT_3D, false>(vertices + 24, count);
        default: return 0;
    }
}

void VertexBuilder_EndFrame() {
    DrawEarlierPieces();
    EndDirect();
    ++Batch().frame;
    Batch().type = -1;
    Batch().count = 0;
}

void VertexBuilder_SubmitBuffer(int32_t type, int32_t count, uint32_t byteOffset, int32_t format, GpuTexture* texture,
                                GPUVertexBuffer* record) {
    if (record == nullptr) return;
    VertexBuilder_Flush();
    const int stage = Shader_BaseTextureStage();
    GR_Gpu_SetTexture(stage, texture);
    VertexBuilder_Draw(type, count, byteOffset, format, record->buffer.Get());
}

void VertexBuilder_ForgetTexture(const GpuTexture* texture) {
    if (texture == nullptr) return;
    VertexBatchState& b = Batch();
    bool pending = b.texture == texture;
    for (int32_t i = 0; i < b.pieceCount && !pending; ++i) pending = b.pieces[i].texture == texture;
    if (pending) {
        VertexBuilder_Flush();
        b.texture = nullptr;
    }
}

void VertexBuilder_ReleaseRing() {
    if (Batch().direct != nullptr) {
        // The pending vertices live in the buffer being released.
        DrawEarlierPieces();
        EndDirect();
        Batch().type = -1;
        Batch().count = 0;
    }
    GPUVertexBuffer* record = TheRing().head;
    while (record != nullptr) {
        GPUVertexBuffer* next = record->next;
        delete record;
        record = next;
    }
    TheRing() = Ring();
}

void VertexBuilder_CountDraw() { ++Batch().draws; }

VertexBatchInfo VertexBuilder_Info() {
    // The vertex count is the current texture's.
    const VertexBatchState& b = Batch();
    return {b.type,     b.texture, b.format, b.stride,          b.count - b.textureFirst, b.heapCapacityVertices,
            b.heapCapacityBytes, b.noAppend, b.frame, TheRing().count};
}

uint64_t VertexBuilder_DrawCount() { return Batch().draws; }

// --- GPU vertex buffer records ------------------------------------------------------------

GPUVertexBuffer* GPUVertexBuffer_Create(int32_t format, int32_t vertexCount, int32_t flags) {
    IGpuDevice* device = GR_Gpu_Device();
    auto* record = new GPUVertexBuffer();
    record->format = format;
    record->stride = VertexFormat_Stride(format);
    const int64_t size = static_cast<int64_t>(vertexCount) * record->stride;
    record->size = size > 0 && size <= 0x7FFFFFFF ? static_cast<uint32_t>(size) : 0;
    record->usageFlags = flags;
    if (device != nullptr && record->size > 0) {
        GpuBufferDesc desc;
        desc.byteWidth = record->size;
        desc.bindFlags = GPU_BIND_VERTEX_BUFFER;
        if (flags & 2) {
            desc.usage = GpuUsage::Dynamic;
            desc.cpuAccessFlags = GPU_CPU_ACCESS_WRITE;
        } else {
            desc.usage = GpuUsage::Default;
        }
        GR_CHECK_HR(device->CreateBuffer(desc, nullptr, &record->buffer), "GR_Gpu_Device->CreateBuffer");
    }
    return record;
}

void GPUVertexBuffer_Update(GPUVertexBuffer* record, const void* data, uint32_t length) {
    if (record == nullptr || !record->buffer || GR_Gpu_Context() == nullptr || data == nullptr) return;
    const uint32_t n = length < record->size ? length : record->size;
    if (n == 0) return;
    GpuBox box;
    box.left = 0;
    box.right = n;
    box.top = 0;
    box.bottom = 1;
    GR_Gpu_Context()->UpdateSubresource(record->buffer.Get(), 0, &box, data, 0, 0);
}

void GPUVertexBuffer_Release(GPUVertexBuffer* record) {
    if (record != nullptr) record->buffer = nullptr;
}
