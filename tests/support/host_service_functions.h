// The host's platform services answered by plain functions of a test: the
// dialogs, the clipboard, starting programs and the frame step's stand-in,
// each put in place for a scope with ProviderScope. A null function answers
// as the null object does.
#pragma once

#include <string>

#include "engine/host/clipboard_provider.h"
#include "engine/host/dialog_provider.h"
#include "engine/host/frame_stand_in_provider.h"
#include "engine/host/spawn_provider.h"

// The dialogs the five functions show (each null: not shown); their calls
// block until they answer.
class DialogFunctionProvider : public CNullDialogProvider {
public:
    using Message_ = DialogAnswer (*)(const char* caption, const char* text);
    using Input_ = DialogAnswer (*)(const char* caption, const char* prompt, const char* defaultText,
                                    std::string* answer);
    using Login_ = DialogAnswer (*)(const char* caption, const char* user, const char* password,
                                    std::string* userOut, std::string* passwordOut);
    using File_ = DialogAnswer (*)(bool save, const char* filter, const char* name, const char* folder,
                                   const char* title, const char* defaultExtension, std::string* path);
    // The first two parameters share one type, so swapping them compiles and silently exchanges
    // the two dialogs. Any of the five may be null on its own.
    DialogFunctionProvider(Message_ message, Message_ question, Input_ input, Login_ login, File_ file)
        : m_message(message), m_question(question), m_input(input), m_login(login), m_file(file) {}

    DialogAnswer Message(const char* caption, const char* text) override {
        // The qualified call goes straight to the base class, without virtual dispatch, so a null
        // function cannot lead back into this override.
        return m_message != nullptr ? m_message(caption, text) : CNullDialogProvider::Message(caption, text);
    }
    DialogAnswer Question(const char* caption, const char* text) override {
        return m_question != nullptr ? m_question(caption, text) : CNullDialogProvider::Question(caption, text);
    }
    DialogAnswer Input(const char* caption, const char* prompt, const char* defaultText,
                       std::string* answer) override {
        // The answer pointer goes through untouched; filling it is up to the function, and its
        // return value becomes the dialog's answer.
        return m_input != nullptr ? m_input(caption, prompt, defaultText, answer)
                                  : CNullDialogProvider::Input(caption, prompt, defaultText, answer);
    }
    DialogAnswer Login(const char* caption, const char* user, const char* password, std::string* userOut,
                       std::string* passwordOut) override {
        // Both output strings are handed on together, so a function that accepts the login has to
        // write the user and the password itself.
        return m_login != nullptr ? m_login(caption, user, password, userOut, passwordOut)
                                  : CNullDialogProvider::Login(caption, user, password, userOut, passwordOut);
    }
    DialogAnswer File(bool save, const char* filter, const char* name, const char* folder, const char* title,
                      const char* defaultExtension, std::string* path) override {
        // One function receives both values of save and has to tell them apart itself, unlike
        // Message and Question, which have a pointer each.
        return m_file != nullptr
                   ? m_file(save, filter, name, folder, title, defaultExtension, path)
                   : CNullDialogProvider::File(save, filter, name, folder, title, defaultExtension, path);
    }

private:
    // Plain function pointers carry no captured state: a test passes a free function or a
    // captureless lambda and keeps what it records in static or global variables.
    Message_ m_message;
    Message_ m_question;
    Input_ m_input;
    Login_ m_login;
    File_ m_file;
};

// The clipboard of the three functions (all given).
class ClipboardFunctionProvider : public CNullClipboardProvider {
public:
    // All three pointers must be non-null, since the methods below call them without a check and
    // there is no fallback to the base class here.
    ClipboardFunctionProvider(bool (*hasText)(), std::string (*getText)(), void (*setText)(const char* utf8))
        : m_hasText(hasText), m_getText(getText), m_setText(setText) {}
    bool HasText() override { return m_hasText(); }
    std::string GetText() override { return m_getText(); }
    // The text is passed as the caller's own pointer, so a function that wants to keep it should
    // copy it.
    void SetText(const char* utf8) override { m_setText(utf8); }

private:
    bool (*m_hasText)();
    std::string (*m_getText)();
    void (*m_setText)(const char* utf8);
};

// Starting programs through `spawn`.
class SpawnFunctionProvider : public CNullSpawnProvider {
public:
    // The pointer must be non-null, as Spawn calls it unchecked.
    explicit SpawnFunctionProvider(bool (*spawn)(const char* const* argv)) : m_spawn(spawn) {}
    // The function's result is returned as it is, so a test can play a failed start by returning
    // false without running anything.
    bool Spawn(const char* const* argv) override { return m_spawn(argv); }

private:
    bool (*m_spawn)(const char* const* argv);
};

// A frame step's stand-in: `step` with its context, active while it is set.
class FrameFunctionStandIn : public CNullFrameStandInProvider {
public:
    using Step_ = void (*)(void* context);
    explicit FrameFunctionStandIn(Step_ step = nullptr, void* context = nullptr) : m_step(step), m_context(context) {}
    void Set(Step_ step, void* context) {
        m_step = step;
        m_context = context;
    }
    bool Active() override { return m_step != nullptr; }
    void Step() override {
        // Checked here as well as in Active, so a call while no step is set does nothing.
        if (m_step != nullptr) m_step(m_context);
    }

private:
    Step_ m_step;
    // Borrowed, not owned: what it points to must stay alive as long as the step can be called.
    void* m_context;
};
