// Bounds-checked little-endian reads of the settings chunks (general,
// options, language): every field and every string offset is tested against
// the chunk or the file image before it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace settings_chunk {

// The chunk is non-null and, when the file image is given, lies inside it.
inline bool ChunkInFile(const uint8_t* chunk, size_t length, const uint8_t* file, size_t fileSize) {
    if (!chunk && length > 0) return false;
    if (!file) return true;
    const uintptr_t c = reinterpret_cast<uintptr_t>(chunk);
    const uintptr_t f = reinterpret_cast<uintptr_t>(file);
    return c >= f && c - f <= fileSize && length <= fileSize - (c - f);
}

inline bool Fits(size_t length, size_t offset, size_t size) {
    return offset <= length && size <= length - offset;
}

inline uint32_t U32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }
inline uint64_t U64(const uint8_t* p) { return uint64_t{U32(p)} | uint64_t{U32(p + 4)} << 32; }
inline float F32(const uint8_t* p) {
    const uint32_t bits = U32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The zero-terminated text at a string offset of the file image. False when
// there is no image, the offset lies outside it or no terminator follows.
inline bool FileString(const uint8_t* file, size_t fileSize, uint32_t offset, std::string* out) {
    if (!file || offset >= fileSize) return false;
    const void* nul = std::memchr(file + offset, 0, fileSize - offset);
    if (!nul) return false;
    out->assign(reinterpret_cast<const char*>(file + offset), static_cast<const uint8_t*>(nul) - (file + offset));
    return true;
}

}  // namespace settings_chunk
