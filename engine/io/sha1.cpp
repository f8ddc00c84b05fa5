// SHA-1 (FIPS 180-1) over byte ranges.
#include "engine/io/sha1.h"

#include <cstring>

namespace {

// Hashes a byte stream, 64 bytes at a time, into five 32-bit words. SHA1_Reset prepares a context,
// SHA1_Input hands data to Feed, which gathers partial blocks and passes full ones to
// ProcessBlock, and SHA1_Result sends the padding and bit length through Feed as well. The
// computed flag then closes the context until the next SHA1_Reset.
uint32_t RotateLeft(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

void ProcessBlock(uint32_t h[5], const uint8_t block[64]) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        // Big-endian whatever the host: bytes 01 02 03 04 give 0x01020304.
        w[i] = (uint32_t(block[i * 4]) << 24) | (uint32_t(block[i * 4 + 1]) << 16) |
               (uint32_t(block[i * 4 + 2]) << 8) | uint32_t(block[i * 4 + 3]);
    }
    // Each new word needs words up to 16 places back, so they must be made in rising order.
    for (int i = 16; i < 80; ++i) w[i] = RotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t next = RotateLeft(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

void Feed(SHA1Context* context, const uint8_t* bytes, size_t length) {
    // Taken before length grows, as it is the number of bytes already waiting in block.
    size_t used = static_cast<size_t>(context->length % 64);
    context->length += length;
    while (length > 0) {
        size_t take = 64 - used < length ? 64 - used : length;
        memcpy(context->block + used, bytes, take);
        used += take;
        bytes += take;
        length -= take;
        if (used == 64) {
            ProcessBlock(context->digest, context->block);
            used = 0;
        }
    }
}

}  // namespace

void SHA1_Reset(SHA1Context* context) {
    context->digest[0] = 0x67452301;
    context->digest[1] = 0xEFCDAB89;
    context->digest[2] = 0x98BADCFE;
    context->digest[3] = 0x10325476;
    context->digest[4] = 0xC3D2E1F0;
    context->length = 0;
    context->computed = false;
}

bool SHA1_Input(SHA1Context* context, const void* data, size_t length) {
    if (context->computed) return false;
    Feed(context, static_cast<const uint8_t*>(data), length);
    return true;
}

void SHA1_Result(SHA1Context* context) {
    if (context->computed) return;
    // Fixed before the padding, because Feed counts those bytes into length too.
    uint64_t bitLength = context->length * 8;
    static const uint8_t kPad[64] = {0x80};
    size_t used = static_cast<size_t>(context->length % 64);
    // Leaves 8 bytes free in the last block: 3 pending bytes take 53 of padding, 60 pending take
    // 60 and spill into another block.
    Feed(context, kPad, used < 56 ? 56 - used : 120 - used);
    uint8_t tail[8];
    // High byte first: 3 bytes of input are 24 bits, so the tail is seven zeros and 0x18.
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bitLength >> (8 * (7 - i)));
    Feed(context, tail, 8);
    context->computed = true;
}
