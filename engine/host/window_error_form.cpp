// Error form shown as a message box of the window layer.
#include "engine/host/window_error_form.h"

#include "engine/code/error_dialog.h"
#include "engine/host/window_state.h"
#include "platform/window/window_system.h"

namespace {

ErrorFormHandler g_previous = nullptr;
bool g_installed = false;

int RunMessageBoxForm(ErrorFormRecord& record) {
    const std::string& title = Window_State().displayName;
    const WindowMessageBoxAnswer answer = WindowSystem_Get().MessageBox(
        title.empty() ? "Error" : title.c_str(), record.hasText ? record.text.c_str() : " ",
        record.offerIgnore ? WindowMessageBoxButtons::AbortIgnore : WindowMessageBoxButtons::Ok);
    switch (answer) {
        case WindowMessageBoxAnswer::Ignore: return record.offerIgnore ? ERROR_FORM_IGNORE : ERROR_FORM_ABORT;
        case WindowMessageBoxAnswer::Failed: {
            // No box could be shown: the form without a display takes over.
            ErrorFormHandler previous = g_previous;
            return previous != nullptr ? previous(record) : ERROR_FORM_ABORT;
        }
        default: return ERROR_FORM_ABORT;
    }
}

}  // namespace

void Window_InstallErrorForm() {
    if (g_installed) return;
    g_previous = ErrorForm_SetHandler(RunMessageBoxForm);
    g_installed = true;
}

void Window_RemoveErrorForm() {
    if (!g_installed) return;
    ErrorForm_SetHandler(g_previous);
    g_previous = nullptr;
    g_installed = false;
}
