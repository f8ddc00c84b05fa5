// Clipboard builtins over the clipboard provider, and the program's own: the
// window layer's clipboard.

#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/host/clipboard_provider.h"
#include "engine/host/os_builtins.h"
#include "engine/value/value.h"
#include "platform/window/window_system.h"

namespace {

class CWindowClipboardProvider final : public IClipboardProvider {
public:
    // A clipboard that reads successfully but holds an empty text counts as having none, so the
    // builtin answers 0 both for that and for a failed read.
    bool HasText() override {
        std::string text;
        return WindowSystem_Get().GetClipboardText(&text) && !text.empty();
    }
    std::string GetText() override {
        std::string text;
        // Whatever a failed read left in the string is dropped, so the caller gets an empty text
        // and no partial one.
        if (!WindowSystem_Get().GetClipboardText(&text)) text.clear();
        return text;
    }
    void SetText(const char* utf8) override { WindowSystem_Get().SetClipboardText(utf8); }
};

// Lives at file scope because its address is handed to Clipboard_SetProvider and must stay valid
// after that call.
CWindowClipboardProvider g_clipboardProvider;

BUILTIN(F_ClipboardHasText) {
    RValue_AssignReal(result, Clipboard_Provider().HasText() ? 1.0 : 0.0);
}

BUILTIN(F_ClipboardGetText) {
    // The string returned by GetText is a temporary that lives to the end of this statement, so
    // the pointer holds for the whole call.
    RValue_SetString(result, Clipboard_Provider().GetText().c_str());
}

BUILTIN(F_ClipboardSetText) {
    // An empty text leaves the clipboard empty.
    Clipboard_Provider().SetText(Arg_GetString(args, 0));
}

}  // namespace

IClipboardProvider& Clipboard_EngineProvider() { return g_clipboardProvider; }

void Clipboard_InstallProvider() { Clipboard_SetProvider(&g_clipboardProvider); }

void Misc_RegisterClipboardBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"clipboard_has_text", F_ClipboardHasText, 0},
        {"clipboard_set_text", F_ClipboardSetText, 1},
        {"clipboard_get_text", F_ClipboardGetText, 0},
    };
    RegisterBuiltins(kEntries);
}
