// Stack-trace frames of running compiled code: every compiled function links
// one frame in front of the global head while it runs. Error texts, script
// exceptions and the crash handler read the chain from the head outwards.
#pragma once

#include <cstdint>

struct StackTraceFrame {
    StackTraceFrame* previous;  // the caller's frame, or null
    const char* name;           // function name
    int32_t line;               // current line; negative when unknown
};

// Innermost running frame, or null when no compiled code runs.
inline StackTraceFrame* g_StackTraceHead = nullptr;
