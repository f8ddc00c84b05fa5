// MD5 digest of byte ranges, fed in pieces.
#pragma once

#include <cstddef>
#include <cstdint>

struct MD5Context {
    uint32_t state[4];
    uint64_t length;      // bytes fed so far
    uint8_t block[64];    // pending bytes of the current block
};

void MD5_Init(MD5Context* context);
void MD5_Update(MD5Context* context, const void* data, size_t length);
// Writes the 16-byte digest; the context must be initialised again before reuse.
void MD5_Final(uint8_t digest[16], MD5Context* context);
