// POSIX signal handling behind the signal layer.
#include "platform/signals/signals.h"

#include "platform/process/process.h"

#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace {

// Routes fatal signals to one supplied handler and turns quit signals into a flag that is polled.
// Installing stores the handler first, then registers OnFatalSignal, which passes it the signal
// number and fault address and ends the process. OnQuitSignal only sets the flag, and
// Signals_TakeQuitRequest reads and clears it.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
alignas(16) char g_altStack[64 * 1024];
FatalSignalHandler g_fatalHandler = nullptr;
volatile sig_atomic_t g_quitRequested = 0;

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    // Only a fault raised by the processor carries an address.
    void* address = info != nullptr && info->si_code > 0 ? info->si_addr : nullptr;
    // Standard output's gathered lines go out ahead of the report.
    Process_FlushStandardOutputAfterCrash();
    if (g_fatalHandler != nullptr) g_fatalHandler(signal, address);
    // Reached when no handler is set or the handler returns: going back to a faulting instruction
    // would fault again.
    _exit(1);
}

void OnQuitSignal(int) { g_quitRequested = 1; }

}  // namespace

bool Signals_InstallFatalHandler(FatalSignalHandler handler) {
    if (handler == nullptr) return false;
    g_fatalHandler = handler;
    stack_t stack {};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    bool ok = sigaltstack(&stack, nullptr) == 0;

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // The system call stands left of `&& ok`, so a refusal for one signal does not skip the ones
    // after it.
    for (int signal : kFatalSignals) ok = sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

void Signals_WriteStdout(const char* text) {
    if (text == nullptr) return;
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t n = write(STDOUT_FILENO, text, length);
        if (n <= 0) return;
        // A write may take only part of the text: if 4 of 10 bytes go out, the next pass sends the
        // remaining 6.
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void Signals_ExitNow(int code) { _exit(code); }

void Signals_RaiseAccessFault() {
    raise(SIGSEGV);
    // Reached only if raise comes back, for instance while the signal is blocked or ignored.
    _exit(139);
}

bool Signals_IgnoreWriteFailures() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    const bool fileSize = sigaction(SIGXFSZ, &action, nullptr) == 0;
    const bool pipe = sigaction(SIGPIPE, &action, nullptr) == 0;
    return fileSize && pipe;
}

bool Signals_InstallQuitRequest() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    const bool interrupt = sigaction(SIGINT, &action, nullptr) == 0;
    const bool terminate = sigaction(SIGTERM, &action, nullptr) == 0;
    return interrupt && terminate;
}

bool Signals_TakeQuitRequest() {
    if (!g_quitRequested) return false;
    // Several signals before this point count as one request.
    g_quitRequested = 0;
    return true;
}
