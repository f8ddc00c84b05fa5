// The clipboard the clipboard builtins read and write. The host installs the
// program's own at start-up (Clipboard_InstallProvider: the window layer's
// clipboard); until then, and in tests that install none, the null object
// holds no text and drops what is set.
#pragma once

#include <string>

#include "engine/core/provider.h"

class IClipboardProvider {
public:
    virtual bool HasText() = 0;
    // "" when there is none.
    virtual std::string GetText() = 0;
    // "" empties the clipboard.
    virtual void SetText(const char* utf8) = 0;

protected:
    ~IClipboardProvider() = default;
};

// No clipboard: no text.
class CNullClipboardProvider : public IClipboardProvider {
public:
    bool HasText() override { return false; }
    std::string GetText() override { return ""; }
    void SetText(const char*) override {}
};

// The installed provider (the null object until one is installed).
IClipboardProvider& Clipboard_Provider();
// Installs a provider (null: the null object) and returns the one before.
IClipboardProvider* Clipboard_SetProvider(IClipboardProvider* provider);
// True while the null object answers.
bool Clipboard_ProviderIsNull();
// The window layer's clipboard (os_builtins_clipboard.cpp), and its install
// (the start-up).
IClipboardProvider& Clipboard_EngineProvider();
void Clipboard_InstallProvider();
