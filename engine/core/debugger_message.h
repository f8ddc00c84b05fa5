// Typed messages for the remote debugger from the code below it (graphics,
// rooms, saved games): the debugger fills the sink at start-up and decides
// whether a message is queued; without a sink nothing happens.
#pragma once

#include <cstdint>

enum DebuggerMessageType : uint16_t {
    DEBUGGER_MESSAGE_SCRIPT = 1,    // script output and dialogs
    DEBUGGER_MESSAGE_FLOW = 2,      // room switches, restarts, saves and loads
    DEBUGGER_MESSAGE_GRAPHICS = 4,  // surfaces and texture flushes
};

using DebuggerMessageSink = void (*)(uint16_t type, const char* text);
void Core_SetDebuggerMessageSink(DebuggerMessageSink sink);
DebuggerMessageSink Core_GetDebuggerMessageSink();
// Formats into at most 512 bytes (longer texts are cut) and hands the text
// to the sink.
void Core_DebuggerMessage(uint16_t type, const char* format, ...) __attribute__((format(printf, 2, 3)));
