// Standard output's lines (at once to a reader, gathered in stdio's buffer to a file) and standard error's after them.
#include "platform/process/process.h"

#include <pthread.h>
#include <signal.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

enum StandardOutputMode : int { kModeUnknown, kModeImmediate, kModeGathered };

std::atomic<int> g_mode{kModeUnknown};

// Signals whose default action ends the process: with that action still in
// place, a handler writes the gathered bytes out and lets the action happen.
// A handler the program installed stays; the signal layer's crash handler
// writes them out itself.
constexpr int kEndingSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void WriteAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // as stdio, a failed write drops the text
        }
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void FlushAndEnd(int signal) {
    Process_FlushStandardOutputAfterCrash();
    // SA_RESETHAND put the default action back and SA_NODEFER lets it act
    // at once.
    raise(signal);
}

void HookEndingSignals() {
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = FlushAndEnd;
        action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Before a fork, so that a child ending with exit() does not write the
// gathered bytes a second time from its copy of the buffer.
void FlushBeforeFork() {
    if (g_mode.load(std::memory_order_relaxed) == kModeGathered) std::fflush(stdout);
}
void ForgetInChild() { g_mode.store(kModeUnknown, std::memory_order_relaxed); }

// Gathered: a regular file, whether or not standard error shares it (our
// standard-error texts write the gathered bytes out first), or the null
// device. Writes to descriptor 2 by libraries (Mesa, SDL, ALSA) can land
// ahead of the lines gathered since the last flush, as with any C program
// whose standard output is fully buffered into a file.
int FindMode() {
    static std::once_flag forkHook;
    std::call_once(forkHook, [] { pthread_atfork(FlushBeforeFork, nullptr, ForgetInChild); });
    const int fd = fileno(stdout);
    struct stat out {};
    if (fd < 0 || fstat(fd, &out) != 0) return kModeImmediate;
    const bool null = S_ISCHR(out.st_mode) && out.st_rdev == makedev(1, 3);
    if (!null && !S_ISREG(out.st_mode)) return kModeImmediate;
    HookEndingSignals();
    return kModeGathered;
}

int Mode() {
    int mode = g_mode.load(std::memory_order_relaxed);
    if (mode == kModeUnknown) {
        mode = FindMode();
        g_mode.store(mode, std::memory_order_relaxed);
    }
    return mode;
}

}  // namespace

void Process_WriteStandardOutput(const char* text, size_t length) {
    if (Mode() == kModeGathered) {
        // A text that does not fit in what the buffer has left goes after
        // the buffer is written, so each write(2) holds whole texts: another
        // process appending to the same file never lands inside a line.
        FILE* out = stdout;
        flockfile(out);
#ifdef __GLIBC__
        if (out->_IO_write_ptr != nullptr && static_cast<size_t>(out->_IO_buf_end - out->_IO_write_ptr) < length)
            fflush_unlocked(out);
#endif
        fwrite_unlocked(text, 1, length, out);
        funlockfile(out);
        return;
    }
    if (__fpending(stdout) != 0) std::fflush(stdout);
    const int fd = fileno(stdout);
    if (fd < 0) return;
    WriteAll(fd, text, length);
}

void Process_FlushStandardOutput() {
    if (__fpending(stdout) != 0) std::fflush(stdout);
}

void Process_FlushStandardOutputAfterCrash() {
#ifdef __GLIBC__
    // The bytes stdio holds for writing lie between these two pointers;
    // reading them takes no lock, which a crash may have left held.
    FILE* out = stdout;
    char* start = out->_IO_write_base;
    char* end = out->_IO_write_ptr;
    if (start == nullptr || end <= start || out->_fileno < 0) return;
    WriteAll(out->_fileno, start, static_cast<size_t>(end - start));
    out->_IO_write_ptr = start;
#endif
}

void Process_WriteStandardError(const char* text, size_t length) {
    if (text == nullptr) return;
    // Standard output's lock is held from its flush to the end of the
    // write, so no line another thread gathers meanwhile goes out ahead.
    FILE* out = stdout;
    flockfile(out);
    if (__fpending(out) != 0) fflush_unlocked(out);
    if (__fpending(stderr) != 0) std::fflush(stderr);
    const int fd = fileno(stderr);
    if (fd >= 0) WriteAll(fd, text, length);
    funlockfile(out);
}

void Process_PrintStandardError(const char* format, ...) {
    if (format == nullptr) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(n) < sizeof buffer) {
        Process_WriteStandardError(buffer, static_cast<size_t>(n));
    } else {
        std::string whole(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(whole.data(), whole.size(), format, again);
        Process_WriteStandardError(whole.data(), static_cast<size_t>(n));
    }
    va_end(again);
}
