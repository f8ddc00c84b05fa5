// The sink of the debugger's typed messages for the code below the debugger.
#include "engine/core/debugger_message.h"

#include <cstdarg>
#include <cstdio>

namespace {
DebuggerMessageSink g_sink = nullptr;
}  // namespace

void Core_SetDebuggerMessageSink(DebuggerMessageSink sink) { g_sink = sink; }
DebuggerMessageSink Core_GetDebuggerMessageSink() { return g_sink; }

void Core_DebuggerMessage(uint16_t type, const char* format, ...) {
    if (g_sink == nullptr || format == nullptr) return;
    char text[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    g_sink(type, text);
}
