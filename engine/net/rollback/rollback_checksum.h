// The rollback session's state checksum, its log switched on by the
// environment (ggpo_log, ggpo_log_file) and the failure path of its checks.
#pragma once

#include <cstddef>
#include <cstdint>

// Fletcher-style 32-bit sum over signed little-endian 16-bit words.
uint32_t Rollback_Checksum(const uint8_t* data, size_t length);
// True when the variable exists and reads as a non-zero integer or "true"
// (any case).
bool Rollback_EnvFlag(const char* name);
// A printf-style log line, prefixed with the seconds and milliseconds since
// the first line; to "log-<pid>.log" with ggpo_log_file, else to standard
// output; nothing unless ggpo_log is set.
void Rollback_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A failed check: logs and prints "Assertion: <condition> @ <file>:<line>
// (pid:<pid>)" and ends the process with exit code 1.
[[noreturn]] void Rollback_AssertFailed(const char* condition, const char* file, int line);

#define ROLLBACK_ASSERT(condition, file, line) \
    do {                                       \
        if (!(condition)) Rollback_AssertFailed(#condition, file, line); \
    } while (0)
