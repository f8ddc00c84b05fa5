// CRC-32 over bytes and texts, eight bytes a step (slicing by eight).
#include "engine/core/crc32.h"

#include <array>
#include <cstring>

namespace {

constexpr int kSlices = 8;
using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

// Table 0 is the byte-at-a-time table; table k advances a byte's remainder
// over k further zero bytes, so eight bytes combine in one step.
constexpr Tables MakeTables() {
    Tables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    for (int k = 1; k < kSlices; ++k)
        for (uint32_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
    return tables;
}
constexpr Tables kTables = MakeTables();

// Four bytes as a number, the first the lowest (whatever the machine's order).
inline uint32_t LowFirst32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

// The tables are built at compile time: the start-up step has nothing to do.
void CRC32_InitTable() {}

uint32_t CRC32_Update(uint32_t crc, const void* bytes, size_t length) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (; length >= 8; p += 8, length -= 8) {
        const uint32_t low = LowFirst32(p) ^ crc, high = LowFirst32(p + 4);
        crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
              kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF] ^
              kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
    }
    for (; length > 0; ++p, --length) crc = kTables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CRC32_String(const char* text) {
    if (!text) return 0xFFFFFFFFu;
    return CRC32_Update(0xFFFFFFFFu, text, std::strlen(text));
}
