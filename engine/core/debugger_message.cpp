// The debugger's typed messages for the code below the debugger.
#include "engine/core/debugger_message.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/debug_provider.h"

void Core_DebuggerMessage(uint16_t type, const char* format, ...) {
    if (format == nullptr) return;
    char text[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    Debug_Provider().Message(type, text);
}
