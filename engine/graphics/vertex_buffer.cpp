// The vertex buffer table, freezing into GPU buffers, and the element writers
// (checked and unchecked) with the compiled-code fast paths.
#include "engine/graphics/vertex_buffer.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/vertex_buffer_internal.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_format.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

namespace {

// The table: a null slot is free; 32 slots at first, doubled when full.
std::vector<CVertexBuffer*>& Table() { return Graphics_State().vertexBuffers; }

// Frees the bytes, the GPU buffer and the record itself. The pointer is dead afterwards, so the
// caller has to clear its table slot or drop the table.
void DeleteRecord(CVertexBuffer* buffer) {
    if (buffer == nullptr) return;
    MemoryManager::Free(buffer->data);
    if (buffer->gpuBuffer != nullptr) {
        GPUVertexBuffer_Release(buffer->gpuBuffer);
        delete buffer->gpuBuffer;
    }
    delete buffer;
}

}  // namespace

int32_t VertexBuffer_Create(uint32_t capacity) {
    uint8_t* data = static_cast<uint8_t*>(MemoryManager::Alloc(capacity, VANTOR_HERE, true));
    // A missing block counts as failure only when bytes were asked for. An empty buffer is valid
    // and gets its block from VertexBuffer_Grow at the first write.
    if (data == nullptr && capacity > 0) return -1;
    auto* buffer = new CVertexBuffer();
    buffer->data = data;
    buffer->capacity = capacity;
    // The first 32 slots must exist before the search, because doubling an empty table would leave
    // it empty.
    if (Table().empty()) Table().resize(32, nullptr);
    size_t slot = 0;
    while (slot < Table().size() && Table()[slot] != nullptr) ++slot;
    // With 32 slots taken, slot is 32 and the table grows to 64, which makes slot the first of the
    // new null entries.
    if (slot == Table().size()) Table().resize(Table().size() * 2, nullptr);
    Table()[slot] = buffer;
    return static_cast<int32_t>(slot);
}

// Returns null for an index out of range as well as for a deleted buffer, so callers need one test
// for both.
CVertexBuffer* VertexBuffer_Get(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Table().size()) return nullptr;
    return Table()[static_cast<size_t>(index)];
}

bool VertexBuffer_Delete(int32_t index) {
    CVertexBuffer* buffer = VertexBuffer_Get(index);
    if (buffer == nullptr) return false;
    DeleteRecord(buffer);
    // Clearing the slot frees the index, and a later VertexBuffer_Create may return the same
    // number for a different buffer.
    Table()[static_cast<size_t>(index)] = nullptr;
    return true;
}

// Moves the written vertices to a GPU buffer and gives up the CPU copy. The buffer must not be
// null. The GPU buffer is made for vertexCount vertices of the format, and writePos bytes are
// uploaded, which has to happen before the data is freed. Once frozen is set,
// VertexBuffer_IsWritable refuses further writes.
int32_t VertexBuffer_Freeze(CVertexBuffer* buffer) {
    buffer->gpuBuffer = GPUVertexBuffer_Create(buffer->format, buffer->vertexCount, 0);
    GPUVertexBuffer_Update(buffer->gpuBuffer, buffer->data, buffer->writePos);
    buffer->frozen = true;
    MemoryManager::Free(buffer->data);
    buffer->data = nullptr;
    return 0;
}

// Drops the GPU half of each buffer while the records and their indices stay in the table.
void VertexBuffer_ReleaseGPUBuffers() {
    for (CVertexBuffer* buffer : Table()) {
        if (buffer == nullptr || buffer->gpuBuffer == nullptr) continue;
        GPUVertexBuffer_Release(buffer->gpuBuffer);
        delete buffer->gpuBuffer;
        // Without this, a later DeleteRecord would release the same GPU buffer a second time.
        buffer->gpuBuffer = nullptr;
    }
}

void VertexBuffer_FreeAll() {
    for (CVertexBuffer* buffer : Table()) DeleteRecord(buffer);
    // The slots hold dead pointers after the loop, so they are dropped together. The next
    // VertexBuffer_Create finds an empty table and starts again at 32 slots.
    Table().clear();
    Table().shrink_to_fit();
}

// Makes sure that at least needed bytes are allocated, counted from the start of the buffer and
// not from writePos. False means that the bytes could not be had and nothing may be written.
bool VertexBuffer_Grow(CVertexBuffer* buffer, uint32_t needed, uint32_t stride) {
    if (buffer->data != nullptr && buffer->capacity >= needed) return true;
    // Capacity grows by half plus one stride, in 64 bits so that the sum cannot wrap. From 100
    // bytes with stride 20 and 120 needed, it becomes 100 + 50 + 20 = 170. The added stride, or 1,
    // also gets an empty buffer off zero.
    uint64_t capacity = buffer->data != nullptr ? buffer->capacity : 0;
    while (capacity < needed) capacity = capacity + capacity / 2 + (stride > 0 ? stride : 1);
    if (capacity > 0x7FFFFFFFull) return false;
    // A buffer made empty (no bytes) gets its first block here.
    if (buffer->data == nullptr) buffer->capacity = 0;
    void* block = buffer->data != nullptr
                      ? MemoryManager::Realloc(buffer->data, static_cast<size_t>(capacity), VANTOR_HERE)
                      : MemoryManager::Alloc(static_cast<size_t>(capacity), VANTOR_HERE, true);
    // The result is checked before it is stored, so a failure does not overwrite the buffer's
    // pointer with null.
    if (block == nullptr) return false;
    buffer->data = static_cast<uint8_t*>(block);
    // Clears the added tail alone, in the example bytes 100 to 169. It needs the old capacity, so
    // the field is updated afterwards.
    std::memset(buffer->data + buffer->capacity, 0, static_cast<size_t>(capacity - buffer->capacity));
    buffer->capacity = static_cast<uint32_t>(capacity);
    return true;
}

// Null counts as not writable, so the result of VertexBuffer_Get can be passed in unchecked.
bool VertexBuffer_IsWritable(const CVertexBuffer* buffer) { return buffer != nullptr && !buffer->frozen; }

// --- element writers ------------------------------------------------------------------

namespace {

// One writer: the element it looks for and how it reads its values.
enum class Values { Floats, ColourAlpha, Argb, Ubyte4 };

// Describes one script function as data, so that the checked and the plain routine share the same
// rules for reading arguments. floatCount matters for Values::Floats alone.
struct Writer {
    const char* name;
    int argCount;      // with the buffer
    int32_t usage;     // 0: any usage (matched by type alone)
    int32_t type;
    Values values;
    int floatCount;
};

// A row's index becomes the template argument N of its two routines, so adding a row is enough to
// create and register both. argCount includes the buffer: vertex_position takes buffer, x and y,
// hence 3. The two spellings of colour are separate rows with equal behaviour.
constexpr Writer kWriters[] = {
    {"vertex_position", 3, VU_POSITION, VET_FLOAT2, Values::Floats, 2},
    {"vertex_position_3d", 4, VU_POSITION, VET_FLOAT3, Values::Floats, 3},
    {"vertex_colour", 3, VU_COLOR, VET_COLOUR, Values::ColourAlpha, 0},
    {"vertex_color", 3, VU_COLOR, VET_COLOUR, Values::ColourAlpha, 0},
    {"vertex_argb", 2, VU_COLOR, VET_COLOUR, Values::Argb, 0},
    {"vertex_texcoord", 3, VU_TEXCOORD, VET_FLOAT2, Values::Floats, 2},
    {"vertex_normal", 4, VU_NORMAL, VET_FLOAT3, Values::Floats, 3},
    {"vertex_float1", 2, 0, VET_FLOAT1, Values::Floats, 1},
    {"vertex_float2", 3, 0, VET_FLOAT2, Values::Floats, 2},
    {"vertex_float3", 4, 0, VET_FLOAT3, Values::Floats, 3},
    {"vertex_float4", 5, 0, VET_FLOAT4, Values::Floats, 4},
    {"vertex_ubyte4", 5, 0, VET_UBYTE4, Values::Ubyte4, 0},
};
constexpr int kWriterCount = sizeof(kWriters) / sizeof(kWriters[0]);

// The element bytes of a writer's arguments (after the buffer); their size.
int32_t ElementBytes(const Writer& w, RValue* args, uint8_t out[16]) {
    if (w.values == Values::Floats) {
        // Argument 0 is the buffer, so values start at 1. Four floats fill the 16 bytes of out
        // exactly, which is the upper limit for a row's floatCount.
        for (int i = 0; i < w.floatCount; ++i) {
            const float f = Arg_GetFloat(args, 1 + i);
            std::memcpy(out + 4 * i, &f, 4);
        }
        return 4 * w.floatCount;
    }
    uint32_t word = 0;
    if (w.values == Values::ColourAlpha) {
        word = VertexBuffer_ColourWord(Arg_GetUint32(args, 1), Arg_GetFloat(args, 2));
    } else if (w.values == Values::Argb) {
        word = Arg_GetUint32(args, 1);
    } else {
        // Each value keeps its low 8 bits and is not clamped: 300 is stored as 44.
        for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(Arg_GetUint32(args, 1 + i) & 0xFF);
        return 4;
    }
    std::memcpy(out, &word, 4);
    return 4;
}

// The element a writer fills: the first unwritten one of its usage and type
// (or type alone); *alreadyWritten when only written ones match.
const VertexElement* FindElement(const CVertexFormat* format, const Writer& w, uint32_t writtenMask,
                                 bool* alreadyWritten) {
    *alreadyWritten = false;
    for (int32_t i = 0; i < format->elementCount; ++i) {
        const VertexElement& e = format->elements[i];
        // A usage of 0 in the row matches on type alone, so vertex_float2 can fill a position as
        // well as a texture coordinate.
        if (e.type != w.type || (w.usage != 0 && e.usage != w.usage)) continue;
        // Skipping written elements lets repeated calls fill repeated elements: with two texture
        // coordinates in the format, the second call lands in the second one.
        if ((writtenMask & static_cast<uint32_t>(e.bit)) != 0) {
            *alreadyWritten = true;
            continue;
        }
        return &e;
    }
    return nullptr;
}

// Writes one element at its place in the current vertex and reports misuse as an error. Every
// early return leaves writtenMask, vertexCount and writePos unchanged. The script result is 0 in
// all cases.
void CheckedWrite(const Writer& w, RValue* result, int argc, RValue* args) {
    RValue_InitReal(result, 0.0);
    if (argc != w.argCount) {
        ReportError("VERTEX BUILDER: Illegal argument count");
        return;
    }
    CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (!VertexBuffer_IsWritable(buffer)) {
        ReportError("VERTEX BUILDER: Illegal vertex buffer specified.");
        return;
    }
    // -1 means that no format is active for writing, so neither stride nor offsets are known.
    if (buffer->writeFormat == -1) {
        ReportError("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return;
    }
    const CVertexFormat* format = VertexFormat_Find(buffer->writeFormat);
    if (format == nullptr) {
        ReportError("VERTEX BUILDER: vertex format invalid\n\n");
        return;
    }
    const uint32_t stride = static_cast<uint32_t>(format->stride);
    // Room is made for the whole vertex, not just this element, so an element at any offset within
    // the stride fits.
    if (!VertexBuffer_Grow(buffer, buffer->writePos + stride, stride)) {
        ReportError("VERTEX BUILDER: could not grow the vertex buffer");
        return;
    }
    bool alreadyWritten = false;
    const VertexElement* element = FindElement(format, w, buffer->writtenMask, &alreadyWritten);
    if (element == nullptr) {
        ReportError(alreadyWritten ? "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"
                                   : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
        return;
    }
    const uint32_t bit = static_cast<uint32_t>(element->bit);
    buffer->writtenMask |= bit;
    // Elements of a named usage are expected in format order. Each lower bit still missing gives
    // one warning: writing bit 4 first warns for bits 1 and 2. The write goes on regardless.
    if (w.usage != 0) {
        for (uint32_t earlier = 1; earlier < bit; earlier <<= 1) {
            if ((buffer->writtenMask & earlier) == 0) {
                ReleaseConsole->Output(
                    "warning - %s - vertex buffer is being filled out of order, should be filled in same order as "
                    "format declaration\n",
                    w.name);
            }
        }
    }
    uint8_t bytes[16];
    const int32_t size = ElementBytes(w, args, bytes);
    // The element's offset decides the place, so data written out of order still lands correctly.
    std::memcpy(buffer->data + buffer->writePos + element->offset, bytes, static_cast<size_t>(size));
    // The vertex is complete once all the format's bits are set, for example 1 | 2 | 4 = 7. Only
    // then does writePos move, by a full stride, and the mask starts over for the next vertex.
    if (buffer->writtenMask == static_cast<uint32_t>(format->elementBits)) {
        buffer->writtenMask = 0;
        ++buffer->vertexCount;
        buffer->writePos += stride;
    }
}

// Appends bytes in call order (the unchecked writers and fast paths); a
// buffer that cannot be written is left alone.
void Append(CVertexBuffer* buffer, const uint8_t* bytes, uint32_t size) {
    if (!VertexBuffer_IsWritable(buffer) || buffer->writeFormatRecord == nullptr) return;
    const uint32_t stride = static_cast<uint32_t>(buffer->writeFormatRecord->stride);
    // Asks for at least a full stride: a 4-byte colour in a 20-byte format reserves 20 bytes.
    const uint32_t room = size > stride ? size : stride;
    if (!VertexBuffer_Grow(buffer, buffer->writePos + room, stride)) return;
    std::memcpy(buffer->data + buffer->writePos, bytes, size);
    // The position moves by the element's own size, so the calls must follow the format's order
    // and sizes; nothing here compares them with it.
    buffer->writePos += size;
    // A vertex is counted after elementsPerVertex calls. This progress is separate from the
    // writtenMask of CheckedWrite, so a vertex has to be finished by the same kind of writer that
    // began it.
    if (++buffer->elementCounter >= buffer->elementsPerVertex) {
        buffer->elementCounter = 0;
        ++buffer->vertexCount;
    }
}

// The silent counterpart of CheckedWrite: bad input is dropped without an error, and the script
// result is not set. Surplus arguments are ignored, but too few stop the call before any is read.
void PlainWrite(const Writer& w, int argc, RValue* args) {
    if (argc < w.argCount) return;
    CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) return;
    uint8_t bytes[16];
    const int32_t size = ElementBytes(w, args, bytes);
    Append(buffer, bytes, static_cast<uint32_t>(size));
}

// Turns a row index into a function of its own, since a binding takes a plain function and has no
// place for the row.
template <int N>
BUILTIN(F_CheckedWriter) {
    CheckedWrite(kWriters[N], result, argc, args);
}

template <int N>
BUILTIN(F_PlainWriter) {
    PlainWrite(kWriters[N], argc, args);
}

// The writers' binding rows (the checked routines), one per row of kWriters.
template <int... N>
constexpr std::array<BuiltinEntry, sizeof...(N)> WriterEntries(std::integer_sequence<int, N...>) {
    return {{{kWriters[N].name, F_CheckedWriter<N>, kWriters[N].argCount}...}};
}
// Built at compile time from the checked routines, so these are the ones bound at registration.
constexpr auto kWriterEntries = WriterEntries(std::make_integer_sequence<int, kWriterCount>());

template <int... N>
void AddWriterRebinds(std::integer_sequence<int, N...>) {
    (ReleaseMode_AddRebind(kWriters[N].name, F_CheckedWriter<N>, F_PlainWriter<N>), ...);
}

// Expands to one rebind per row, by name, so all writers change mode together.
template <int... N>
void RebindWriters(bool validating, std::integer_sequence<int, N...>) {
    (Function_Rebind(kWriters[N].name, validating ? F_CheckedWriter<N> : F_PlainWriter<N>), ...);
}

}  // namespace

// Packs alpha into the top byte above the low 24 bits of the colour, replacing any top byte it
// had. Alpha 0.5 gives 127.5, cut to 127, so colour 0x0000FF becomes 0x7F0000FF.
uint32_t VertexBuffer_ColourWord(uint32_t colour, float alpha) {
    const float scaled = alpha * 255.0f;
    uint32_t byte = 0;
    // Tested before the cast, because a float beyond the integer's range must not be converted.
    // Negative values and NaN keep the initial 0.
    if (scaled >= 256.0f) {
        byte = 255;
    } else if (scaled >= 0.0f) {  // also false for NaN
        byte = static_cast<uint32_t>(scaled);
    }
    return (byte << 24) | (colour & 0xFFFFFFu);
}

// Binds the checked routines first, then hands over each checked and plain pair for release mode.
void VertexBuffer_RegisterWriters() {
    RegisterBuiltins(kWriterEntries);
    AddWriterRebinds(std::make_integer_sequence<int, kWriterCount>());
}

void VertexBuffer_RebindWriters(bool validating) {
    RebindWriters(validating, std::make_integer_sequence<int, kWriterCount>());
}

// Takes typed values and so skips the argument reading of the plain writer. The bytes equal those
// of vertex_position, and an invalid index yields null, which Append ignores.
void F_VertexPosition_Direct(int32_t index, float x, float y) {
    uint8_t bytes[8];
    std::memcpy(bytes, &x, 4);
    std::memcpy(bytes + 4, &y, 4);
    Append(VertexBuffer_Get(index), bytes, 8);
}

void F_VertexColour_Direct(int32_t index, int32_t colour, float alpha) {
    // Uses the same packing as the script writers, so both paths store identical colours.
    const uint32_t word = VertexBuffer_ColourWord(static_cast<uint32_t>(colour), alpha);
    uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    Append(VertexBuffer_Get(index), bytes, 4);
}
