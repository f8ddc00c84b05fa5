// Displaying a runtime error: its full text with context and stack trace, the
// script exception it becomes once names are loaded, the error form, the last
// error text and the abort.
#pragma once

#include "engine/core/error.h"

// Builds the full error text with its context and displays it; once the data
// file's variable names are loaded it throws the error as a script exception
// instead, unless noThrow is set. ReportError's display.
void Error_Show(const char* message, bool abort, bool noThrow);
// The error display that shows through Error_Show, installed at start-up.
IErrorDisplayProvider& ErrorDisplay_EngineProvider();
// Displays a finished error text: the form (unless headless or -noerrors),
// the last error text, "ERROR!!! :: %s\n" on the release console, and for an
// abort the end of the game (room change -400 and quit).
void Error_ShowText(const char* text, bool abort);

// Text of the last displayed error, or "" when none.
const char* Error_LastText();
