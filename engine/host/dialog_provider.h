// The dialogs the dialog builtins show: message boxes, yes/no questions, the
// text, login and file forms. The host installs the program's own at start-up
// (Dialog_InstallProvider: message boxes through the window layer, the forms
// in dialog windows of their own, nothing at all in a headless run); until
// then, and in tests that install none, the null object shows nothing, so
// every dialog counts as cancelled. Tests put in a provider that answers as a
// player would.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/provider.h"

// What a dialog gives back.
enum class DialogAnswer : int32_t { Ok, Cancel, Unavailable };

class IDialogProvider {
public:
    virtual DialogAnswer Message(const char* caption, const char* text) = 0;
    // Ok = Yes, Cancel = No.
    virtual DialogAnswer Question(const char* caption, const char* text) = 0;
    virtual DialogAnswer Input(const char* caption, const char* prompt, const char* defaultText,
                               std::string* answer) = 0;
    virtual DialogAnswer Login(const char* caption, const char* user, const char* password, std::string* userOut,
                               std::string* passwordOut) = 0;
    // save: the save dialog (defaultExtension given), else the open dialog.
    virtual DialogAnswer File(bool save, const char* filter, const char* name, const char* folder,
                              const char* title, const char* defaultExtension, std::string* path) = 0;
    // True when an asynchronous request's form opens in a dialog window of
    // its own, answered without blocking the frame (Dialog_PumpOpen); false:
    // the calls above block until they answer.
    virtual bool OpensRequestWindows() = 0;

protected:
    ~IDialogProvider() = default;
};

// No dialogs: nothing is shown.
class CNullDialogProvider : public IDialogProvider {
public:
    DialogAnswer Message(const char*, const char*) override { return DialogAnswer::Unavailable; }
    DialogAnswer Question(const char*, const char*) override { return DialogAnswer::Unavailable; }
    DialogAnswer Input(const char*, const char*, const char*, std::string*) override {
        return DialogAnswer::Unavailable;
    }
    DialogAnswer Login(const char*, const char*, const char*, std::string*, std::string*) override {
        return DialogAnswer::Unavailable;
    }
    DialogAnswer File(bool, const char*, const char*, const char*, const char*, const char*, std::string*) override {
        return DialogAnswer::Unavailable;
    }
    bool OpensRequestWindows() override { return false; }
};

// The installed provider (the null object until one is installed).
IDialogProvider& Dialog_Provider();
// Installs a provider (null: the null object) and returns the one before.
IDialogProvider* Dialog_SetProvider(IDialogProvider* provider);
// True while the null object answers.
bool Dialog_ProviderIsNull();
// The program's own dialogs (dialogs.cpp), and their install (the start-up).
IDialogProvider& Dialog_EngineProvider();
void Dialog_InstallProvider();
