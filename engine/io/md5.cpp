// MD5 (RFC 1321) over byte ranges.
#include "engine/io/md5.h"

#include <cstring>

namespace {

// Folds a byte stream, 64 bytes at a time, into four 32-bit words and writes them out as a 16-byte
// digest. The context carries those words, the byte count and a partly filled block between calls,
// so input may be split at any point. MD5_Init has to come first, then MD5_Update for the data,
// then MD5_Final, which sends its padding through MD5_Update too. Full blocks go to ProcessBlock,
// which mixes them into the state.
const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// One row per group of 16 steps. The counts lie between 4 and 23; a count of 0 would make
// RotateLeft shift a 32-bit value by 32, which is undefined.
const uint8_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

uint32_t RotateLeft(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

void ProcessBlock(uint32_t state[4], const uint8_t block[64]) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // Little-endian whatever the host: bytes 01 02 03 04 give 0x04030201.
        m[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) | (uint32_t(block[i * 4 + 2]) << 16) |
               (uint32_t(block[i * 4 + 3]) << 24);
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Steps through the words by fives: i = 16 gives word 1, i = 17 gives word 6. Since 5
            // and 16 share no factor, the 16 steps use each word once.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Saved before the shuffle overwrites d, because the old d becomes the next a.
        uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void MD5_Init(MD5Context* context) {
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->length = 0;
}

void MD5_Update(MD5Context* context, const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The fill level is derived from the byte count, so it must be taken before length grows: 100
    // bytes fed means 36 are pending.
    size_t used = static_cast<size_t>(context->length % 64);
    context->length += length;
    while (length > 0) {
        size_t take = 64 - used < length ? 64 - used : length;
        memcpy(context->block + used, bytes, take);
        used += take;
        bytes += take;
        length -= take;
        if (used == 64) {
            ProcessBlock(context->state, context->block);
            used = 0;
        }
    }
}

void MD5_Final(uint8_t digest[16], MD5Context* context) {
    // Taken before the padding, which MD5_Update also adds to length.
    uint64_t bitLength = context->length * 8;
    static const uint8_t kPad[64] = {0x80};
    size_t used = static_cast<size_t>(context->length % 64);
    // Fills up to 8 bytes short of a block end: 3 pending bytes need 53, 56 pending need 64. At
    // least one byte goes in, so the 0x80 marker is present even for empty input.
    MD5_Update(context, kPad, used < 56 ? 56 - used : 120 - used);
    uint8_t tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bitLength >> (8 * i));
    MD5_Update(context, tail, 8);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<uint8_t>(context->state[i] >> (8 * j));
    }
}
