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

// Formats the message (cut at 1023 characters) and reports it. While errors
// are captured it only sets the error-raised flag. Script exceptions do not
// exist yet, so the report is always displayed (Error_Show with abort).
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportErrorText(const char* text);

// Builds the full error text with its context and displays it (once script
// exceptions exist and the variable names are loaded, it will throw instead
// unless noThrow is set).
void Error_Show(const char* message, bool abort, bool noThrow);
// Displays a finished error text: the form (unless headless or -noerrors),
// the last error text, "ERROR!!! :: %s\n" on the release console, and for an
// abort the end of the game (room change -400 and quit).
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
