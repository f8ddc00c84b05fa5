// SHA-1 digest of byte ranges, fed in pieces.
#pragma once

#include <cstddef>
#include <cstdint>

struct SHA1Context {
    uint32_t digest[5];   // the result words once SHA1_Result succeeded
    uint64_t length;      // bytes fed so far
    uint8_t block[64];
    bool computed;
};

void SHA1_Reset(SHA1Context* context);
// False once the digest was computed (input after the result is refused).
bool SHA1_Input(SHA1Context* context, const void* data, size_t length);
// Finishes the digest into context->digest (five 32-bit words); repeated
// calls keep the same result.
void SHA1_Result(SHA1Context* context);
