// Console output: standard output, optional log file, optional capture.
#include "engine/core/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/core_state.h"
#include "engine/core/debug_provider.h"
#include "engine/core/frame_settings.h"
#include "platform/process/process.h"

namespace {
constexpr size_t kLineMax = 4096;

void FormatLine(char (&buffer)[kLineMax], const char* format, va_list args) {
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) buffer[0] = '\0';
}

// Hands `text` to `put` in spans, each carriage-return and line-feed pair
// (either order) as one line feed.
template <class Put>
void FoldLineEnds(const char* text, Put&& put) {
    const char* start = text;
    for (const char* p = text; *p != '\0'; ++p) {
        if ((p[0] == '\r' && p[1] == '\n') || (p[0] == '\n' && p[1] == '\r')) {
            put(start, static_cast<size_t>(p - start));
            put("\n", 1);
            ++p;
            start = p + 1;
        }
    }
    put(start, std::strlen(start));
}

}  // namespace

void Console_SetOutputDebugString(bool on) { Core_State().consoles.outputDebugString = on; }

std::string Console_FoldLineEnds(const char* text) {
    std::string out;
    FoldLineEnds(text, [&out](const char* span, size_t length) { out.append(span, length); });
    return out;
}

void TConsole::Write(const char* text) {
    if (!m_capture && !m_silent && !Run_FrameSettings().version2) Process_WriteStandardOutput(text, std::strlen(text));
    Sinks(text);
}

void TConsole::Sinks(const char* text) {
    const CoreConsoles& consoles = Core_State().consoles;
    Debug_Provider().ConsoleText(text);
    if (m_capture) {
        m_capture->append(text);
        return;
    }
    if (consoles.outputDebugString) Process_WriteStandardError(text, std::strlen(text));
    if (!m_logFile.empty()) {
        if (FILE* f = std::fopen(m_logFile.c_str(), "a+")) {
            std::fputs(text, f);
            std::fclose(f);
        }
    }
    if (!m_silent && Run_FrameSettings().version2) {
        // Most lines have no carriage return to fold: written as they are;
        // the others span by span, so a line printed every frame allocates
        // nothing either way.
        if (std::strchr(text, '\r') == nullptr) {
            Process_WriteStandardOutput(text, std::strlen(text));
        } else {
            FoldLineEnds(text, [](const char* span, size_t length) {
                if (length > 0) std::fwrite(span, 1, length, stdout);
            });
            std::fflush(stdout);
        }
    }
}

void TConsole::Output(const char* format, ...) {
    if (format == nullptr) return;
    char buffer[kLineMax];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) buffer[0] = '\0';
    // A first-generation game writes the whole of a long text to standard
    // output; the other sinks get the cut copy.
    if (n >= static_cast<int>(kLineMax) && !m_capture && !m_silent && !Run_FrameSettings().version2) {
        std::string full(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(full.data(), full.size(), format, again);
        Process_WriteStandardOutput(full.c_str(), std::strlen(full.c_str()));
        Sinks(buffer);
    } else {
        Write(buffer);
    }
    va_end(again);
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
