// Runtime error reporting: the one routine every engine part and builtin uses.
#pragma once

#include "engine/core/provider.h"

struct RefString;

// Process-wide error switches and records.
struct ErrorState {
    bool capture = false;        // while on, ReportError only sets `raised`
    bool raised = false;         // an error was reported while capturing
    bool occurred = false;       // a displayed error happened (error_occurred)
    RefString* lastText = nullptr;  // text of the last displayed error (error_last)
    bool aborting = false;       // an error stopped the game; later ones are dropped
    bool showErrors = true;      // cleared by -noerrors
    bool everyErrorAborts = false;  // options flag bit 21
    bool breakOnError = false;
};

ErrorState& Error_State();

// Formats the message (cut at 1023 characters) and reports it. While errors
// are captured it only sets the error-raised flag; otherwise the display
// below takes it as an aborting error.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportErrorText(const char* text);

// The display of a reported error: building its full text needs the
// interpreter's position and the script exception, which sit above this
// layer. The start-up (Runner_Init, engine/host/startup.cpp) installs the code
// area's display (Error_EngineDisplay, engine/code/error_display.h), and so do
// the test programs' entry and the fixtures that run script code without the
// start-up.
class IErrorDisplayProvider {
public:
    // Displays a reported error (abort: it stops the game; noThrow: it is not
    // thrown as a script exception).
    virtual void Show(const char* message, bool abort, bool noThrow) = 0;

protected:
    ~IErrorDisplayProvider() = default;
};

// No display: the message goes to the release console as "ERROR!!! :: %s"
// and counts as occurred.
class CNullErrorDisplayProvider : public IErrorDisplayProvider {
public:
    void Show(const char* message, bool abort, bool noThrow) override;
};

// The installed provider (the null object until one is installed).
IErrorDisplayProvider& ErrorDisplay_Provider();
// Installs a provider (null: the null object) and returns the one before.
IErrorDisplayProvider* ErrorDisplay_SetProvider(IErrorDisplayProvider* provider);
// True while the null object answers.
bool ErrorDisplay_ProviderIsNull();

// Clears the latch that stops later errors from showing (restart of the game).
void Error_ClearAbortLatch();

// Turns the capture switch on for its lifetime and restores it afterwards.
class ErrorCaptureScope {
public:
    ErrorCaptureScope();
    ~ErrorCaptureScope();
    ErrorCaptureScope(const ErrorCaptureScope&) = delete;
    ErrorCaptureScope& operator=(const ErrorCaptureScope&) = delete;
    bool Raised() const;

private:
    bool m_previousCapture;
    bool m_previousRaised;
};
