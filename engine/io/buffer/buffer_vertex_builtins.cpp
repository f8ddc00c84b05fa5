// Buffers made from and filled with the bytes of vertex buffers.
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_format.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/value/value.h"

namespace {

// Copies the raw vertices of a vertex buffer into a script buffer, either a new one or one that
// exists. Each builtin first has CheckVertexBuffer validate its arguments and fill a VertexRange,
// then turns stride, first and count into a byte range for IBuffer_CopyFromMemory. The fields may
// be used only after that check returns true, because a refusal can leave the range partly filled.
// Creation goes through CreateFrom, which sizes the new buffer to exactly the copied bytes.
struct VertexRange {
    CVertexBuffer* buffer = nullptr;
    int32_t stride = 0;
    int32_t first = 0;
    int32_t count = 0;
};

// The checks shared by the three builtins, in their order; `ranged` reads the
// first vertex and count from arguments `firstArg` and `firstArg + 1`.
bool CheckVertexBuffer(const char* name, bool creating, RValue* args, bool ranged, int firstArg, VertexRange* out) {
    // The flag selects the wording of the first three errors; scripts that create and scripts that
    // copy see different texts for the same condition.
    const bool copying = !creating;
    CVertexBuffer* buffer = VertexBuffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) {
        if (copying) {
            ReportError("%s: Illegal Vertex Buffer Index", name);
        } else {
            ReportError("%s: Specified vertex buffer doesn't exist.", name);
        }
        return false;
    }
    if (buffer->frozen) {
        if (copying) {
            ReportError("%s: Can't copy from frozen vertex buffer.", name);
        } else {
            ReportError("%s: Can't create buffer from frozen vertex buffer.", name);
        }
        return false;
    }
    if (buffer->vertexCount <= 0 || buffer->format < 0 || buffer->data == nullptr) {
        if (copying) {
            ReportError("%s: Can't copy from empty vertex buffer.", name);
        } else {
            ReportError("%s: Can't create buffer from empty vertex buffer.", name);
        }
        return false;
    }
    // Both creating builtins carry the alignment in argument 2. It is checked here, so a bad value
    // is refused before any buffer is made; the copying builtin has its vertex count in that place
    // and skips this.
    if (creating) {
        const int32_t alignment = Arg_GetInt32(args, 2);
        if (alignment < 1 || alignment > 1024) {
            ReportError("%s: Illegal alignment size", name);
            return false;
        }
    }
    out->first = 0;
    out->count = buffer->vertexCount;
    if (ranged) {
        out->first = Arg_GetInt32(args, firstArg);
        out->count = Arg_GetInt32(args, firstArg + 1);
        // A count below 1 is an error, while one that is too large is shortened further down.
        if (out->count <= 0) {
            ReportError("%s: Specified number of verts invalid.", name);
            return false;
        }
        // This must come before the count is trimmed: it ensures that at least one vertex follows
        // the start, so the trimmed count stays positive.
        if (out->first < 0 || out->first >= buffer->vertexCount) {
            ReportError("%s: Specified start vertex out of range.", name);
            return false;
        }
        // With 100 vertices, a start of 90 and a count of 50 leave 10.
        if (out->count > buffer->vertexCount - out->first) out->count = buffer->vertexCount - out->first;
    }
    // A built-in layout is named by its stride; a custom one is looked up.
    int32_t stride = buffer->format;
    // A custom format that cannot be found gives stride 0 and so ends in the same error as a
    // layout with no valid stride.
    if ((buffer->format & VERTEX_FORMAT_CUSTOM_BIT) != 0) {
        const CVertexFormat* format = VertexFormat_Find(buffer->format);
        stride = format != nullptr ? format->stride : 0;
    }
    if (stride <= 0) {
        ReportError("%s: vertex format is invalid.", name);
        return false;
    }
    out->buffer = buffer;
    out->stride = stride;
    // The end is computed in 64 bits because the product can pass int32_t. First 90, count 10 and
    // stride 20 end at byte 2000, which must lie within the capacity. Passing this test also means
    // that the callers' stride * count fits in int32_t.
    const int64_t end = (static_cast<int64_t>(out->first) + out->count) * out->stride;
    if (end > buffer->capacity || end > 0x7FFFFFFF) {
        ReportError("%s: vertex format is invalid.", name);
        return false;
    }
    return true;
}

void CreateFrom(RValue* result, RValue* args, const char* name, bool ranged) {
    // The result becomes -1 before the checks, so each refusal leaves the script with an index
    // that names no buffer.
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, -1);
    VertexRange range;
    // The 3 is the position of the start vertex, with the count after it. It has no effect when
    // ranged is false, where the whole vertex buffer is taken.
    if (!CheckVertexBuffer(name, true, args, ranged, 3, &range)) return;
    const int32_t bytes = range.stride * range.count;
    const int32_t index = Buffer_Create(bytes, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
    RValue_InitReal(result, index);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) {
        ReportError("buffer_create_from_vertex_buffer: Error occurred created buffer");
        return;
    }
    // The source is advanced by whole vertices in 64 bits, and the copy begins at byte 0 of the
    // new buffer.
    IBuffer_CopyFromMemory(buffer, range.buffer->data + static_cast<int64_t>(range.first) * range.stride, bytes, 0,
                           bytes, 0, false, false, false);
}

BUILTIN(F_BufferCreateFromVertexBuffer) {
    CreateFrom(result, args, "buffer_create_from_vertex_buffer", false);
}

BUILTIN(F_BufferCreateFromVertexBufferExt) {
    CreateFrom(result, args, "buffer_create_from_vertex_buffer_ext", true);
}

BUILTIN(F_BufferCopyFromVertexBuffer) {
    static const char kName[] = "buffer_copy_from_vertex_buffer";
    VertexRange range;
    // Here the start vertex and count sit in arguments 1 and 2, since there is no type or
    // alignment ahead of them. The source is checked before the destination, so its error is the
    // one shown when both are bad.
    if (!CheckVertexBuffer(kName, false, args, true, 1, &range)) return;
    IBuffer* destination = Buffer_Get(Arg_GetInt32(args, 3));
    if (destination == nullptr) {
        ReportError("%s: Illegal Destination Buffer Index", kName);
        return;
    }
    const int32_t bytes = range.stride * range.count;
    // Argument 4 is the byte offset in the destination. The wrap flag follows the destination's
    // own kind, just as it does when a file is loaded into a buffer.
    IBuffer_CopyFromMemory(destination, range.buffer->data + static_cast<int64_t>(range.first) * range.stride, bytes,
                           0, bytes, Arg_GetInt32(args, 4), true, destination->m_kind == BUFFER_WRAP, false);
}

}  // namespace

void Buffer_RegisterVertexBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"buffer_create_from_vertex_buffer", F_BufferCreateFromVertexBuffer, 3},
        {"buffer_create_from_vertex_buffer_ext", F_BufferCreateFromVertexBufferExt, 5},
        {"buffer_copy_from_vertex_buffer", F_BufferCopyFromVertexBuffer, 5},
    };
    RegisterBuiltins(kEntries);
}
