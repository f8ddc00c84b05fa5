// The chunk dispatch table and its start content (see chunk_loaders.h).
#include "engine/datafile/chunk_loaders.h"

#include <vector>

#include "engine/code/script.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/link_step.h"

namespace {

bool LoadScripts(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return SCPT_Load(chunk, length, file, fileSize);
}

// Every tag the data file may hold. Null loaders are skipped: either the pass
// has nothing to do with the tag, or the subsystem that owns it registers its
// loader when it exists. The general chunks' pre-scan (format version and
// builtin registration) is the data file's own; their table entry is the
// header reader of the general settings.
std::vector<ChunkHandler> StartTable() {
    return {
        {ChunkTag("STRG"), DataFile_LoadStringTable, nullptr},
        {ChunkTag("GEN7"), nullptr, nullptr},
        {ChunkTag("GEN8"), nullptr, nullptr},  // main-pass header part: general settings
        {ChunkTag("GENL"), nullptr, nullptr},
        {ChunkTag("OPTN"), nullptr, nullptr},  // general settings
        {ChunkTag("LANG"), nullptr, nullptr},  // general settings
        {ChunkTag("CODE"), DataFile_MarkCodeChunk, DataFile_ConvertCode},
        {ChunkTag("VARI"), DataFile_LoadVariables, nullptr},
        {ChunkTag("FUNC"), nullptr, FUNC_Load},
        {ChunkTag("EXTN"), nullptr, nullptr},  // pre-scan: extension definitions and binding
        {ChunkTag("GLOB"), nullptr, DataFile_LoadGlobalInit},
        {ChunkTag("QXEN"), nullptr, DataFile_LoadGameEnd},
        {ChunkTag("SCPT"), nullptr, LoadScripts},
        {ChunkTag("OBJT"), nullptr, nullptr},  // objects
        {ChunkTag("ROOM"), nullptr, nullptr},  // rooms
        {ChunkTag("PATH"), nullptr, nullptr},  // paths
        {ChunkTag("TMLN"), nullptr, nullptr},  // timelines
        {ChunkTag("SEQN"), nullptr, nullptr},  // sequences
        {ChunkTag("ACRV"), nullptr, nullptr},  // animation curves
        {ChunkTag("TAGS"), nullptr, nullptr},  // asset tags
        {ChunkTag("SPRT"), nullptr, nullptr},  // sprites
        {ChunkTag("BGND"), nullptr, nullptr},  // backgrounds
        {ChunkTag("FONT"), nullptr, nullptr},  // fonts
        {ChunkTag("TPAG"), nullptr, DataFile_KeepTexturePages},
        {ChunkTag("TXTR"), nullptr, nullptr},  // texture pages
        {ChunkTag("TGIN"), nullptr, nullptr},  // texture groups
        {ChunkTag("EMBI"), nullptr, nullptr},  // embedded images
        {ChunkTag("SHDR"), nullptr, nullptr},  // shaders
        {ChunkTag("FEDS"), nullptr, nullptr},  // filter and effect definitions
        {ChunkTag("SOND"), nullptr, nullptr},  // sounds
        {ChunkTag("AUDO"), nullptr, nullptr},  // audio data
        {ChunkTag("AGRP"), nullptr, nullptr},  // audio groups (only with audio enabled)
        {ChunkTag("PSEM"), nullptr, nullptr},  // particle emitters
        {ChunkTag("PSYS"), nullptr, nullptr},  // particle systems
        {ChunkTag("FEAT"), nullptr, DataFile_LoadFeatures},
        {ChunkTag("NINE"), nullptr, DataFile_SkipNineSlice},
        {ChunkTag("DAFL"), nullptr, nullptr},
        {ChunkTag("HELP"), nullptr, nullptr},
        {ChunkTag("RASP"), nullptr, nullptr},
        {ChunkTag("PSPS"), nullptr, nullptr},
        {ChunkTag("STAT"), nullptr, nullptr},
    };
}

// Every tag the data file may hold until the first use.
std::vector<ChunkHandler>& Table() {
    std::vector<ChunkHandler>& table = DataFile_State().chunkHandlers;
    if (table.empty()) table = StartTable();
    return table;
}

}  // namespace

void ChunkTag_Text(uint32_t tag, char out[5]) {
    for (int i = 0; i < 4; ++i) {
        const char c = char((tag >> (8 * i)) & 0xFF);
        out[i] = (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    out[4] = '\0';
}

void ChunkLoaders_Register(uint32_t tag, ChunkLoaderFn preScan, ChunkLoaderFn mainPass) {
    for (ChunkHandler& handler : Table()) {
        if (handler.tag == tag) {
            handler.preScan = preScan;
            handler.mainPass = mainPass;
            return;
        }
    }
    Table().push_back({tag, preScan, mainPass});
}

const ChunkHandler* ChunkLoaders_Find(uint32_t tag) {
    for (const ChunkHandler& handler : Table())
        if (handler.tag == tag) return &handler;
    return nullptr;
}

