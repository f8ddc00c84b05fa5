// The error form: laying out an error text and showing it. The default form
// writes the text to standard error and answers Abort, as a run without a
// display does; while the game window exists the window layer's message box
// replaces it through ErrorForm_SetHandler.
#pragma once

#include <string>

// End codes of the form.
constexpr int ERROR_FORM_IGNORE = 0;
constexpr int ERROR_FORM_ABORT = 1;

struct ErrorFormRecord {
    std::string text;     // laid-out text
    bool hasText = true;  // false after "Clear"
    bool offerIgnore = false;
};

// The form's text: a rule of 43 underscores first, tabs as seven blanks, each
// line break (CR, LF, or a pair of them) as "\r\n".
std::string Error_LayoutText(const char* text);

// Lays the text out and runs the form; true when the user chose Abort.
bool Error_Dialog(const char* text, bool offerIgnore);

// Runs the form for the record; ERROR_FORM_ABORT or ERROR_FORM_IGNORE.
int ErrorForm_Run(ErrorFormRecord& record);

using ErrorFormHandler = int (*)(ErrorFormRecord& record);
// Replaces the form (null: the default one); returns the previous handler.
ErrorFormHandler ErrorForm_SetHandler(ErrorFormHandler handler);

// "Copy": the text to put on the clipboard, or false once "Clear" forgot it.
bool ErrorForm_CopyText(const ErrorFormRecord& record, std::string* out);
// "Clear": forgets the record's text (the edit box then shows one blank).
void ErrorForm_Clear(ErrorFormRecord& record);
