// Fuzz target: one chunk loader on its own. Input: a byte choosing the chunk
// kind, the chunk's offset and length (uint32 each, little-endian), then the
// file bytes the chunk and its string offsets point into. The chunk is
// clamped to the file; the pre-scan loader runs first, then the main pass.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"

namespace {
constexpr uint32_t kTags[] = {
    ChunkTag("GEN8"), ChunkTag("OPTN"), ChunkTag("LANG"), ChunkTag("EXTN"), ChunkTag("SOND"), ChunkTag("AGRP"),
    ChunkTag("SPRT"), ChunkTag("BGND"), ChunkTag("PATH"), ChunkTag("SCPT"), ChunkTag("GLOB"), ChunkTag("SHDR"),
    ChunkTag("FONT"), ChunkTag("TMLN"), ChunkTag("OBJT"), ChunkTag("ROOM"), ChunkTag("TPAG"), ChunkTag("TGIN"),
    ChunkTag("CODE"), ChunkTag("VARI"), ChunkTag("FUNC"), ChunkTag("STRG"), ChunkTag("TXTR"), ChunkTag("AUDO"),
    ChunkTag("ACRV"), ChunkTag("SEQN"), ChunkTag("FEAT"), ChunkTag("FEDS"), ChunkTag("EMBI"), ChunkTag("QXEN"),
    ChunkTag("NINE"), ChunkTag("GEN7"), ChunkTag("GENL"),
};
constexpr size_t kTagCount = sizeof kTags / sizeof kTags[0];

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    Fuzz_Engine();
    if (size < 9) return 0;
    const ChunkHandler* handler = ChunkLoaders_Find(kTags[data[0] % kTagCount]);
    if (handler == nullptr) return 0;
    // The loaders may write into the file (linking), as into the engine's
    // own copy of a data file.
    std::vector<uint8_t> file(data + 9, data + size);
    const size_t offset = std::min<size_t>(ReadU32(data + 1), file.size());
    const uint32_t length = static_cast<uint32_t>(std::min<size_t>(ReadU32(data + 5), file.size() - offset));
    if (file.empty()) file.reserve(1);
    const uint8_t* base = file.data();
    Fuzz_ResetAssets();
    bool ok = true;
    if (handler->preScan) ok = handler->preScan(base + offset, length, base, file.size());
    if (ok && handler->mainPass) handler->mainPass(base + offset, length, base, file.size());
    Fuzz_ResetAssets();
    Fuzz_Collect();
    return 0;
}
