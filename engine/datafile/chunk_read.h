// Reading fields of the loaded data file: little-endian words at any
// alignment, and texts given by file offsets, checked to end inside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint32_t Chunk_ReadU32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t Chunk_ReadI32(const uint8_t* p) { return static_cast<int32_t>(Chunk_ReadU32(p)); }
inline float Chunk_ReadF32(const uint8_t* p) {
    const uint32_t bits = Chunk_ReadU32(p);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Whether `count` bytes from file offset `offset` lie inside the file.
inline bool Chunk_InFile(uint64_t offset, uint64_t count, size_t fileSize) {
    return offset <= fileSize && count <= fileSize - offset;
}

// The zero-terminated text at a file offset; null for offset 0 or a text that
// does not end inside the file.
inline const char* Chunk_TextAt(const uint8_t* file, size_t fileSize, uint32_t offset) {
    if (offset == 0 || offset >= fileSize) return nullptr;
    return std::memchr(file + offset, 0, fileSize - offset) != nullptr ? reinterpret_cast<const char*>(file + offset)
                                                                        : nullptr;
}
