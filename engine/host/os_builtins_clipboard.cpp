// Clipboard builtins over a small back end (the window layer's clipboard by
// default).

#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/host/host_state.h"
#include "engine/host/os_builtins.h"
#include "engine/value/value.h"
#include "platform/window/window_system.h"

namespace {

bool WindowHasText() {
    std::string text;
    return WindowSystem_Get().GetClipboardText(&text) && !text.empty();
}

std::string WindowGetText() {
    std::string text;
    if (!WindowSystem_Get().GetClipboardText(&text)) text.clear();
    return text;
}

void WindowSetText(const char* utf8) { WindowSystem_Get().SetClipboardText(utf8); }

const ClipboardBackend kWindowBackend{WindowHasText, WindowGetText, WindowSetText};
const ClipboardBackend& Backend() {
    const ClipboardBackend* installed = Host_State().clipboard;
    return installed != nullptr ? *installed : kWindowBackend;
}

BUILTIN(F_ClipboardHasText) {
    RValue_AssignReal(result, Backend().hasText() ? 1.0 : 0.0);
}

BUILTIN(F_ClipboardGetText) {
    RValue_SetString(result, Backend().getText().c_str());
}

BUILTIN(F_ClipboardSetText) {
    // An empty text leaves the clipboard empty.
    Backend().setText(Arg_GetString(args, 0));
}

}  // namespace

void Clipboard_SetBackend(const ClipboardBackend* backend) { Host_State().clipboard = backend; }

void Misc_RegisterClipboardBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"clipboard_has_text", F_ClipboardHasText, 0},
        {"clipboard_set_text", F_ClipboardSetText, 1},
        {"clipboard_get_text", F_ClipboardGetText, 0},
    };
    RegisterBuiltins(kEntries);
}
