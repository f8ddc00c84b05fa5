// The error form: laying out an error text and showing it. The default form
// writes the text to standard error and answers Abort, as a run without a
// display does; while the game window exists the window layer's message box
// replaces it (the error form provider below).
#pragma once

#include <string>

#include "engine/core/provider.h"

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

// The form that shows the record: installed by the window layer while the
// game window exists (Window_InstallErrorForm), by tests that watch errors.
class IErrorFormProvider {
public:
    // Shows the record; ERROR_FORM_ABORT or ERROR_FORM_IGNORE.
    virtual int Run(ErrorFormRecord& record) = 0;

protected:
    ~IErrorFormProvider() = default;
};

// The default form: the text on standard error, then Abort.
class CNullErrorFormProvider : public IErrorFormProvider {
public:
    int Run(ErrorFormRecord& record) override;
};

// The installed provider (the default form until one is installed).
IErrorFormProvider& ErrorForm_Provider();
// Installs a provider (null: the default form) and returns the one before.
IErrorFormProvider* ErrorForm_SetProvider(IErrorFormProvider* provider);
// True while the default form answers.
bool ErrorForm_ProviderIsNull();

// "Copy": the text to put on the clipboard, or false once "Clear" forgot it.
bool ErrorForm_CopyText(const ErrorFormRecord& record, std::string* out);
// "Clear": forgets the record's text (the edit box then shows one blank).
void ErrorForm_Clear(ErrorFormRecord& record);
