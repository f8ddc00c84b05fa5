// Crash report on fatal signals, written with async-signal-safe calls only.
#include "engine/host/crash_handler.h"

#include <cstdint>
#include <cstring>

#include "engine/code/stack_trace.h"
#include "platform/signals/signals.h"

namespace {

// Reports a fatal signal as text and then ends the process. Runner_InstallCrashHandler registers
// OnFatalSignal, which prints the names on the interrupted call chain, then the signal number and
// the fault address. It formats numbers with FormatHex into stack buffers instead of using the
// heap or stdio, and the process leaves through Signals_ExitNow rather than returning to the
// interrupted code.
constexpr int kMaxFrames = 256;  // guards against a damaged frame chain

void WriteText(const char* text) { Signals_WriteStdout(text); }

// Lower-case hexadecimal, at least `minDigits` digits, into a 17-byte buffer.
void FormatHex(uintptr_t value, int minDigits, char (&out)[17]) {
    char digits[16];
    int n = 0;
    // The low digit comes first, and the body runs once even for 0, so 0 still gives "0". The copy
    // below reverses the order.
    do {
        digits[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value != 0 && n < 16);
    while (n < minDigits) digits[n++] = '0';
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
}

void OnFatalSignal(int signal, void* address) {
    WriteText("\n");
    WriteText("Exception detected during headless!\n");
    WriteText("TSK stack frame is!\n");
    int depth = 0;
    StackTraceWalk walk;
    for (const StackTraceFrame* f = walk.frame(); f != nullptr && depth < kMaxFrames; walk.next(), f = walk.frame(), ++depth) {
        const char* name = StackTrace_Name(f);
        WriteText(name != nullptr ? name : "<unknown>");
        WriteText("\n");
    }
    char hex[17];
    WriteText("Exception happened code=");
    // The cast keeps the value within 32 bits, so 8 digits always suffice: signal 11 prints as
    // 0000000b.
    FormatHex(static_cast<uint32_t>(signal), 8, hex);
    WriteText(hex);
    WriteText(" address=");
    if (address == nullptr) {
        WriteText("(nil)");
    } else {
        FormatHex(reinterpret_cast<uintptr_t>(address), 1, hex);
        WriteText("0x");
        WriteText(hex);
    }
    WriteText("\n");
    Signals_ExitNow(1);
}

}  // namespace

void Runner_InstallCrashHandler() { Signals_InstallFatalHandler(OnFatalSignal); }

void CreateMiniDump(void*) {}
