// ReportError and the display of runtime errors.
#include "engine/code/error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/debug/console.h"

namespace {
// Takes an error from its format string to the release console. ReportError formats it and passes
// it through Error_Show to Error_ShowText, which keeps the text, prints it and may set the abort
// latch; from then on errors are dropped until Error_ClearAbortLatch. While capture is on,
// ReportError only sets raised.
ErrorState g_error;
std::string g_lastText;
}  // namespace

ErrorState& Error_State() { return g_error; }

void ReportError(const char* format, ...) {
    if (g_error.capture) {
        g_error.raised = true;
        return;
    }
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (!g_error.capture) Error_Show(buffer, true, false);
}

// Passing the text as an argument keeps its percent signs from being read as format directives.
void ReportErrorText(const char* text) { ReportError("%s", text); }

void Error_Show(const char* message, bool abort, bool) { Error_ShowText(message ? message : "", abort); }

void Error_ShowText(const char* text, bool abort) {
    if (g_error.aborting) return;
    abort = abort || g_error.everyErrorAborts;
    g_lastText = text;
    if (!g_error.capture) ReleaseConsole->Output("ERROR!!! :: %s\n", text);
    g_error.occurred = true;
    if (abort) g_error.aborting = true;
}

void Error_ClearAbortLatch() { g_error.aborting = false; }

const char* Error_LastText() { return g_lastText.c_str(); }

ErrorCaptureScope::ErrorCaptureScope() : m_previousCapture(g_error.capture), m_previousRaised(g_error.raised) {
    g_error.capture = true;
    g_error.raised = false;
}
ErrorCaptureScope::~ErrorCaptureScope() {
    g_error.capture = m_previousCapture;
    // An error raised in an inner scope stays visible to the enclosing one.
    g_error.raised = m_previousRaised || g_error.raised;
}
bool ErrorCaptureScope::Raised() const { return g_error.raised; }
