// The state checksum, the log switch read from the environment and the exit
// of a failed check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/net/rollback/rollback_checksum.h"

namespace {

TEST(RollbackChecksum, KnownSums) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t sum;
    };
    const Case cases[] = {
        {{}, 0xFFFFFFFFu},
        {{0x01}, 0x00000001u},
        {{0x61, 0x62, 0x63}, 0xC52562C4u},
        // One word -1, not 65535.
        {{0xFF, 0xFF}, 0xFFFEFFFEu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rollback_Checksum(c.bytes.data(), c.bytes.size()), c.sum) << c.bytes.size() << " bytes";
    }
}

TEST(RollbackChecksum, LongInputFoldsEveryBlockAndSeesEveryByte) {
    // 2,000 bytes span several 360-word blocks; sums of signed words near the
    // extremes must wrap, not trap, and one changed byte anywhere must show.
    std::vector<uint8_t> bytes(2000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i % 2 ? 0x80 : 0x00);
    const uint32_t base = Rollback_Checksum(bytes.data(), bytes.size());
    for (size_t at : {size_t{0}, size_t{719}, size_t{720}, size_t{1999}}) {
        std::vector<uint8_t> changed = bytes;
        changed[at] ^= 1;
        EXPECT_NE(Rollback_Checksum(changed.data(), changed.size()), base) << "byte " << at;
    }
}

// The sum taken one word at a time, as it is defined.
uint32_t WordByWordSum(const std::vector<uint8_t>& bytes) {
    auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); };
    auto fold = [&](int32_t sum) { return wrap(static_cast<int64_t>(sum & 0xFFFF) + (sum >> 16)); };
    int32_t sum1 = 0xFFFF, sum2 = 0xFFFF;
    size_t words = bytes.size() / 2, at = 0;
    while (words > 0) {
        const size_t block = std::min<size_t>(words, 360);
        words -= block;
        for (size_t i = 0; i < block; ++i, at += 2) {
            const auto word = static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
            sum1 = wrap(static_cast<int64_t>(sum1) + word);
            sum2 = wrap(static_cast<int64_t>(sum2) + sum1);
        }
        sum1 = fold(sum1);
        sum2 = fold(sum2);
    }
    if (bytes.size() & 1) {
        sum1 = wrap(static_cast<int64_t>(sum1) + bytes.back());
        sum2 = wrap(static_cast<int64_t>(sum2) + sum1);
    }
    const uint32_t high = (static_cast<uint32_t>(sum2) & 0xFFFF0000u) + (static_cast<uint32_t>(sum2) << 16);
    const uint32_t low = static_cast<uint32_t>(wrap(static_cast<int64_t>(sum1 >> 16) + (sum1 & 0xFFFF)));
    return high | low;
}

TEST(RollbackChecksum, MatchesWordByWordSumOnLongInputs) {
    // Lengths around the 720-byte block edge and long runs whose sums overflow
    // 32 bits inside a block (all words at the negative or positive extreme).
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    struct Case {
        size_t length;
        int fill;  // -1: pseudo-random bytes; else every byte this value
    };
    const Case cases[] = {{719, -1}, {720, -1}, {721, -1}, {1441, -1}, {100001, -1},
                          {50000, 0x80}, {50001, 0x7F}, {50000, 0xFF}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.length);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(c.fill < 0 ? next() >> 16 : static_cast<uint32_t>(c.fill));
        EXPECT_EQ(Rollback_Checksum(bytes.data(), bytes.size()), WordByWordSum(bytes))
            << c.length << " bytes, fill " << c.fill;
    }
}

TEST(RollbackEnvFlag, ReadsNumbersAndTrue) {
    struct Case {
        const char* value;
        bool on;
    };
    const Case cases[] = {{"TRUE", true}, {"true", true}, {"1", true}, {"12abc", true},
                          {"0", false},   {"yes", false}, {"", false}, {"truth", false}};
    for (const Case& c : cases) {
        setenv("vantor_rollback_test_flag", c.value, 1);
        EXPECT_EQ(Rollback_EnvFlag("vantor_rollback_test_flag"), c.on) << c.value;
    }
    unsetenv("vantor_rollback_test_flag");
    EXPECT_FALSE(Rollback_EnvFlag("vantor_rollback_test_flag"));
}

TEST(RollbackAssertDeathTest, FailedCheckEndsWithNonZeroCodeAndMessage) {
    EXPECT_EXIT(Rollback_AssertFailed("state->frame == frame", "sync", 273), ::testing::ExitedWithCode(1),
                "Assertion: state->frame == frame @ sync:273 \\(pid:[0-9]+\\)");
}

}  // namespace
