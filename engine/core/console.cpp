// Console output: standard output, optional log file, optional capture.
#include "engine/core/console.h"

#include <cstdarg>
#include <cstdio>

namespace {
TConsole g_release;
TConsole g_debug;
DummyConsole g_startup;
bool g_outputDebugString = false;

constexpr size_t kLineMax = 4096;

void FormatLine(char (&buffer)[kLineMax], const char* format, va_list args) {
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) buffer[0] = '\0';
}
}  // namespace

TConsole* ReleaseConsole = &g_release;
TConsole* DebugConsole = &g_debug;
DummyConsole* StartupConsole = &g_startup;

void Console_SetOutputDebugString(bool on) { g_outputDebugString = on; }

void TConsole::Write(const char* text) {
    if (m_capture) {
        m_capture->append(text);
        return;
    }
    if (!m_silent) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    if (g_outputDebugString) std::fputs(text, stderr);
    if (!m_logFile.empty()) {
        if (FILE* f = std::fopen(m_logFile.c_str(), "ab")) {
            std::fputs(text, f);
            std::fclose(f);
        }
    }
}

void TConsole::Output(const char* format, ...) {
    char buffer[kLineMax];
    va_list args;
    va_start(args, format);
    FormatLine(buffer, format, args);
    va_end(args);
    Write(buffer);
}

void TConsole::SetLogFile(const char* path) { m_logFile = path ? path : ""; }

void DummyConsole::Output(const char* format, ...) {
    if (!m_enabled) return;
    char buffer[kLineMax];
    va_list args;
    va_start(args, format);
    FormatLine(buffer, format, args);
    va_end(args);
    Write(buffer);
}
