// Error form shown as a message box of the window layer.
#include "engine/host/window_error_form.h"

#include "engine/code/error_dialog.h"
#include "engine/host/host_state.h"
#include "engine/host/window_state.h"
#include "platform/window/window_system.h"

namespace {

// The game window's message box; the form before it when no box can be shown.
class CWindowErrorFormProvider : public IErrorFormProvider {
public:
    int Run(ErrorFormRecord& record) override;
};

CWindowErrorFormProvider g_windowForm;

}  // namespace

int CWindowErrorFormProvider::Run(ErrorFormRecord& record) {
    const std::string& title = Window_State().displayName;
    const WindowMessageBoxAnswer answer = WindowSystem_Get().MessageBox(
        title.empty() ? "Error" : title.c_str(), record.hasText ? record.text.c_str() : " ",
        record.offerIgnore ? WindowMessageBoxButtons::AbortIgnore : WindowMessageBoxButtons::Ok);
    switch (answer) {
        case WindowMessageBoxAnswer::Ignore: return record.offerIgnore ? ERROR_FORM_IGNORE : ERROR_FORM_ABORT;
        case WindowMessageBoxAnswer::Failed: {
            // No box could be shown: the form without a display takes over.
            IErrorFormProvider* previous = Host_State().errorForm.previous;
            return previous != nullptr ? previous->Run(record) : ERROR_FORM_ABORT;
        }
        default: return ERROR_FORM_ABORT;
    }
}

void Window_InstallErrorForm() {
    HostState::ErrorForm& form = Host_State().errorForm;
    if (form.installed) return;
    form.previous = ErrorForm_SetProvider(&g_windowForm);
    form.installed = true;
}

void Window_RemoveErrorForm() {
    HostState::ErrorForm& form = Host_State().errorForm;
    if (!form.installed) return;
    ErrorForm_SetProvider(form.previous);
    form.previous = nullptr;
    form.installed = false;
}
