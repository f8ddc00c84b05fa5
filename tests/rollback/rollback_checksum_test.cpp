// The state checksum, the log switch read from the environment and the exit
// of a failed check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/net/rollback_checksum.h"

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
