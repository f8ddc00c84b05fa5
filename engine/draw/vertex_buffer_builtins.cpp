// The vertex buffer builtins: creation (also from byte buffers), deletion,
// begin / end, freezing, submission through the batch or from the GPU
// buffer, the counters, the registration and the release-mode rebinding.
#include <algorithm>
#include <cstring>

#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/io_provider.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_buffer_internal.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/vertex_format.h"
#include "engine/value/value.h"

namespace {

constexpr uint32_t kDefaultCapacity = 32768;
constexpr uint32_t kMinimumCapacity = 256;
// Byte limit for one allocation in CopyIntoBatch, 589824 bytes; larger submissions are split into
// chunks.
constexpr uint32_t kMaxBatchBytes = 0x90000;
// The largest int32_t value.
constexpr uint32_t kMaxCapacity = 0x7FFFFFFF;

// --- creation and deletion -------------------------------------------------------------

BUILTIN(F_VertexCreateBuffer) {
    // Set first so that each early return leaves -1 as the result; the other creation functions do
    // the same.
    RValue_InitReal(result, -1.0);
    if (argc != 0) {
        ReportError("vertex_create_buffer: Illegal argument count");
        return;
    }
    RValue_InitReal(result, VertexBuffer_Create(kDefaultCapacity));
}

BUILTIN(F_VertexCreateBufferExt) {
    RValue_InitReal(result, -1.0);
    const uint32_t size = Arg_GetUint32(args, 0);
    // A negative size read unsigned would ask for gigabytes.
    if (size > kMaxCapacity) {
        ReportError("vertex_create_buffer_ext: Illegal buffer size %u", size);
        return;
    }
    // Small requests are raised to the minimum, so a size of 0 or 10 gives a 256 byte buffer.
    const int32_t index = VertexBuffer_Create(std::max(size, kMinimumCapacity));
    if (index < 0) {
        ReportError("vertex_create_buffer_ext: could not create vertex buffer");
        return;
    }
    RValue_InitReal(result, index);
}

// Sets up a buffer made from bytes: ended, with the format's layout.
void SetContents(CVertexBuffer* buffer, const CVertexFormat* format, int32_t formatId, uint32_t bytes,
                 int32_t vertexCount) {
    // No partly written vertex and no open write format: the same closed state End leaves behind.
    // The new buffer can therefore be submitted or frozen without a vertex_begin and vertex_end
    // pair.
    buffer->writtenMask = 0;
    buffer->writeFormat = -1;
    buffer->format = formatId;
    buffer->writePos = bytes;
    buffer->vertexCount = vertexCount;
    buffer->elementCounter = 0;
    buffer->elementsPerVertex = static_cast<uint32_t>(format->elementCount);
    buffer->writeFormatRecord = nullptr;
}

// Checks the arguments shared by both forms; the byte buffer and format.
bool FromBufferArgs(const char* name, int argc, int expected, RValue* args, ByteBufferView* view,
                    CVertexFormat** format, int32_t* formatId) {
    if (argc != expected) {
        ReportError("%s: Illegal argument count", name);
        return false;
    }
    const int32_t id = Arg_GetInt32(args, 0);
    if (!Io_Provider().BufferView(id, view) || view->data == nullptr) {
        ReportError("%s: specified buffer doesn't exists", name);
        return false;
    }
    *formatId = Arg_GetInt32(args, 1);
    *format = VertexFormat_Find(*formatId);
    // A positive stride is required because both callers divide byte counts by it.
    if (*format == nullptr || (*format)->stride <= 0) {
        ReportError("%s: specified vertex format doesn't exist", name);
        return false;
    }
    return true;
}

BUILTIN(F_VertexCreateBufferFromBuffer) {
    static const char kName[] = "vertex_create_buffer_from_buffer";
    RValue_InitReal(result, -1.0);
    ByteBufferView view;
    CVertexFormat* format = nullptr;
    int32_t formatId = -1;
    if (!FromBufferArgs(kName, argc, 2, args, &view, &format, &formatId)) return;
    // Takes the smaller of the two so that the copy stays inside the byte buffer's storage even if
    // its used count is larger.
    const uint32_t used = std::min(view.used, view.size);
    const int32_t index = VertexBuffer_Create(std::max(used, kMinimumCapacity));
    CVertexBuffer* buffer = VertexBuffer_Get(index);
    if (buffer == nullptr || buffer->data == nullptr) {
        // The slot may exist without its memory, so it is removed here rather than left behind
        // with no index returned to the script.
        VertexBuffer_Delete(index);
        ReportError("%s: could not create vertex buffer", kName);
        return;
    }
    std::memcpy(buffer->data, view.data, used);
    // The division drops an incomplete last vertex: 100 used bytes with a stride of 24 give 4
    // vertices, though all 100 bytes are copied.
    SetContents(buffer, format, formatId, used, static_cast<int32_t>(used / static_cast<uint32_t>(format->stride)));
    RValue_InitReal(result, index);
}

BUILTIN(F_VertexCreateBufferFromBufferExt) {
    static const char kName[] = "vertex_create_buffer_from_buffer_ext";
    RValue_InitReal(result, -1.0);
    ByteBufferView view;
    CVertexFormat* format = nullptr;
    int32_t formatId = -1;
    if (!FromBufferArgs(kName, argc, 4, args, &view, &format, &formatId)) return;
    int64_t offset = Arg_GetInt32(args, 2);
    const int32_t count = Arg_GetInt32(args, 3);
    // Computed in 64 bits so that a large count cannot wrap into a small size. 200 million
    // vertices of 24 bytes make 4.8 billion bytes, which the next check rejects.
    const int64_t bytes = static_cast<int64_t>(format->stride) * count;
    if (count < 0 || bytes > 0x7FFFFFFF) {
        ReportError("%s: could not create vertex buffer", kName);
        return;
    }
    const int32_t index = VertexBuffer_Create(static_cast<uint32_t>(bytes));
    CVertexBuffer* buffer = VertexBuffer_Get(index);
    // Missing data is accepted when the size is 0, because a count of 0 is a valid request with
    // nothing to copy.
    if (buffer == nullptr || (bytes > 0 && buffer->data == nullptr)) {
        VertexBuffer_Delete(index);
        ReportError("%s: could not create vertex buffer", kName);
        return;
    }
    // Copy what the byte buffer holds from the offset: a wrap buffer wraps
    // around its end, any other stops at it (the rest stays zero).
    uint64_t copied = 0;
    if (view.size > 0 && bytes > 0) {
        if (view.type == 2) {
            // Brings any offset into the byte buffer. With a size of 100, -10 has the remainder
            // -10 and becomes 90.
            offset %= view.size;
            if (offset < 0) offset += view.size;
            while (copied < static_cast<uint64_t>(bytes)) {
                // Each pass copies up to the end of the source or of the request. With size 100,
                // offset 90 and 120 bytes wanted, the passes copy 10, 100 and 10 bytes.
                const uint64_t at = (static_cast<uint64_t>(offset) + copied) % view.size;
                const uint64_t n = std::min<uint64_t>(view.size - at, static_cast<uint64_t>(bytes) - copied);
                std::memcpy(buffer->data + copied, view.data + at, n);
                copied += n;
            }
        } else {
            // The upper bound is the last byte, which exists because the size was checked to be
            // above 0. An offset of 500 into 100 bytes becomes 99, leaving one byte to copy.
            offset = std::clamp<int64_t>(offset, 0, static_cast<int64_t>(view.size) - 1);
            copied = std::min<uint64_t>(view.size - static_cast<uint64_t>(offset), static_cast<uint64_t>(bytes));
            std::memcpy(buffer->data, view.data + offset, copied);
        }
    }
    // The count never claims more vertices than the bytes copied.
    const int32_t vertices = static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(count),
                                                                    copied / static_cast<uint32_t>(format->stride)));
    // The write position covers the full requested size while the vertex count covers what was
    // copied. Asking for 10 vertices of 24 bytes when 100 bytes are available gives a position of
    // 240 and 4 vertices.
    SetContents(buffer, format, formatId, static_cast<uint32_t>(bytes), vertices);
    RValue_InitReal(result, index);
}

BUILTIN(F_VertexDeleteBuffer) {
    RValue_InitReal(result, -1.0);
    if (argc != 1) {
        ReportError("vertex_delete_buffer: Illegal argument count");
        return;
    }
    const uint32_t index = Arg_GetUint32(args, 0);
    // A negative index read as unsigned lands above this limit and is refused before the cast back
    // to a signed number.
    if (index > 0x7FFFFFFFu || !VertexBuffer_Delete(static_cast<int32_t>(index))) {
        ReportError("vertex_delete_buffer: Invalid vertex buffer specified");
    }
}

// --- writing state ---------------------------------------------------------------------

void Begin(int32_t index, int32_t formatId) {
    CVertexBuffer* buffer = VertexBuffer_Get(index);
    if (!VertexBuffer_IsWritable(buffer)) {
        ReportError("Illegal vertex buffer specified");
        return;
    }
    // Looked up before anything in the buffer changes, so a bad format leaves the previous
    // contents and state as they were.
    CVertexFormat* format = VertexFormat_Find(formatId);
    if (format == nullptr) {
        ReportError("Illegal vertex format specified");
        return;
    }
    buffer->writtenMask = 0;
    buffer->writeFormat = formatId;
    // Writing restarts at the front of the existing memory, so a buffer can be refilled without
    // being created again. The record stored below stays set until End clears it.
    buffer->writePos = 0;
    buffer->vertexCount = 0;
    buffer->elementCounter = 0;
    buffer->elementsPerVertex = static_cast<uint32_t>(format->elementCount);
    buffer->writeFormatRecord = format;
}

void End(int32_t index) {
    CVertexBuffer* buffer = VertexBuffer_Get(index);
    if (!VertexBuffer_IsWritable(buffer)) {
        ReportError("Illegal vertex buffer specified.");
        return;
    }
    // Bits remain set while a vertex has some of its elements but not all. The buffer then stays
    // open, so the vertex can be completed and End called again.
    if (buffer->writtenMask != 0) {
        ReportError("Must finish writing vertex before end.");
        return;
    }
    // The write format becomes the finished format that submission reads, so it has to be copied
    // before it is reset. The -1 then marks the buffer as closed, which vertex_freeze checks.
    buffer->format = buffer->writeFormat;
    buffer->writeFormat = -1;
    buffer->writeFormatRecord = nullptr;
}

BUILTIN(F_VertexBegin) {
    Begin(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

BUILTIN(F_VertexEnd) { End(Arg_GetInt32(args, 0)); }

BUILTIN(F_VertexFreeze) {
    RValue_InitReal(result, -1.0);
    if (argc != 1) {
        ReportError("vertex_freeze: Illegal argument count");
        return;
    }
    CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (!VertexBuffer_IsWritable(buffer)) {
        ReportError("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    // The vertices must be complete and the format settled before they are handed to
    // VertexBuffer_Freeze.
    if (buffer->writeFormat != -1) {
        ReportError("vertex_freeze: must end the vertex builder first");
        return;
    }
    RValue_InitReal(result, VertexBuffer_Freeze(buffer));
}

// The release-mode form of vertex_freeze: it reports no errors and does not test for an open write
// format. A missing argument or unwritable buffer just gives -1.
BUILTIN(F_VertexFreezePlain) {
    RValue_InitReal(result, -1.0);
    CVertexBuffer* buffer = argc >= 1 ? VertexBuffer_Get(Arg_GetInt32(args, 0)) : nullptr;
    if (VertexBuffer_IsWritable(buffer)) RValue_InitReal(result, VertexBuffer_Freeze(buffer));
}

// --- submission ------------------------------------------------------------------------

// The texture of a submission: a ready texture id, the page of a known
// texture-page entry (loaded on demand), else untextured.
GpuTexture* SubmitTexture(RValue* args, int position) {
    int32_t id = -1;
    const TPageEntry* entry = nullptr;
    switch (Texture_ResolveValue(Arg_GetPointerOrInt(args, position), &id, &entry)) {
        case TextureValueKind::TextureId:
            // Preparation comes before the lookup, so a texture is returned when it is ready.
            // Otherwise the null result makes the submission untextured rather than cancelling it.
            if (GR_Texture_Prepare(id, false, false, false, false)) {
                const TextureEntry* e = GR_Texture_Find(id);
                return e != nullptr ? e->texture : nullptr;
            }
            return nullptr;
        case TextureValueKind::PageEntry: {
            const TextureEntry* e = GR_Texture_Get(id, false, false, false, false);
            return e != nullptr ? e->texture : nullptr;
        }
        case TextureValueKind::None: break;
    }
    return nullptr;
}

// Copies `count` vertices into the batch in chunks of whole primitives.
void CopyIntoBatch(const CVertexBuffer* buffer, int32_t type, GpuTexture* texture, int32_t stride, int32_t count) {
    const uint8_t* source = buffer->data;
    // Data below both limits goes in as one piece, whatever the primitive type. This is the one
    // way strips and fans reach the batch.
    if (static_cast<int64_t>(count) * stride < kMaxBatchBytes && count < VERTEX_BATCH_MAX_VERTICES) {
        void* room = VertexBuilder_Alloc(type, texture, buffer->format, count);
        if (room != nullptr) std::memcpy(room, source, static_cast<size_t>(count) * static_cast<size_t>(stride));
        return;
    }
    // Vertices per independent primitive. It stays 0 for strips and fans, whose triangles share
    // vertices with their neighbours and would lose some at a cut.
    int32_t group = 0;
    if (type == PRIM_POINTLIST) group = 1;
    if (type == PRIM_LINELIST) group = 2;
    if (type == PRIM_TRIANGLELIST) group = 3;
    int32_t chunk = std::min<int32_t>(static_cast<int32_t>(kMaxBatchBytes) / stride, VERTEX_BATCH_MAX_VERTICES);
    // Rounds down to whole primitives so that none is split between two allocations. A stride of
    // 20 allows 29491 vertices by bytes; for a triangle list that becomes 29490, unless the vertex
    // limit is lower.
    if (group > 0) chunk -= chunk % group;
    // A stride above the byte limit makes the chunk 0, and the loop below would then make no
    // progress.
    if (group == 0 || chunk <= 0) {
        DebugConsole->Output("vertex_submit()::size exceeds maximum allowable size\n");
        return;
    }
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min(chunk, count - done);
        void* room = VertexBuilder_Alloc(type, texture, buffer->format, n);
        // Stops at the first failed allocation; chunks already copied stay in the batch.
        if (room == nullptr) return;
        std::memcpy(room, source + static_cast<size_t>(done) * static_cast<size_t>(stride),
                    static_cast<size_t>(n) * static_cast<size_t>(stride));
        done += n;
    }
}

// The part shared by the checked and the plain builtin. It repeats the tests its own work depends
// on, since the plain form comes here after checking the argument count alone.
void Submit(RValue* result, RValue* args) {
    RValue_InitReal(result, -1.0);
    CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) return;
    const int32_t type = Arg_GetInt32(args, 1);
    GpuTexture* texture = SubmitTexture(args, 2);
    if (buffer->frozen) {
        // The bytes live on the GPU only; a fan cannot be drawn from there.
        if (VertexBuilder_IsDirectPrimitive(type) && buffer->gpuBuffer != nullptr) {
            // Vertices already waiting in the batch are sent first, so they are drawn before this
            // buffer and the drawing order is kept.
            VertexBuilder_Flush();
            VertexBuilder_SubmitBuffer(type, buffer->vertexCount, 0, buffer->format, texture, buffer->gpuBuffer);
        }
        return;
    }
    const CVertexFormat* format = VertexFormat_Find(buffer->format);
    if (format == nullptr || format->stride <= 0) {
        ReportError("vertex_submit: vertex format invalid");
        return;
    }
    // Applies when no shader is set: the fixed-function path then needs at least position and
    // colour in the format.
    if (Shader_Pending() == nullptr && !VertexFormat_HasPositionColour(format->usageMask)) {
        ReportError(
            "vertex_submit: vertex format not supported by fixed function emulation (at a minimum you need position "
            "and colour)");
        return;
    }
    if (type < PRIM_POINTLIST || type > PRIM_TRIANGLEFAN || buffer->data == nullptr) return;
    // Never read past the bytes the buffer holds.
    const int32_t held = static_cast<int32_t>(buffer->capacity / static_cast<uint32_t>(format->stride));
    const int32_t count = std::min(buffer->vertexCount, held);
    if (count <= 0) return;
    CopyIntoBatch(buffer, type, texture, format->stride, count);
}

BUILTIN(F_VertexSubmit) {
    RValue_InitReal(result, -1.0);
    if (argc != 3) {
        ReportError("vertex_submit: Illegal argument count");
        return;
    }
    const CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) {
        ReportError("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    // The format is -1 until a write has been ended or the buffer was made from bytes, so there is
    // no layout to draw with yet.
    if (buffer->format == -1) {
        ReportError("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    const int32_t type = Arg_GetInt32(args, 1);
    // The fan is the highest primitive value, so lowering the limit to the strip excludes just the
    // fan for frozen buffers, which Submit could not draw.
    const int32_t highest = buffer->frozen ? PRIM_TRIANGLESTRIP : PRIM_TRIANGLEFAN;
    if (type < PRIM_POINTLIST || type > highest) {
        ReportError("vertex_submit: Primitive type error.");
        return;
    }
    Submit(result, args);
}

// The release-mode form: too few arguments give -1 without a message, and the remaining checks are
// those in Submit.
BUILTIN(F_VertexSubmitPlain) {
    RValue_InitReal(result, -1.0);
    if (argc >= 3) Submit(result, args);
}

// --- counters --------------------------------------------------------------------------

BUILTIN(F_VertexGetNumber) {
    // Errors give 0 here rather than the -1 used by the other builtins, so a failed call reads as
    // an empty buffer.
    RValue_InitReal(result, 0.0);
    if (argc != 1) {
        ReportError("vertex_get_number: Illegal argument count");
        return;
    }
    const CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) {
        ReportError("vertex_get_number: specified vertex buffer doesn't exists");
        return;
    }
    RValue_InitReal(result, buffer->vertexCount);
}

BUILTIN(F_VertexGetBufferSize) {
    RValue_InitReal(result, -1.0);
    const CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) {
        ReportError("Vertex Buffer index is out of range");
        return;
    }
    // Reports the allocated capacity in bytes, not the amount written so far.
    RValue_InitReal(result, buffer->capacity);
}

}  // namespace

// Entry points for native callers that already hold plain integers. They run the same checks and
// report the same errors as the builtins.
void F_VertexBegin_Direct(int32_t buffer, int32_t format) { Begin(buffer, format); }

void F_VertexEnd_Direct(int32_t buffer) { End(buffer); }

void Vertex_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"vertex_create_buffer", F_VertexCreateBuffer, 0},
        {"vertex_create_buffer_ext", F_VertexCreateBufferExt, 1},
        {"vertex_create_buffer_from_buffer", F_VertexCreateBufferFromBuffer, 2},
        {"vertex_create_buffer_from_buffer_ext", F_VertexCreateBufferFromBufferExt, 4},
        {"vertex_delete_buffer", F_VertexDeleteBuffer, 1},
        {"vertex_begin", F_VertexBegin, 2},
        {"vertex_end", F_VertexEnd, 1},
    };
    RegisterBuiltins(kEntries);
    // The writer functions are registered between the two tables, after vertex_end and before
    // vertex_submit.
    VertexBuffer_RegisterWriters();
    static const BuiltinEntry kEntries2[] = {
        {"vertex_submit", F_VertexSubmit, 3},
        {"vertex_freeze", F_VertexFreeze, 1},
        // The release-mode switch rebinds these to their unchecked routines.
        {"vertex_get_number", F_VertexGetNumber, 1},
        {"vertex_get_buffer_size", F_VertexGetBufferSize, 1},
    };
    RegisterBuiltins(kEntries2);
    // Pairs each checked function with its plain form under the script name; Vertex_RebindBuiltins
    // switches between the same pairs.
    ReleaseMode_AddRebind("vertex_submit", F_VertexSubmit, F_VertexSubmitPlain);
    ReleaseMode_AddRebind("vertex_freeze", F_VertexFreeze, F_VertexFreezePlain);
}

// True selects the forms that check and report, false the plain ones. The writers are switched
// along with submit and freeze, so the whole set stays in one mode.
void Vertex_RebindBuiltins(bool validating) {
    VertexBuffer_RebindWriters(validating);
    Function_Rebind("vertex_submit", validating ? F_VertexSubmit : F_VertexSubmitPlain);
    Function_Rebind("vertex_freeze", validating ? F_VertexFreeze : F_VertexFreezePlain);
}
