// Crash report on fatal signals, written with async-signal-safe calls only.
#include "engine/host/crash_handler.h"

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "engine/code/stack_trace.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 256;  // guards against a damaged frame chain
alignas(16) char g_altStack[64 * 1024];

void WriteText(const char* text) {
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t n = write(STDOUT_FILENO, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

// Lower-case hexadecimal, at least `minDigits` digits, into a 17-byte buffer.
void FormatHex(uintptr_t value, int minDigits, char (&out)[17]) {
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value != 0 && n < 16);
    while (n < minDigits) digits[n++] = '0';
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    WriteText("\n");
    WriteText("Exception detected during headless!\n");
    WriteText("TSK stack frame is!\n");
    int depth = 0;
    for (const StackTraceFrame* f = g_StackTraceHead; f != nullptr && depth < kMaxFrames; f = f->previous, ++depth) {
        WriteText(f->name != nullptr ? f->name : "<unknown>");
        WriteText("\n");
    }
    char hex[17];
    WriteText("Exception happened code=");
    FormatHex(static_cast<uint32_t>(signal), 8, hex);
    WriteText(hex);
    WriteText(" address=");
    // Only a fault raised by the processor carries an address.
    void* address = info != nullptr && info->si_code > 0 ? info->si_addr : nullptr;
    if (address == nullptr) {
        WriteText("(nil)");
    } else {
        FormatHex(reinterpret_cast<uintptr_t>(address), 1, hex);
        WriteText("0x");
        WriteText(hex);
    }
    WriteText("\n");
    _exit(1);
}

}  // namespace

void Runner_InstallCrashHandler() {
    stack_t stack {};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) sigaction(signal, &action, nullptr);
}

void CreateMiniDump(void*) {}
