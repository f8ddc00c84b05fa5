#include "engine/core/crc32.h"

#include <array>

namespace {
constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();
}  // namespace

// The table is built at compile time: the start-up step has nothing to do.
void CRC32_InitTable() {}

uint32_t CRC32_Update(uint32_t crc, const void* bytes, size_t length) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < length; ++i) crc = kTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CRC32_String(const char* text) {
    uint32_t crc = 0xFFFFFFFFu;
    if (!text) return crc;
    for (const char* p = text; *p; ++p) crc = kTable[(crc ^ static_cast<unsigned char>(*p)) & 0xFF] ^ (crc >> 8);
    return crc;
}
