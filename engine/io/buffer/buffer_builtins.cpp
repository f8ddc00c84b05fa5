// The buffer builtins: creation and deletion, typed access, positions, files,
// copies, fills, digests, compression and surfaces.
#include "engine/io/buffer/buffer_builtins.h"

#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/graphics/surface.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_async.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/file/buffer_typed.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// The buffer named by argument `position`, or null after "Illegal Buffer Index %d".
IBuffer* CheckedBuffer(RValue* args, int position) {
    const int32_t index = Arg_GetInt32(args, position);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) ReportError("Illegal Buffer Index %d", index);
    return buffer;
}

// The buffer a value names, for the builtins that never report.
IBuffer* QuietBuffer(const RValue* value) {
    switch (RValue_Kind(value)) {
        case VALUE_STRING: {
            // Parsed quietly: a text that is not a number names no buffer.
            const char* text = RValue_GetStringOrNull(value);
            int32_t index = -1;
            return text != nullptr && String_ParseInt32(text, &index) ? Buffer_Get(index) : nullptr;
        }
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
            return Buffer_Get(RValue_ToInt32(value));
        case VALUE_REF:
            return Buffer_Get(static_cast<int32_t>(value->v64 & 0xFFFFFFFF));
        default:
            return nullptr;
    }
}

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

BUILTIN(F_BufferCreate) {
    SetReal(result, -1);
    const int32_t size = Arg_GetInt32(args, 0);
    const int32_t kind = Arg_GetInt32(args, 1);
    const int32_t alignment = Arg_GetInt32(args, 2);
    if (size < 0) {
        ReportError("buffer_create: Illegal size %d", size);
        return;
    }
    if (alignment < 1 || alignment > 1024) {
        ReportError("buffer_create: Illegal alignment size %d", alignment);
        return;
    }
    SetReal(result, Buffer_Create(size, kind, alignment));
}

BUILTIN(F_BufferDelete) {
    const int32_t index = Arg_GetInt32(args, 0);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) return;
    if (buffer->m_refCount > 0) {
        ReportError("Cannot delete buffer, it's in use by %d others", buffer->m_refCount);
        return;
    }
    Buffer_Free(index);
}

BUILTIN(F_BufferWrite) {
    SetReal(result, -1);
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) SetReal(result, Buffer_WriteTyped(buffer, Arg_GetInt32(args, 1), &args[2]));
}

BUILTIN(F_BufferRead) {
    SetReal(result, 0);
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer == nullptr) return;
    if (Buffer_ReadTyped(buffer, Arg_GetInt32(args, 1), result) != BUFFER_OK) {
        if (RValue_Kind(result) == VALUE_REAL && result->real == -3.0) {
            ReportError("Attempting to read from outside the buffer, returning 0");
        }
        SetReal(result, 0);
    }
}

BUILTIN(F_BufferPoke) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->Poke(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), &args[3]);
}

BUILTIN(F_BufferPeek) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->Peek(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), result);
}

BUILTIN(F_BufferSeek) {
    SetReal(result, -1);
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) SetReal(result, buffer->Seek(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

BUILTIN(F_BufferTell) {
    SetReal(result, -1);
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) SetReal(result, buffer->m_position);
}

// Saves report a failed write to the script (-1) and the console.
BUILTIN(F_BufferSave) {
    SetReal(result, 0);
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr && !buffer->SaveToFile(Arg_GetString(args, 1), 0, -1)) SetReal(result, -1);
}

BUILTIN(F_BufferSaveExt) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr && !buffer->SaveToFile(Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3))) {
        SetReal(result, -1);
    }
}

BUILTIN(F_BufferLoad) {
    SetReal(result, -1);
    const char* name = Arg_GetString(args, 0);
    const int32_t index = Buffer_Create(0, BUFFER_GROW, 1);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) return;
    if (!buffer->LoadFromFile(name, 0, -1, 0)) {
        Buffer_Free(index);
        DebugConsole->Output("ERROR!!! :: Failed to open file: %s for buffer_load()\n", name != nullptr ? name : "");
        return;
    }
    SetReal(result, index);
}

BUILTIN(F_BufferLoadExt) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->LoadFromFile(Arg_GetString(args, 1), 0, -1, Arg_GetInt32(args, 2));
}

BUILTIN(F_BufferLoadPartial) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) {
        buffer->LoadFromFile(Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                             Arg_GetInt32(args, 4));
    }
}

BUILTIN(F_BufferCopy) {
    SetReal(result, 0);
    const int32_t sourceIndex = Arg_GetInt32(args, 0);
    IBuffer* source = Buffer_Get(sourceIndex);
    if (source == nullptr) {
        ReportError("Illegal Source Buffer Index %d", sourceIndex);
        return;
    }
    const int32_t destinationIndex = Arg_GetInt32(args, 3);
    IBuffer* destination = Buffer_Get(destinationIndex);
    if (destination == nullptr) {
        ReportError("Illegal Destination Buffer Index %d", destinationIndex);
        return;
    }
    if (source == destination) {
        ReportError("Source and Destination buffers can't be the same");
        return;
    }
    source->CopyTo(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), destination, Arg_GetInt32(args, 4));
}

BUILTIN(F_BufferExists) {
    RValue_FreeIfNeeded(result);
    RValue_InitBool(result, QuietBuffer(&args[0]) != nullptr);
}

BUILTIN(F_BufferGetType) {
    IBuffer* buffer = QuietBuffer(&args[0]);
    SetReal(result, buffer != nullptr ? buffer->m_kind : -1);
}

BUILTIN(F_BufferGetAlignment) {
    IBuffer* buffer = QuietBuffer(&args[0]);
    SetReal(result, buffer != nullptr ? buffer->m_alignment : -1);
}

BUILTIN(F_BufferGetSize) {
    SetReal(result, -1);
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) SetReal(result, buffer->m_size);
}

BUILTIN(F_BufferGetAddress) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    RValue_FreeIfNeeded(result);
    RValue_InitPtr(result, buffer != nullptr ? buffer->m_data : nullptr);
}

BUILTIN(F_BufferResize) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t size = Arg_GetInt32(args, 1);
    if (size < 0) {
        ReportError("buffer_resize: Illegal size %d", size);
        return;
    }
    buffer->Resize(size);
}

BUILTIN(F_BufferFill) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) {
        buffer->Fill(Arg_GetInt32(args, 1), Arg_GetInt32(args, 4), Arg_GetInt32(args, 2), &args[3], -1, true);
    }
}

BUILTIN(F_BufferSetUsedSize) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t size = Arg_GetInt32(args, 1);
    if (size < 0) {
        ReportError("Illegal size passed to buffer_set_used_size %d", size);
        return;
    }
    buffer->RaiseUsed(size);
}

BUILTIN(F_BufferSizeof) {
    SetReal(result, Buffer_SizeOfType(Arg_GetInt32(args, 0)));
}

BUILTIN(F_BufferMD5) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->MD5(result, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

BUILTIN(F_BufferSHA1) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->SHA1(result, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

BUILTIN(F_BufferCRC32) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->CRC32(result, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

BUILTIN(F_BufferBase64Encode) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->Base64Encode(result, Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
}

BUILTIN(F_BufferBase64Decode) {
    SetReal(result, -1);
    const char* text = Arg_GetString(args, 0);
    const int32_t index = Buffer_Create(0, BUFFER_GROW, 1);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) return;
    if (!buffer->Base64Decode(text, 0, -1)) {
        Buffer_Free(index);
        return;
    }
    SetReal(result, index);
}

BUILTIN(F_BufferBase64DecodeExt) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer != nullptr) buffer->Base64Decode(Arg_GetString(args, 1), Arg_GetInt32(args, 2), -1);
}

// A new buffer of the source's kind and alignment over a compressed or
// inflated block.
void ResultFromBlock(RValue* result, IBuffer* source, uint8_t* block, int32_t length) {
    if (block == nullptr || length <= 0) {
        MemoryManager::Free(block);
        return;
    }
    SetReal(result, Buffer_CreateFromMemory(block, length, true, source->m_kind, source->m_alignment));
}

BUILTIN(F_BufferCompress) {
    SetReal(result, -1);
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) {
        ReportError("Error in buffer_compress(): Illegal Buffer Index");
        return;
    }
    int32_t length = 0;
    uint8_t* block = buffer->Compress(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), &length);
    ResultFromBlock(result, buffer, block, length);
}

BUILTIN(F_BufferDecompress) {
    SetReal(result, -1);
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, 0));
    if (buffer == nullptr) {
        ReportError("Error in buffer_decompress(): Illegal Buffer Index");
        return;
    }
    int32_t length = 0;
    uint8_t* block = buffer->Decompress(&length);
    ResultFromBlock(result, buffer, block, length);
}

BUILTIN(F_BufferGetSurface) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t surface = Arg_GetInt32(args, 1);
    if (!Surface_Exists(surface)) {
        ReportError("surface does not exist %d", surface);
        return;
    }
    buffer->Seek(0, Arg_GetInt32(args, 2));
    buffer->GetSurface(surface);
}

BUILTIN(F_BufferSetSurface) {
    IBuffer* buffer = CheckedBuffer(args, 0);
    if (buffer == nullptr) return;
    const int32_t surface = Arg_GetInt32(args, 1);
    if (!Surface_Exists(surface)) {
        ReportError("surface does not exist %d", surface);
        return;
    }
    buffer->SetSurface(surface, Arg_GetInt32(args, 2));
}

}  // namespace

void Buffer_RegisterVertexBuiltins();

void Buffer_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"buffer_create", F_BufferCreate, 3},
        {"buffer_delete", F_BufferDelete, 1},
        {"buffer_write", F_BufferWrite, 3},
        {"buffer_read", F_BufferRead, 2},
        {"buffer_poke", F_BufferPoke, 4},
        {"buffer_peek", F_BufferPeek, 3},
        {"buffer_seek", F_BufferSeek, 3},
        {"buffer_tell", F_BufferTell, 1},
        {"buffer_save", F_BufferSave, 2},
        {"buffer_save_ext", F_BufferSaveExt, 4},
        {"buffer_load", F_BufferLoad, 1},
        {"buffer_load_ext", F_BufferLoadExt, 3},
        {"buffer_load_partial", F_BufferLoadPartial, 5},
        {"buffer_copy", F_BufferCopy, 5},
        {"buffer_exists", F_BufferExists, 1},
        {"buffer_get_type", F_BufferGetType, 1},
        {"buffer_get_alignment", F_BufferGetAlignment, 1},
        {"buffer_get_size", F_BufferGetSize, 1},
        {"buffer_get_address", F_BufferGetAddress, 1},
        {"buffer_resize", F_BufferResize, 2},
        {"buffer_fill", F_BufferFill, 5},
        {"buffer_set_used_size", F_BufferSetUsedSize, 2},
        {"buffer_sizeof", F_BufferSizeof, 1},
        {"buffer_md5", F_BufferMD5, 3},
        {"buffer_sha1", F_BufferSHA1, 3},
        {"buffer_crc32", F_BufferCRC32, 3},
        {"buffer_base64_encode", F_BufferBase64Encode, 3},
        {"buffer_base64_decode", F_BufferBase64Decode, 1},
        {"buffer_base64_decode_ext", F_BufferBase64DecodeExt, 3},
        {"buffer_compress", F_BufferCompress, 3},
        {"buffer_decompress", F_BufferDecompress, 1},
        {"buffer_get_surface", F_BufferGetSurface, 3},
        {"buffer_set_surface", F_BufferSetSurface, 3},
    };
    RegisterBuiltins(kEntries);
    Buffer_RegisterVertexBuiltins();
    BufferAsync_RegisterBuiltins();
}
