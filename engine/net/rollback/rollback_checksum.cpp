// Rollback checksum, log and check failures (see rollback_checksum.h).
#include "engine/net/rollback/rollback_checksum.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/timing.h"
#include "platform/process/process.h"

namespace {

// 32-bit wrapping arithmetic with an arithmetic right shift, as the sum is defined.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
// Adds the signed upper half to the lower half, which keeps the value modulo 65535: 0x1FFFF gives
// 0xFFFF + 1 = 0x10000, and -1 gives 0xFFFF - 1 = 0xFFFE. One pass need not bring the sum into 16
// bits.
int32_t Fold(int32_t sum) { return Wrap(static_cast<int64_t>(sum & 0xFFFF) + (sum >> 16)); }

struct LogState {
    std::once_flag enabledOnce, fileOnce, startOnce;
    bool enabled = false;
    bool toFile = false;
    FILE* file = nullptr;
    int64_t startUs = 0;
};
LogState& Log() {
    static LogState state;
    return state;
}

}  // namespace

// For length 0 the data is not touched, and the two starting sums of 0xFFFF give 0xFFFFFFFF.
uint32_t Rollback_Checksum(const uint8_t* data, size_t length) {
    int32_t sum1 = 0xFFFF, sum2 = 0xFFFF;
    size_t words = length / 2;
    const uint8_t* p = data;
    while (words > 0) {
        // The block size is part of the result. Folding after 360 words does not reduce the sums
        // fully, so another size can give another checksum for the same bytes.
        const size_t block = words > 360 ? 360 : words;
        words -= block;
        // Over one block, in 32-bit wrapping arithmetic, sum1 gains the sum of
        // the words and sum2 gains block * sum1 plus each word times the
        // number of sums it is still part of; written so it vectorises.
        uint32_t words1 = 0, words2 = 0;
        for (size_t i = 0; i < block; ++i) {
            // The word is sign-extended, so the bytes FF FF add -1 and not 65535.
            const auto word = static_cast<uint32_t>(
                static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8)))));
            words1 += word;
            // In a block of three words the weights are 3, 2 and 1, as the first word is in three
            // running sums and the last in one.
            words2 += static_cast<uint32_t>(block - i) * word;
        }
        p += 2 * block;
        const auto start1 = static_cast<uint32_t>(sum1);
        // sum2 needs sum1 as it was before this block, so it is updated from start1.
        sum2 = Fold(static_cast<int32_t>(static_cast<uint32_t>(sum2) + static_cast<uint32_t>(block) * start1 + words2));
        sum1 = Fold(static_cast<int32_t>(start1 + words1));
    }
    if (length & 1) {
        // An odd last byte is added unsigned and without a fold, so 0xFF adds 255.
        sum1 = Wrap(static_cast<int64_t>(sum1) + data[length - 1]);
        sum2 = Wrap(static_cast<int64_t>(sum2) + sum1);
    }
    // Folds sum2 directly into the top half: 0x00012345 gives 0x00010000 + 0x23450000 =
    // 0x23460000. The low part below fits in 16 bits, so the two do not overlap.
    const uint32_t high = (static_cast<uint32_t>(sum2) & 0xFFFF0000u) + (static_cast<uint32_t>(sum2) << 16);
    const uint32_t low = static_cast<uint32_t>(Wrap(static_cast<int64_t>(sum1 >> 16) + (sum1 & 0xFFFF)));
    return high | low;
}

bool Rollback_EnvFlag(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return false;
    char text[1024];
    std::snprintf(text, sizeof text, "%s", value);
    if (std::atoi(text) != 0) return true;
    static const char kTrue[] = "true";
    // The loop also compares the closing zero byte, so "trueish" is false, and a shorter text
    // fails at its own end before unset bytes are read.
    for (size_t i = 0; i < sizeof kTrue; ++i) {
        const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != kTrue[i]) return false;
    }
    return true;
}

void Rollback_Log(const char* format, ...) {
    LogState& log = Log();
    // The environment is read once, so setting the variable after the first call has no effect.
    std::call_once(log.enabledOnce, [&] { log.enabled = Rollback_EnvFlag("ggpo_log"); });
    if (!log.enabled) return;
    std::call_once(log.fileOnce, [&] { log.toFile = Rollback_EnvFlag("ggpo_log_file"); });
    // If the file cannot be opened, this line goes to standard output and the next call tries
    // again.
    if (log.toFile && !log.file) {
        char name[64];
        std::snprintf(name, sizeof name, "log-%lld.log", static_cast<long long>(Process_CurrentId()));
        log.file = std::fopen(name, "w");
    }
    std::call_once(log.startOnce, [&] { log.startUs = Timing_GetTimeUs(); });
    const int64_t ms = (Timing_GetTimeUs() - log.startUs) / 1000;
    FILE* out = log.file ? log.file : stdout;
    std::fprintf(out, "%d.%03d : ", static_cast<int>(ms / 1000), static_cast<int>(ms % 1000));
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fflush(out);
}

void Rollback_AssertFailed(const char* condition, const char* file, int line) {
    char message[1024];
    std::snprintf(message, sizeof message, "Assertion: %s @ %s:%d (pid:%lld)", condition, file, line,
                  static_cast<long long>(Process_CurrentId()));
    // The log stays silent unless it is switched on, so the message goes to standard error as
    // well.
    Rollback_Log("%s\n\n\n\n", message);
    Process_PrintStandardError("%s\n", message);
    std::exit(1);
}
