// Connects the debugger to the engine: the overlay and the listener asked for.
#include "engine/debug/debug_server.h"
#include "engine/debug/debugger.h"
#include "engine/debug/overlay.h"

void Debugger_Install() {
    DebugOverlay_Install();
    Debug_StartRequestedServer();
}
