// Typed messages for the remote debugger from the code below it (graphics,
// rooms, game control, saved games): they go to the debug provider
// (engine/core/debug_provider.h), which decides whether a message is queued.
#pragma once

#include <cstdint>

enum DebuggerMessageType : uint16_t {
    DEBUGGER_MESSAGE_SCRIPT = 1,    // script output and dialogs
    DEBUGGER_MESSAGE_FLOW = 2,      // room switches, restarts, saves and loads
    DEBUGGER_MESSAGE_GRAPHICS = 4,  // surfaces and texture flushes
};

// Formats into at most 512 bytes (longer texts are cut) and hands the text
// to the debug provider.
void Core_DebuggerMessage(uint16_t type, const char* format, ...) __attribute__((format(printf, 2, 3)));
