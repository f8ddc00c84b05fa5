// Runtime error reporting: the one routine every engine part and builtin uses.
#pragma once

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

// Formats the message and reports it (throws a script exception once script
// names are loaded; see error.cpp).
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportErrorText(const char* text);

void Error_Show(const char* message, bool abort, bool noThrow);
void Error_ShowText(const char* text, bool abort);

// Clears the latch that stops later errors from showing (restart of the game).
void Error_ClearAbortLatch();

// Text of the last displayed error, or "" when none.
const char* Error_LastText();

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
