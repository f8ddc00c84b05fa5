// Byte helpers of the chunk tests: finding a chunk's data in a finished file
// and reading or patching its words.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Offset of the data of the first chunk with the tag (after its header).
inline size_t ChunkData(const Bytes& b, const char* tag) {
    for (size_t at = 8; at + 8 <= b.size();) {
        uint32_t length;
        std::memcpy(&length, &b[at + 4], 4);
        if (std::memcmp(&b[at], tag, 4) == 0) return at + 8;
        at += 8 + length;
    }
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

inline uint32_t GetU32(const Bytes& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

inline void PutU32(Bytes& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// Runs a chunk loader (chunk_loaders.h signature) on the tagged chunk.
template <class Loader>
bool LoadChunk(const Bytes& b, const char* tag, Loader loader) {
    const size_t at = ChunkData(b, tag);
    return loader(b.data() + at, GetU32(b, at - 4), b.data(), b.size());
}
