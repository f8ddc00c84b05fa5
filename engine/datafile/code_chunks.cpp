// The chunk loaders of the code's chunks: CODE (bytecode) and EXTN (extensions).
#include "engine/datafile/code_chunks.h"

#include <string>

#include "engine/code/extension.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"

namespace {

// CODE main pass: older bytecode converted, every entry checked, the chunk
// kept for the code objects.
bool LoadCodeChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    VMCode_SetChunk(nullptr);
    if (!DataFile_ConvertCode(chunk, length, file, fileSize)) return false;
    const VMCodeChunk view{file, fileSize, uint32_t(chunk - file), length, DataFile_FormatVersion()};
    uint32_t count = 0;
    std::string error;
    if (!VMCode_EntryCount(view, &count, &error)) return DataFile_LoadFailure(error.c_str());
    for (uint32_t i = 0; i < count; ++i) {
        VMCodeEntryInfo info;
        if (!VMCode_ReadEntry(view, i, &info, &error) ||
            !VM_ValidateCode(file + info.codeOffset, info.size, info.entryOffset, info.name.c_str(), &error))
            return DataFile_LoadFailure(error.c_str());
    }
    VMCode_SetChunk(&view);
    return true;
}

bool PreScanCodeChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    VMCode_SetChunk(nullptr);
    // A new pass reads a new debug companion: line tables of the old texts go.
    VMDebug_ForgetSources();
    return DataFile_MarkCodeChunk(chunk, length, file, fileSize);
}

}  // namespace

void CodeChunks_RegisterLoaders() {
    ChunkLoaders_Register(ChunkTag("CODE"), PreScanCodeChunk, LoadCodeChunk);
    ChunkLoaders_Register(ChunkTag("EXTN"), Extension_PreScanChunk, nullptr);
}

bool CodeChunks_CodeLoadersRegistered() {
    const ChunkHandler* handler = ChunkLoaders_Find(ChunkTag("CODE"));
    return handler != nullptr && handler->mainPass == LoadCodeChunk;
}
