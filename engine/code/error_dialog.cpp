// Layout of the error text and the default (standard error) error form.
#include "engine/code/error_dialog.h"

#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/process_services.h"
#include "platform/process/process.h"

namespace {
constinit ProviderSlot<IErrorFormProvider, CNullErrorFormProvider> g_slot;
}  // namespace

int CNullErrorFormProvider::Run(ErrorFormRecord& record) {
    const std::string text = record.text + "\n";
    Process_WriteStandardError(text.data(), text.size());
    return ERROR_FORM_ABORT;
}

IErrorFormProvider& ErrorForm_Provider() { return g_slot.Get(); }
IErrorFormProvider* ErrorForm_SetProvider(IErrorFormProvider* provider) { return g_slot.Set(provider); }
bool ErrorForm_ProviderIsNull() { return g_slot.IsNull(); }

std::string Error_LayoutText(const char* text) {
    std::string output = "\r\n" + std::string(43, '_') + "\r\n";
    std::string line;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\t') {
            line.append(7, ' ');
        } else if (*p == '\r' || *p == '\n') {
            output += line;
            output += "\r\n";
            line.clear();
            // A CR LF (or LF CR, or two of one kind) counts as one break.
            if (p[1] == '\r' || p[1] == '\n') ++p;
        } else {
            line += *p;
        }
    }
    output += line;
    return output;
}

int ErrorForm_Run(ErrorFormRecord& record) {
    // Break-on-error does not stop here: a process without a debugger
    // client must not stop (an attached debugger takes errors in Error_Dialog).
    // Two pumps let the window settle before the modal form (the waits
    // between them belong to the window layer's form).
    Runner_ProcessMessages();
    Runner_ProcessMessages();
    return g_slot.Get().Run(record);
}

bool Error_Dialog(const char* text, bool offerIgnore) {
    ErrorFormRecord record;
    record.text = Error_LayoutText(text != nullptr ? text : "");
    record.offerIgnore = offerIgnore;
    // An attached debugger takes the text instead of the form; the game then
    // goes on as after a form not confirmed.
    IDebugProvider& debugger = Debug_Provider();
    if (debugger.Attached() && debugger.TakeError(record.text.c_str())) return false;
    return ErrorForm_Run(record) == ERROR_FORM_ABORT;
}

bool ErrorForm_CopyText(const ErrorFormRecord& record, std::string* out) {
    if (!record.hasText) return false;
    *out = record.text;
    return true;
}

void ErrorForm_Clear(ErrorFormRecord& record) {
    record.hasText = false;
    record.text.clear();
}
