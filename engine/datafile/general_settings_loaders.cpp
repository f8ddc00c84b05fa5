// Registration of the settings chunk loaders with the chunk dispatch table.
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/general_settings.h"

namespace {

// Connects the settings chunks to the dispatch table, giving each tag a pre-scan loader, a
// main-pass loader or both, with null for a pass it skips. OPTN goes through an adapter that
// reduces its three results to true or false.
bool LoadOptionsForPass(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Options_ReadChunk(chunk, length, file, fileSize) != OPTIONS_CHUNK_MALFORMED;
}

}  // namespace

void GeneralSettings_RegisterLoaders() {
    ChunkLoaders_Register(ChunkTag("GEN7"), GeneralInfo_PreScan, nullptr);
    ChunkLoaders_Register(ChunkTag("GENL"), GeneralInfo_PreScan, nullptr);
    ChunkLoaders_Register(ChunkTag("GEN8"), GeneralInfo_PreScan, GeneralInfo_Load);
    ChunkLoaders_Register(ChunkTag("OPTN"), nullptr, LoadOptionsForPass);
    ChunkLoaders_Register(ChunkTag("LANG"), nullptr, Language_LoadChunk);
}
