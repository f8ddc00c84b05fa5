// ReportError, the error switches and the capture scope.
#include "engine/core/error.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/console.h"

namespace {

ErrorState g_error;
ErrorDisplayFn g_display = nullptr;

}  // namespace

ErrorState& Error_State() { return g_error; }

void Error_SetDisplay(ErrorDisplayFn display) { g_display = display; }
ErrorDisplayFn Error_GetDisplay() { return g_display; }

void ReportError(const char* format, ...) {
    if (g_error.capture) {
        g_error.raised = true;
        return;
    }
    char buffer[1024];
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = '\0';
    va_end(args);
    if (g_display != nullptr) {
        g_display(buffer, true, false);
    } else {
        ReleaseConsole->Output("ERROR!!! :: %s\n", buffer);
        g_error.occurred = true;
    }
}

void ReportErrorText(const char* text) { ReportError("%s", text); }

void Error_ClearAbortLatch() { g_error.aborting = false; }

ErrorCaptureScope::ErrorCaptureScope() : m_previousCapture(g_error.capture), m_previousRaised(g_error.raised) {
    g_error.capture = true;
    g_error.raised = false;
}
ErrorCaptureScope::~ErrorCaptureScope() {
    g_error.capture = m_previousCapture;
    g_error.raised = m_previousRaised || g_error.raised;
}
bool ErrorCaptureScope::Raised() const { return g_error.raised; }
