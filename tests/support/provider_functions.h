// Providers answered by a plain function of a test: the error form, the error
// display, the message pumps and the builtin registration, each installed for
// a scope with ProviderScope; and the game code a test offers.
#pragma once

#include "engine/code/error_dialog.h"
#include "engine/code/game_code_provider.h"
#include "engine/code/registration_provider.h"
#include "engine/core/error.h"
#include "engine/core/provider.h"
#include "engine/core/pump_provider.h"

// The error form `run` (the default form while it is null).
class FormFunctionProvider : public CNullErrorFormProvider {
public:
    using Run_ = int (*)(ErrorFormRecord& record);
    explicit FormFunctionProvider(Run_ run) : m_run(run) {}
    int Run(ErrorFormRecord& record) override {
        return m_run != nullptr ? m_run(record) : CNullErrorFormProvider::Run(record);
    }

private:
    Run_ m_run;
};

// The error display `show` (the console of the null object while it is null).
class DisplayFunctionProvider : public CNullErrorDisplayProvider {
public:
    using Show_ = void (*)(const char* message, bool abort, bool noThrow);
    explicit DisplayFunctionProvider(Show_ show) : m_show(show) {}
    void Show(const char* message, bool abort, bool noThrow) override {
        if (m_show != nullptr) {
            m_show(message, abort, noThrow);
        } else {
            CNullErrorDisplayProvider::Show(message, abort, noThrow);
        }
    }

private:
    Show_ m_show;
};

// The window pump `window` and the sleep's pump `messages` (null: none).
class PumpFunctionProvider : public CNullPumpProvider {
public:
    using Pump_ = void (*)();
    explicit PumpFunctionProvider(Pump_ window, Pump_ messages = nullptr) : m_window(window), m_messages(messages) {}
    void PumpWindow() override {
        if (m_window != nullptr) m_window();
    }
    void PumpMessages() override {
        if (m_messages != nullptr) m_messages();
    }

private:
    Pump_ m_window;
    Pump_ m_messages;
};

// The registration `registerAll` (null: none).
class RegistrationFunctionProvider : public CNullRegistrationProvider {
public:
    using Register_ = void (*)();
    explicit RegistrationFunctionProvider(Register_ registerAll) : m_register(registerAll) {}
    void RegisterAll() override {
        if (m_register != nullptr) m_register();
    }

private:
    Register_ m_register;
};

// The game code `source` offers (carried, even while it gives no record).
class GameCodeFunctionProvider : public CNullGameCodeProvider {
public:
    using Source_ = const CodeLinkTable* (*)(uint32_t* gameId, const char** error);
    explicit GameCodeFunctionProvider(Source_ source) : m_source(source) {}
    const CodeLinkTable* Source(uint32_t* gameId, const char** error) override { return m_source(gameId, error); }
    bool Carried() override { return true; }

private:
    Source_ m_source;
};
