// Hash functions and key equality of the engine's hash maps.
#pragma once

#include <cstddef>
#include <cstdint>

// Integer key: Fibonacci multiply plus one (32-bit wrap-around).
inline uint32_t Hash_Int(int32_t key) { return static_cast<uint32_t>(key) * 0x9E3779B1u + 1u; }
inline bool Hash_IntEqual(int32_t a, int32_t b) { return a == b; }

// Pointer key: blocks are at least 64 bytes apart in most tables.
inline uint32_t Hash_Pointer(const void* p) {
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(p) >> 6) * 7u + 1u);
}
inline bool Hash_PtrEqual(const void* a, const void* b) { return a == b; }

// The published MurmurHash3 x86 32-bit hash of `length` bytes.
uint32_t MurmurHash3_x86_32(const void* bytes, size_t length, uint32_t seed);

// Text key: MurmurHash3 of the bytes before the terminator, seed 0. Null hashes as "".
uint32_t Hash_String(const char* text);
// Byte-wise equality of two terminated texts; null equals only null.
bool String_Equal(const char* a, const char* b);
