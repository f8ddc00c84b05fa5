// Hash functions of the engine's hash maps.
#include "engine/memory/hash.h"

#include <cstring>

namespace {

inline uint32_t Rotl32(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

// Distinct inputs give distinct results, since each xor-shift and each odd multiplication can be
// undone. It carries high bits down into the low ones, from which a map takes its entry index.
inline uint32_t FMix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

uint32_t MurmurHash3_x86_32(const void* bytes, size_t length, uint32_t seed) {
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    const size_t blocks = length / 4;
    const uint32_t c1 = 0xCC9E2D51u;
    const uint32_t c2 = 0x1B873593u;
    uint32_t h1 = seed;

    for (size_t i = 0; i < blocks; ++i) {
        uint32_t k1;
        // The bytes may start at any address, so they are copied rather than read through a
        // uint32_t pointer.
        std::memcpy(&k1, data + i * 4, 4);  // little-endian host
        k1 *= c1;
        k1 = Rotl32(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        h1 = Rotl32(h1, 13);
        h1 = h1 * 5u + 0xE6546B64u;
    }

    const uint8_t* tail = data + blocks * 4;
    uint32_t k1 = 0;
    // With length 7 there is one block, and cases 3, 2 and 1 gather bytes 6, 5 and 4.
    switch (length & 3) {
        case 3: k1 ^= static_cast<uint32_t>(tail[2]) << 16; [[fallthrough]];
        case 2: k1 ^= static_cast<uint32_t>(tail[1]) << 8; [[fallthrough]];
        case 1:
            k1 ^= tail[0];
            k1 *= c1;
            k1 = Rotl32(k1, 15);
            k1 *= c2;
            h1 ^= k1;
            break;
        default: break;
    }

    // Zero tail bytes leave h1 unchanged, so only the length tells such inputs apart.
    h1 ^= static_cast<uint32_t>(length);
    return FMix32(h1);
}

uint32_t Hash_String(const char* text) {
    if (!text) text = "";
    return MurmurHash3_x86_32(text, std::strlen(text), 0);
}

bool String_Equal(const char* a, const char* b) {
    if (a == b) return true;
    // Two nulls have already compared equal, and strcmp needs two real texts.
    if (!a || !b) return false;
    return std::strcmp(a, b) == 0;
}
