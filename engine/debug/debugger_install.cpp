// Connects the debugger to the engine: the consoles' capture, the overlay and
// the listener asked for.
#include "engine/core/console.h"
#include "engine/debug/debug_server.h"
#include "engine/debug/debugger.h"
#include "engine/debug/overlay.h"

namespace {
void CaptureConsoleText(const char* text) { Debug_AppendConsoleText(text); }
}  // namespace

void Debugger_Install() {
    Console_SetDebuggerCapture(CaptureConsoleText);
    DebugOverlay_Install();
    Debug_StartRequestedServer();
}
