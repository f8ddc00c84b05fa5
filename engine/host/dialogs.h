// Dialog builtins: modal and asynchronous message, question, text and login
// dialogs, and the open/save file dialogs.
//
// Dialogs are shown through the dialog provider (dialog_provider.h). The
// program's own shows message boxes and yes/no questions through the window
// layer, and text, login and file dialogs as the engine's own forms
// (dialog_form.h) in dialog windows of the window layer; it shows nothing at
// all when the run is headless. A dialog that cannot be shown counts as
// cancelled: the modal builtins give their cancel value and an asynchronous
// request completes with status 0.
//
// Asynchronous requests are shown one at a time, oldest first. With the
// program's own provider the open request's form runs in its window without
// blocking the frame (Dialog_PumpOpen); another provider's call blocks until
// it answers. The request is then complete and the frame's
// asynchronous dispatch (Async_Dispatch) delivers its event (subtype 63) and
// shows the next queued request.
#pragma once

#include <cstdint>
#include <string>

#include "engine/host/dialog_provider.h"

constexpr int32_t DIALOG_EVENT_SUBTYPE = 63;
// The shared text buffers hold 8194 bytes: answers are cut at 8193.
constexpr size_t DIALOG_TEXT_MAX = 8193;

enum class DialogKind : int32_t { Input = 0, Question = 1, Message = 2, Login = 3 };

// Clears the input state through the hook, so keys and clicks used in a
// dialog do not reach the game.
void Dialog_ClearInput();

// --- modal forms ------------------------------------------------------------------
// OK: the answer replaces *text; false when cancelled or not shown.
bool Dialog_InputQueryModal(const char* caption, const char* prompt, const char* defaultText, std::string* text);
// Shows a message box with OK; false when none could be shown.
bool Dialog_MessageModal(const char* caption, const char* message);
// True for Yes.
bool Dialog_QuestionModal(const char* caption, const char* question);

// --- asynchronous requests -----------------------------------------------------------
int32_t Dialog_RequestInput(const char* caption, const char* prompt, const char* defaultText);
int32_t Dialog_RequestQuestion(const char* caption, const char* question);
int32_t Dialog_RequestMessage(const char* caption, const char* message);
int32_t Dialog_RequestLogin(const char* username, const char* password);
// Shows the oldest queued request when none is open.
void Dialog_ShowNext();
// Marks the listed request complete with the status and the text as data;
// an id no longer listed is ignored.
void Dialog_Complete(int32_t id, int32_t status, const char* text);
// The login form: `text` is "user#password"; a non-zero user-name length
// ends the user name there and gives status length + 1, else status 0.
void Dialog_CompleteLogin(int32_t id, int32_t userLength, const char* text);
// Feeds the open request's dialog window its events (once per frame, before
// the asynchronous events are delivered) and completes the request once the
// player has answered.
void Dialog_PumpOpen();
// Requests waiting in the dialog queue (the open one included).
size_t Dialog_QueuedCount();
// Forgets every queued request (they stay in the request list; tests and
// shut-down free that).
void Dialog_ResetQueue();

// --- file dialogs ------------------------------------------------------------------------
// "desc|pattern|desc|pattern" as the list of (description, pattern) texts the
// system dialog takes, each ended by a zero and the list by a second zero.
std::string Dialog_FilterList(const char* filter);
// The text after the first "." that follows the first "|" ("" when none).
std::string Dialog_DefaultExtension(const char* filter);
// The chosen path, or "" when cancelled or no dialog could be shown.
std::string Dialog_OpenFileName(const char* filter, const char* name, const char* folder, const char* title);
std::string Dialog_SaveFileName(const char* filter, const char* name, const char* folder, const char* title);

// Registers the dialog builtins (part of the "Interaction.." category).
void Dialog_RegisterBuiltins();
