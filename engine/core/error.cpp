// ReportError, the error switches and the capture scope.
#include "engine/core/error.h"
#include "engine/core/core_state.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/console.h"

namespace {
// Sends a reported error one of two ways. While a capture scope is open it just sets a flag in the
// shared core-state record; otherwise the text is formatted and handed to the installed display
// provider, or to the null one, which prints it on the release console.
ErrorState& Errors() { return Core_State().errors.state; }
constinit ProviderSlot<IErrorDisplayProvider, CNullErrorDisplayProvider> g_display;
}  // namespace

ErrorState& Error_State() { return Errors(); }

void CNullErrorDisplayProvider::Show(const char* message, bool, bool) {
    ReleaseConsole->Output("ERROR!!! :: %s\n", message);
    Errors().occurred = true;
}

IErrorDisplayProvider& ErrorDisplay_Provider() { return g_display.Get(); }
IErrorDisplayProvider* ErrorDisplay_SetProvider(IErrorDisplayProvider* provider) { return g_display.Set(provider); }
bool ErrorDisplay_ProviderIsNull() { return g_display.IsNull(); }

void ReportError(const char* format, ...) {
    if (Errors().capture) {
        Errors().raised = true;
        return;
    }
    char buffer[1024];
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = '\0';
    va_end(args);
    g_display.Get().Show(buffer, true, false);
}

// Passed as an argument, so a percent sign in the text isn't read as a format.
void ReportErrorText(const char* text) { ReportError("%s", text); }

void Error_ClearAbortLatch() { Errors().aborting = false; }

ErrorCaptureScope::ErrorCaptureScope() : m_previousCapture(Errors().capture), m_previousRaised(Errors().raised) {
    Errors().capture = true;
    Errors().raised = false;
}
ErrorCaptureScope::~ErrorCaptureScope() {
    Errors().capture = m_previousCapture;
    // An error raised in an inner scope stays visible to the outer one, and an outer error seen
    // earlier isn't lost.
    Errors().raised = m_previousRaised || Errors().raised;
}
bool ErrorCaptureScope::Raised() const { return Errors().raised; }
