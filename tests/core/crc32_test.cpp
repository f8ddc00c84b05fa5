// CRC-32 of bytes and texts: the check value, and the same remainder as one
// byte at a time for every length and starting offset.
#include "engine/core/crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The remainder one byte at a time, from the polynomial itself.
uint32_t BitwiseCrc(uint32_t crc, const unsigned char* p, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc;
}

TEST(Crc32Test, CheckValueWithoutTheFinalInversion) {
    EXPECT_EQ(CRC32_String("123456789"), ~0xCBF43926u);
    EXPECT_EQ(CRC32_Update(0xFFFFFFFFu, "123456789", 9), ~0xCBF43926u);
    EXPECT_EQ(CRC32_String(""), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_String(nullptr), 0xFFFFFFFFu);
}

TEST(Crc32Test, EveryLengthAndOffsetMatchesTheBitwiseRemainder) {
    std::mt19937 random(152);
    std::vector<unsigned char> bytes(96);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    for (size_t offset = 0; offset < 8; ++offset) {
        for (size_t length = 0; offset + length <= bytes.size(); ++length) {
            const uint32_t start = random();
            EXPECT_EQ(CRC32_Update(start, bytes.data() + offset, length), BitwiseCrc(start, bytes.data() + offset, length))
                << "offset " << offset << " length " << length;
        }
    }
}

TEST(Crc32Test, TextsStopAtTheirTerminator) {
    for (size_t length = 0; length < 40; ++length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += char('a' + (i * 7) % 26);
        const std::string cut = text + std::string(1, '\0') + "tail";
        EXPECT_EQ(CRC32_String(cut.c_str()),
                  BitwiseCrc(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(text.data()), length));
    }
}

}  // namespace
