// Fuzz target: the TAGS chunk loader. Input: a game data file (FORM header,
// then chunks); every TAGS chunk found is loaded, its length clamped to the
// file, and the tag store is queried afterwards.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/assets/asset_lookup.h"
#include "engine/sequence/asset_tags_chunk.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Engine();
    const std::vector<uint8_t> file(data, data + size);
    size_t at = 8;
    while (at + 8 <= file.size()) {
        uint32_t length;
        std::memcpy(&length, file.data() + at + 4, 4);
        const size_t available = file.size() - at - 8;
        const uint32_t clamped = static_cast<uint32_t>(std::min<size_t>(length, available));
        if (std::memcmp(file.data() + at, "TAGS", 4) == 0) {
            Tag_LoadChunk(file.data() + at + 8, clamped, file.data(), file.size());
            Tag_GetAssetIds({"a", "b"}, -1);
        }
        at += 8 + static_cast<size_t>(clamped);
    }
    Tag_Reset();
    return 0;
}
